#pragma once
#include "layrix/LayrixEvents.h"

#include <cstdint>
#include <vector>

namespace platform::ui {
class ControlWindow;
}

namespace layrix {

class LayerTree;
class ResourceLists;

// The mouse state of one compositor control: whether the mouse is over the
// control, where it was last, and for every layer whether it is over that
// layer. Turns the window's mouse input and its leave timer into events.
//
// Events are raised after the walk that finds them, each only when its layer
// still exists as the same layer, since a sink may remove layers (and have
// their LayerIDs handed out again) while an earlier event is handled.
class MouseTracker {
public:
    static constexpr std::int32_t kLeaveTimer = 1;
    static constexpr std::int32_t kLeavePeriodMs = 100;

    MouseTracker(LayerTree& tree, const ResourceLists& resources, LayrixEventTarget& events);

    void setWindow(platform::ui::ControlWindow* window) { window_ = window; }

    // A layer got a new LayerID: its generation moves on, so events found
    // for the old layer of that LayerID are dropped.
    void layerCreated(std::int32_t layerId);

    // Recomputes the hover states of a layer and its subtree against the
    // last mouse position and raises enter, over and leave events.
    void hoverUpdate(std::int32_t layerId);

    void mouseMove(std::int32_t flags, std::int32_t x, std::int32_t y);
    void buttonDown(std::int32_t flags, std::int32_t x, std::int32_t y);
    void buttonUp(std::int32_t flags, std::int32_t x, std::int32_t y);
    void timer(std::int32_t timerId);

    bool isOnLayer(std::int32_t layerId) const;

private:
    struct PendingEvent {
        std::int32_t eventId;
        std::int32_t layerId;
        std::uint32_t generation;
        std::int32_t arguments[4];
        int argumentCount;
    };

    void controlLevelMove(std::int32_t x, std::int32_t y);
    void captureIfAsked();
    void collectHover(std::int32_t layerId, std::int64_t parentX, std::int64_t parentY,
                      std::vector<PendingEvent>& pending);
    void collectButton(std::int32_t eventId, std::int32_t layerId, std::int64_t parentX, std::int64_t parentY,
                       std::int32_t flags, std::int32_t x, std::int32_t y, std::vector<PendingEvent>& pending);
    std::uint32_t generationOf(std::int32_t layerId) const;
    void raiseStillValid(const std::vector<PendingEvent>& pending);
    void raise(std::int32_t eventId, std::initializer_list<std::int32_t> arguments);

    LayerTree& tree_;
    const ResourceLists& resources_;
    LayrixEventTarget& events_;
    platform::ui::ControlWindow* window_ = nullptr;
    std::vector<std::uint32_t> generations_;

    std::int32_t lastFlags_ = 0;
    bool mouseInside_ = false;
    std::int32_t mouseX_ = 0;
    std::int32_t mouseY_ = 0;
    bool captureLater_ = false;
    bool timerStarted_ = false;
};

} // namespace layrix
