/*
 * Turns mouse moves, presses and timer ticks into enter, over, leave and button events, both for
 * the control as a whole (layer 0) and for each layer under the pointer. Hover state lives in each
 * layer's slot of the LayerTree. Each update walks a subtree, collects its events, and only then
 * raises them. A sink may call back and remove layers or reuse a freed LayerID, so each pending
 * event carries its layer's generation and is dropped if the layer is gone or reborn. A periodic
 * timer notices when the pointer has left the window without a move reporting it.
 */
#include "layrix/MouseTracker.h"

#include "common/DebugLog.h"
#include "layrix/LayerTree.h"
#include "layrix/ResourceLists.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/InputFlags.h"

namespace layrix {
namespace {

struct WalkItem {
    std::int32_t layerId;
    std::int64_t parentX;
    std::int64_t parentY;
};

// Visits a subtree, each layer before its children and children first to
// last, with the absolute position of the layer's parent. An explicit stack
// keeps deep trees off the call stack.
template <typename Visit>
void walkSubtree(const LayerTree& tree, std::int32_t layerId, std::int64_t parentX, std::int64_t parentY, Visit visit) {
    // Children are pushed last to first so the first child pops next. Each item carries its
    // parent's absolute position, and the layer's own x and y are added to it.
    std::vector<WalkItem> stack{{layerId, parentX, parentY}};
    while (!stack.empty()) {
        const WalkItem item = stack.back();
        stack.pop_back();
        const LayerRecord* record = tree.find(item.layerId);
        if (!record) continue;
        const std::int64_t x = item.parentX + record->x;
        const std::int64_t y = item.parentY + record->y;
        visit(item.layerId, *record, x, y);
        const std::vector<std::int32_t> children = tree.children(item.layerId);
        for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back({*child, x, y});
    }
}

} // namespace

MouseTracker::MouseTracker(LayerTree& tree, const ResourceLists& resources, LayrixEventTarget& events)
    : tree_(tree), resources_(resources), events_(events) {}

void MouseTracker::layerCreated(std::int32_t layerId) {
    if (layerId < 0) return;
    // An ID of -1 from a failed allocation is ignored. New entries start at 0, so layerCreated(5)
    // on an empty table gives size 6 and generation 1 for ID 5. Handing ID 5 out again after it is
    // freed makes it 2.
    if (generations_.size() <= std::size_t(layerId)) generations_.resize(std::size_t(layerId) + 1, 0);
    ++generations_[std::size_t(layerId)];
}

std::uint32_t MouseTracker::generationOf(std::int32_t layerId) const {
    return std::size_t(layerId) < generations_.size() ? generations_[std::size_t(layerId)] : 0;
}

bool MouseTracker::isOnLayer(std::int32_t layerId) const {
    if (!tree_.find(layerId)) return false;
    return tree_.slotOf(layerId)->hover.inside;
}

void MouseTracker::hoverUpdate(std::int32_t layerId) {
    const LayerRecord* record = tree_.find(layerId);
    if (!record) return;
    const LayerPosition position = tree_.absolutePosition(layerId);
    std::vector<PendingEvent> pending;
    // The walk adds the layer's own offset, so it must start from the parent's position: a layer
    // at x 10 with absolute x 40 starts from 30.
    collectHover(layerId, position.x - record->x, position.y - record->y, pending);
    raiseStillValid(pending);
}

void MouseTracker::collectHover(std::int32_t layerId, std::int64_t parentX, std::int64_t parentY,
                                std::vector<PendingEvent>& pending) {
    walkSubtree(tree_, layerId, parentX, parentY,
                [&](std::int32_t id, const LayerRecord& record, std::int64_t ax, std::int64_t ay) {
                    const LayerExtent extent = resources_.extentOf(record);
                    const std::int64_t x = std::int64_t(mouseX_) - ax;
                    const std::int64_t y = std::int64_t(mouseY_) - ay;
                    // With the layer at absolute x 40 and width 10, mouse x 45 gives local 5,
                    // which is inside, and mouse x 50 gives 10, which is outside. Everything
                    // counts as outside once the pointer has left the control.
                    const bool inside = mouseInside_ && x >= 0 && x < extent.width && y >= 0 && y < extent.height;
                    HoverState& hover = tree_.slotOf(id)->hover;
                    const HoverState now{std::int32_t(x), std::int32_t(y), inside};
                    const std::uint32_t generation = generationOf(id);
                    // The count picks how many of the four values are sent: three for enter and
                    // over, one for leave. Staying outside, or staying inside without moving,
                    // raises nothing.
                    if (!hover.inside && now.inside)
                        pending.push_back({EventMouseEnter, id, generation, {id, now.x, now.y, 0}, 3});
                    else if (hover.inside && now.inside && (hover.x != now.x || hover.y != now.y))
                        pending.push_back({EventMouseOver, id, generation, {id, now.x, now.y, 0}, 3});
                    else if (hover.inside && !now.inside)
                        pending.push_back({EventMouseLeave, id, generation, {id, 0, 0, 0}, 1});
                    hover = now;
                });
}

void MouseTracker::collectButton(std::int32_t eventId, std::int32_t layerId, std::int64_t parentX, std::int64_t parentY,
                                 std::int32_t flags, std::int32_t x, std::int32_t y,
                                 std::vector<PendingEvent>& pending) {
    // The visitor only filters and the walk still descends, so a hovered child hears the press
    // even when its parent is not hovered. Coordinates become local: a press at 45 on a layer at
    // absolute 40 sends 5.
    walkSubtree(tree_, layerId, parentX, parentY,
                [&](std::int32_t id, const LayerRecord&, std::int64_t ax, std::int64_t ay) {
                    // The two layers of the root's block always hear about presses.
                    if (id != 0 && id != 1 && !tree_.slotOf(id)->hover.inside) return;
                    pending.push_back(
                        {eventId, id, generationOf(id), {id, flags, std::int32_t(x - ax), std::int32_t(y - ay)}, 4});
                });
}

void MouseTracker::raiseStillValid(const std::vector<PendingEvent>& pending) {
    for (const PendingEvent& event : pending) {
        // find catches a layer removed by an earlier sink's callback. The generation catches an ID
        // that was freed and given to a new layer in the meantime.
        if (!tree_.find(event.layerId) || generationOf(event.layerId) != event.generation) continue;
        events_.raise(event.eventId, std::span<const std::int32_t>(event.arguments, std::size_t(event.argumentCount)));
    }
}

void MouseTracker::raise(std::int32_t eventId, std::initializer_list<std::int32_t> arguments) {
    events_.raise(eventId, std::span<const std::int32_t>(arguments.begin(), arguments.size()));
}

void MouseTracker::controlLevelMove(std::int32_t x, std::int32_t y) {
    // Read before mouseInside_ is set, so the first move after a leave is reported as an enter.
    const bool entering = !mouseInside_;
    mouseX_ = x;
    mouseY_ = y;
    mouseInside_ = true;
    hoverUpdate(0);
    raise(entering ? EventMouseEnter : EventMouseOver, {0, x, y});
}

void MouseTracker::captureIfAsked() {
    if (!captureLater_ || !window_) return;
    common::DebugLogWrite("Layrix", "CLayrixCtrl", "OnTimer (doCaptureLater->SetCapture)");
    window_->captureMouse();
    captureLater_ = false;
}

void MouseTracker::mouseMove(std::int32_t flags, std::int32_t x, std::int32_t y) {
    lastFlags_ = flags;
    controlLevelMove(x, y);
    if (!timerStarted_ && window_) {
        window_->startTimer(kLeaveTimer, kLeavePeriodMs);
        timerStarted_ = true;
    }
    captureIfAsked();
}

void MouseTracker::buttonDown(std::int32_t flags, std::int32_t x, std::int32_t y) {
    // The capture waits for the next move or tick, so that the press itself
    // reaches whatever the host does with it first.
    if (window_ && window_->isUnderCursor()) captureLater_ = true;
    std::vector<PendingEvent> pending;
    collectButton(EventMouseButtonDown, 0, 0, 0, flags, x, y, pending);
    raiseStillValid(pending);
}

void MouseTracker::buttonUp(std::int32_t flags, std::int32_t x, std::int32_t y) {
    // Hover is updated first, so button-up reaches the layers under the pointer now, whereas
    // button-down uses the hover from the last move.
    controlLevelMove(x, y);
    std::vector<PendingEvent> pending;
    collectButton(EventMouseButtonUp, 0, 0, 0, flags, x, y, pending);
    raiseStillValid(pending);
}

void MouseTracker::timer(std::int32_t timerId) {
    captureIfAsked();
    // Any timer consumes a pending capture. lastFlags_ comes only from mouseMove, so leave is
    // checked only when no button was held at the last move.
    if (timerId != kLeaveTimer || (lastFlags_ & platform::ui::AnyMouseButton) != 0 || !window_) return;
    if (window_->isUnderCursor()) return;
    window_->releaseCapture();
    if (!mouseInside_) return;
    mouseInside_ = false;
    raise(EventMouseLeave, {0});
    // With mouseInside_ now false, every layer still marked as hovered gets its own leave, after
    // the control's.
    hoverUpdate(0);
}

} // namespace layrix
