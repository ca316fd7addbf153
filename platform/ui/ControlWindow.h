#pragma once
#include "platform/ui/WindowRect.h"

#include <cstdint>
#include <map>

#include <QWidget>

class QPainter;

namespace platform::ui {

enum class MouseButton { Left, Right, Middle };

// The window of a control: paints only what was invalidated, never erases
// its background (so it never flickers), runs numbered timers, takes and
// releases the mouse capture, and reports mouse and key input with the key
// flags, virtual-key codes and shift states of InputCodes.h. A double click
// arrives as a second press. Derived controls override the hooks. When the
// application object is deleted, every control window is destroyed first.
class ControlWindow : public QWidget {
public:
    explicit ControlWindow(QWidget* parent = nullptr);
    ~ControlWindow() override;

    // Marks a rectangle, or the whole window, for painting. Nothing is ever
    // erased before painting, so the erase flag only records the caller's
    // wish.
    void invalidate(const WindowRect& rect, bool erase);
    void invalidateAll(bool erase);

    // Starts, or restarts with a new period, the timer with this number.
    void startTimer(int32_t timerId, int32_t milliseconds);
    void stopTimer(int32_t timerId);
    bool isTimerRunning(int32_t timerId) const { return timers_.count(timerId) != 0; }

    void captureMouse();
    void releaseCapture();
    bool hasCapture() const;

    // Whether the mouse pointer is over this window rather than another.
    bool isUnderCursor() const { return cursorInside_; }

protected:
    // Paints the update rectangle; the painter draws in window coordinates.
    virtual void onPaint(QPainter& painter, const WindowRect& update);
    virtual void onMouseMove(int32_t flags, int32_t x, int32_t y);
    virtual void onMouseDown(MouseButton button, int32_t flags, int32_t x, int32_t y);
    virtual void onMouseUp(MouseButton button, int32_t flags, int32_t x, int32_t y);
    virtual void onTimer(int32_t timerId);
    virtual void onKeyDown(int32_t keyCode, int32_t shift);
    virtual void onKeyUp(int32_t keyCode, int32_t shift);
    // The typed character in the single-byte code page.
    virtual void onCharacter(int32_t code);
    virtual void onFocusChange(bool hasFocus);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void reportPress(QMouseEvent* event);

    std::map<int32_t, int> timers_; // our timer number -> Qt's timer id
    bool cursorInside_ = false;
};

} // namespace platform::ui
