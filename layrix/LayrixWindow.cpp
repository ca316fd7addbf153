/*
 * Hands each window event of the compositor control to its LayrixWindowClient. It counts how many
 * handlers are running so that dispose can tell whether the window may be deleted at once.
 */
#include "layrix/LayrixWindow.h"

#include "platform/ui/QtDeviceContext.h"

#include <QPainter>

namespace layrix {

using platform::ui::MouseButton;
using platform::ui::WindowRect;

LayrixWindow::LayrixWindow(LayrixWindowClient& client) : client_(&client) {}

void LayrixWindow::dispose() {
    // Clearing the client first makes forward drop every later event.
    client_ = nullptr;
    // Deleting now, inside a handler, would leave forward to decrement handling_ on freed memory,
    // so deleteLater waits for the event loop.
    if (handling_ > 0)
        deleteLater();
    else
        delete this;
}

template <typename Call>
void LayrixWindow::forward(Call call) {
    if (!client_) return;
    // The counter brackets the client call because the client may call dispose from inside it.
    ++handling_;
    call(*client_);
    --handling_;
}

void LayrixWindow::onPaint(QPainter& painter, const WindowRect& update) {
    // The device wraps the painter only for this call.
    platform::ui::QtDeviceContext device(painter);
    forward([&](LayrixWindowClient& client) { client.paint(device, update); });
}

void LayrixWindow::onMouseMove(std::int32_t flags, std::int32_t x, std::int32_t y) {
    forward([&](LayrixWindowClient& client) { client.mouseMove(flags, x, y); });
}

void LayrixWindow::onMouseDown(MouseButton, std::int32_t flags, std::int32_t x, std::int32_t y) {
    forward([&](LayrixWindowClient& client) { client.mouseButtonDown(flags, x, y); });
}

void LayrixWindow::onMouseUp(MouseButton, std::int32_t flags, std::int32_t x, std::int32_t y) {
    forward([&](LayrixWindowClient& client) { client.mouseButtonUp(flags, x, y); });
}

void LayrixWindow::onTimer(std::int32_t timerId) {
    forward([&](LayrixWindowClient& client) { client.timer(timerId); });
}

void LayrixWindow::onKeyDown(std::int32_t keyCode, std::int32_t shift) {
    forward([&](LayrixWindowClient& client) { client.keyDown(keyCode, shift); });
}

void LayrixWindow::onKeyUp(std::int32_t keyCode, std::int32_t shift) {
    forward([&](LayrixWindowClient& client) { client.keyUp(keyCode, shift); });
}

void LayrixWindow::onCharacter(std::int32_t code) {
    forward([&](LayrixWindowClient& client) { client.keyPress(code); });
}

} // namespace layrix
