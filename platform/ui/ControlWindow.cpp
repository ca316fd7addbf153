#include "platform/ui/ControlWindow.h"

#include "platform/lang/CodePage.h"
#include "platform/ui/InputCodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

#include <set>
#include <vector>

namespace platform::ui {
namespace {

bool buttonOf(Qt::MouseButton qtButton, MouseButton& button) {
    switch (qtButton) {
    case Qt::LeftButton: button = MouseButton::Left; return true;
    case Qt::RightButton: button = MouseButton::Right; return true;
    case Qt::MiddleButton: button = MouseButton::Middle; return true;
    default: return false;
    }
}

int32_t xOf(const QMouseEvent* event) { return int32_t(event->position().x()); }
int32_t yOf(const QMouseEvent* event) { return int32_t(event->position().y()); }

// A widget cannot be destroyed once the application object is gone, yet a
// host may delete its application before it releases the controls. So every
// control window goes first thing when the application object is deleted,
// while the application still stands; its control then carries on without
// it, as it does when a host destroys the window itself.
std::set<ControlWindow*>& liveWindows() {
    static std::set<ControlWindow*> windows;
    return windows;
}

bool closingDownInstalled = false;

void destroyLiveWindows() {
    closingDownInstalled = false;
    std::vector<QPointer<ControlWindow>> windows(liveWindows().begin(), liveWindows().end());
    for (const QPointer<ControlWindow>& window : windows) delete window.data(); // a parent takes its children along
}

} // namespace

ControlWindow::ControlWindow(QWidget* parent) : QWidget(parent) {
    liveWindows().insert(this);
    // The application calls its routines once and forgets them; a later
    // application gets the routine again.
    if (!closingDownInstalled) {
        qAddPostRoutine(destroyLiveWindows);
        closingDownInstalled = true;
    }
    // The control paints every pixel of the update rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
}

ControlWindow::~ControlWindow() {
    liveWindows().erase(this);
    if (hasCapture()) releaseMouse();
}

void ControlWindow::invalidate(const WindowRect& rect, bool /*erase*/) {
    if (!rect.isEmpty()) update(QRect(rect.left, rect.top, rect.width(), rect.height()));
}

void ControlWindow::invalidateAll(bool /*erase*/) { update(); }

void ControlWindow::startTimer(int32_t timerId, int32_t milliseconds) {
    stopTimer(timerId);
    timers_[timerId] = QObject::startTimer(std::max(milliseconds, 0));
}

void ControlWindow::stopTimer(int32_t timerId) {
    const auto found = timers_.find(timerId);
    if (found == timers_.end()) return;
    killTimer(found->second);
    timers_.erase(found);
}

void ControlWindow::captureMouse() { grabMouse(); }

void ControlWindow::releaseCapture() {
    if (hasCapture()) releaseMouse();
}

bool ControlWindow::hasCapture() const { return QWidget::mouseGrabber() == this; }

void ControlWindow::onPaint(QPainter&, const WindowRect&) {}
void ControlWindow::onMouseMove(int32_t, int32_t, int32_t) {}
void ControlWindow::onMouseDown(MouseButton, int32_t, int32_t, int32_t) {}
void ControlWindow::onMouseUp(MouseButton, int32_t, int32_t, int32_t) {}
void ControlWindow::onTimer(int32_t) {}
void ControlWindow::onKeyDown(int32_t, int32_t) {}
void ControlWindow::onKeyUp(int32_t, int32_t) {}
void ControlWindow::onCharacter(int32_t) {}
void ControlWindow::onFocusChange(bool) {}

void ControlWindow::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    if (area.isEmpty()) return;
    QPainter painter(this);
    onPaint(painter, WindowRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
}

void ControlWindow::mouseMoveEvent(QMouseEvent* event) {
    // Outside positions arrive only while the mouse is captured. A control
    // larger than what its parents show of it (a scene scrolled in a
    // viewport) is under the cursor only where it is seen.
    cursorInside_ = visibleRegion().contains(event->position().toPoint());
    onMouseMove(mouseFlags(event->buttons(), event->modifiers()), xOf(event), yOf(event));
}

void ControlWindow::reportPress(QMouseEvent* event) {
    MouseButton button;
    if (buttonOf(event->button(), button))
        onMouseDown(button, mouseFlags(event->buttons(), event->modifiers()), xOf(event), yOf(event));
}

void ControlWindow::mousePressEvent(QMouseEvent* event) { reportPress(event); }

// Qt turns the second press of a double click into a double-click event;
// the window does not ask for double clicks, so it reports a press.
void ControlWindow::mouseDoubleClickEvent(QMouseEvent* event) { reportPress(event); }

void ControlWindow::mouseReleaseEvent(QMouseEvent* event) {
    MouseButton button;
    if (buttonOf(event->button(), button))
        onMouseUp(button, mouseFlags(event->buttons(), event->modifiers()), xOf(event), yOf(event));
}

void ControlWindow::wheelEvent(QWheelEvent* event) { event->accept(); }

void ControlWindow::enterEvent(QEnterEvent*) { cursorInside_ = true; }

void ControlWindow::leaveEvent(QEvent*) { cursorInside_ = false; }

void ControlWindow::keyPressEvent(QKeyEvent* event) {
    onKeyDown(virtualKeyCode(event->key(), event->modifiers()), shiftState(event->modifiers()));
    const std::string typed = event->text().toStdString();
    if (!typed.empty() && fitsCodePage(typed)) onCharacter(uint8_t(toCodePage(typed).front()));
}

void ControlWindow::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its key-down only.
    if (event->isAutoRepeat()) return;
    onKeyUp(virtualKeyCode(event->key(), event->modifiers()), shiftState(event->modifiers()));
}

void ControlWindow::focusInEvent(QFocusEvent*) { onFocusChange(true); }
void ControlWindow::focusOutEvent(QFocusEvent*) { onFocusChange(false); }

void ControlWindow::timerEvent(QTimerEvent* event) {
    for (const auto& [timerId, qtId] : timers_) {
        if (qtId == event->timerId()) {
            onTimer(timerId);
            return;
        }
    }
    QWidget::timerEvent(event);
}

} // namespace platform::ui
