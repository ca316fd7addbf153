#pragma once
#include "platform/ui/ControlWindow.h"

#include <cstdint>

namespace platform {
class DeviceContext;
}

namespace layrix {

// What the control's window hands to the control it belongs to.
class LayrixWindowClient {
public:
    virtual ~LayrixWindowClient() = default;
    virtual void paint(platform::DeviceContext& device, const platform::ui::WindowRect& update) = 0;
    virtual void mouseMove(std::int32_t flags, std::int32_t x, std::int32_t y) = 0;
    virtual void mouseButtonDown(std::int32_t flags, std::int32_t x, std::int32_t y) = 0;
    virtual void mouseButtonUp(std::int32_t flags, std::int32_t x, std::int32_t y) = 0;
    virtual void timer(std::int32_t timerId) = 0;
    virtual void keyDown(std::int32_t keyCode, std::int32_t shift) = 0;
    virtual void keyUp(std::int32_t keyCode, std::int32_t shift) = 0;
    virtual void keyPress(std::int32_t character) = 0;
};

// The compositor control's own window. It forwards everything to the
// control; the control outlives it or detaches first.
class LayrixWindow : public platform::ui::ControlWindow {
public:
    explicit LayrixWindow(LayrixWindowClient& client);

    // The control is going: no more calls reach it, and the window goes
    // too, after the event it is handling, if any.
    void dispose();

protected:
    void onPaint(QPainter& painter, const platform::ui::WindowRect& update) override;
    void onMouseMove(std::int32_t flags, std::int32_t x, std::int32_t y) override;
    void onMouseDown(platform::ui::MouseButton button, std::int32_t flags, std::int32_t x, std::int32_t y) override;
    void onMouseUp(platform::ui::MouseButton button, std::int32_t flags, std::int32_t x, std::int32_t y) override;
    void onTimer(std::int32_t timerId) override;
    void onKeyDown(std::int32_t keyCode, std::int32_t shift) override;
    void onKeyUp(std::int32_t keyCode, std::int32_t shift) override;
    void onCharacter(std::int32_t code) override;

private:
    template <typename Call>
    void forward(Call call);

    LayrixWindowClient* client_;
    int handling_ = 0;
};

} // namespace layrix
