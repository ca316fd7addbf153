/*
 * Puts WindowOperations on top of the top-level widgets of a running QApplication. Every call
 * first turns the number into a widget through topLevelWidget, which refuses any number that is
 * not a live top-level widget. Rectangles translate between Qt's geometry, which is the client
 * area inside the frame, and the outer rectangle, by using the window's decoration margins.
 * Freezing stores the old flags, the menu bar's visibility and a frozen mark as dynamic properties
 * on the widget. Unfreezing reads those properties back and then clears them, so the two calls
 * have to come in pairs on the same widget.
 */
#include "platform/ui/QtWindowOperations.h"

#include "platform/process/HandleTable.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// What freezing took, kept on the widget itself so that it goes with it.
constexpr const char* kFrozenProperty = "velmoraFrozen";
// The saved flags are kept as the integer value of Qt::WindowFlags.
constexpr const char* kSavedFlagsProperty = "velmoraFrozenFlags";
constexpr const char* kSavedMenuProperty = "velmoraFrozenMenuShown";

// Checks the menu widget of a QMainWindow first, then the menu bar of the layout, then any
// QMenuBar that is a direct child; null if none of these exists.
QMenuBar* menuBarOf(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) return qobject_cast<QMenuBar*>(main->menuWidget());
    if (window->layout()) {
        if (auto* bar = qobject_cast<QMenuBar*>(window->layout()->menuBar())) return bar;
    }
    return window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

bool frozen(const QWidget* window) { return window->property(kFrozenProperty).toBool(); }

// Qt's right() and bottom() are inclusive, so the exclusive edges are taken as x plus width and y
// plus height.
WindowRect rectOf(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// The decorations of the window. Qt's own frame geometry of a widget may
// still hold those it had before its flags changed, and a platform may learn
// of the change late: a frameless window has none by its flags.
QMargins decorationsOf(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect outerRectOf(const QWidget* window) { return window->geometry().marginsAdded(decorationsOf(window)); }

// The decorations around a shown framed window, if the platform draws any.
QMargins decorationMargins() {
    // Uses the first visible, framed, top-level window whose margins are not all zero, so the
    // result depends on which windows are shown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() != Qt::Window ||
            window->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const QMargins margins = decorationsOf(window);
        if (!margins.isNull()) return margins;
    }
    return {};
}

std::int32_t menuBarHeight() {
    // A throwaway bar with one menu, measured in the application's style, so that the height does
    // not depend on any real window.
    QMenuBar probe;
    probe.addMenu(QStringLiteral("File"));
    return probe.sizeHint().height();
}

} // namespace

QWidget* QtWindowOperations::topLevelWidget(WindowNumber window) {
    // Without a QApplication, there are no widgets to look up.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    const void* pointer = HandleTable::global().find(window, HandleKind::Window);
    if (!pointer) return nullptr;
    // Compared, never dereferenced: the number may name something else.
    const auto windows = QApplication::topLevelWidgets();
    const auto found = std::find(windows.begin(), windows.end(), pointer);
    return found == windows.end() ? nullptr : *found;
}

bool QtWindowOperations::isWindow(WindowNumber window) const { return topLevelWidget(window) != nullptr; }

// The geometry starts inside the frame, so the outer corner is moved in by the left and top
// margins. For example, with margins 8 and 31, moveTo(100, 50) places the client area at (108,
// 81).
void QtWindowOperations::moveTo(WindowNumber window, std::int32_t x, std::int32_t y) {
    QWidget* widget = topLevelWidget(window);
    if (!widget) return;
    const QMargins margins = decorationsOf(widget);
    widget->setGeometry(QRect(QPoint(x + margins.left(), y + margins.top()), widget->size()));
}

// The margins are taken off the outer size and the result is clamped at zero. For example,
// sizeTo(300, 200) with margins of 8, 8, 31 and 8 resizes the client to 284 by 161.
void QtWindowOperations::sizeTo(WindowNumber window, std::int32_t width, std::int32_t height) {
    QWidget* widget = topLevelWidget(window);
    if (!widget) return;
    const QMargins margins = decorationsOf(widget);
    widget->resize(std::max(0, width - margins.left() - margins.right()),
                   std::max(0, height - margins.top() - margins.bottom()));
}

WindowRect QtWindowOperations::windowRect(WindowNumber window) const {
    const QWidget* widget = topLevelWidget(window);
    return widget ? rectOf(outerRectOf(widget)) : WindowRect{};
}

WindowRect QtWindowOperations::clientRect(WindowNumber window) const {
    QWidget* widget = topLevelWidget(window);
    if (!widget) return {};
    WindowRect client = rectOf(widget->geometry());
    // The area under a visible menu bar is taken off the top. The clamp keeps top from passing
    // bottom when the window is shorter than the bar.
    if (const QMenuBar* bar = menuBarOf(widget); bar && !bar->isHidden()) client.top += bar->height();
    client.top = std::min(client.top, client.bottom);
    return client;
}

std::string QtWindowOperations::text(WindowNumber window) const {
    const QWidget* widget = topLevelWidget(window);
    return widget ? widget->windowTitle().toStdString() : std::string();
}

void QtWindowOperations::setText(WindowNumber window, const std::string& text) {
    if (QWidget* widget = topLevelWidget(window)) widget->setWindowTitle(QString::fromStdString(text));
}

bool QtWindowOperations::hasMenu(WindowNumber window) const {
    QWidget* widget = topLevelWidget(window);
    if (!widget) return false;
    const QMenuBar* bar = menuBarOf(widget);
    if (!bar) return false;
    // While the window is frozen, the bar is hidden by the freeze, so the visibility saved before
    // the freeze is what counts.
    return frozen(widget) ? widget->property(kSavedMenuProperty).toBool() : !bar->isHidden();
}

void QtWindowOperations::freeze(WindowNumber window) {
    QWidget* widget = topLevelWidget(window);
    if (!widget || frozen(widget)) return;
    QMenuBar* bar = menuBarOf(widget);
    const bool visible = widget->isVisible();
    // Everything is saved before the flags change, and the frozen mark makes a second freeze do
    // nothing.
    widget->setProperty(kSavedFlagsProperty, QVariant::fromValue(widget->windowFlags().toInt()));
    widget->setProperty(kSavedMenuProperty, bar && !bar->isHidden());
    widget->setProperty(kFrozenProperty, true);
    // New flags hide a window; it is shown again as it was.
    widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (bar) bar->hide();
    // setWindowFlags hides the widget, so only a window that was visible before is shown again.
    if (visible) widget->show();
}

void QtWindowOperations::unfreeze(WindowNumber window) {
    QWidget* widget = topLevelWidget(window);
    if (!widget || !frozen(widget)) return;
    QMenuBar* bar = menuBarOf(widget);
    const bool visible = widget->isVisible();
    // The saved flags are restored before the properties are cleared, because clearing them
    // removes the only copy.
    widget->setWindowFlags(Qt::WindowFlags::fromInt(widget->property(kSavedFlagsProperty).toUInt()));
    if (bar && widget->property(kSavedMenuProperty).toBool()) bar->show();
    for (const char* name : {kFrozenProperty, kSavedFlagsProperty, kSavedMenuProperty})
        widget->setProperty(name, QVariant());
    // The widget is shown again because restoring the flags hid it as well.
    if (visible) widget->show();
}

bool QtWindowOperations::isFrozen(WindowNumber window) const {
    const QWidget* widget = topLevelWidget(window);
    return widget && frozen(widget);
}

ScreenSize QtWindowOperations::screenSize() const {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

std::int32_t QtWindowOperations::metric(WindowMetric which) const {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    // The menu bar height is measured without looking at any decorations.
    if (which == WindowMetric::MenuBarHeight) return menuBarHeight();
    const QMargins margins = decorationMargins();
    switch (which) {
    case WindowMetric::SizingFrameWidth: return margins.left();
    case WindowMetric::SizingFrameHeight: return margins.bottom();
    // The top margin holds the caption plus a frame as thick as the bottom one, so the caption is
    // the difference. For example, margins of 31 at the top and 8 at the bottom give 23.
    case WindowMetric::CaptionHeight: return std::max(0, margins.top() - margins.bottom());
    case WindowMetric::MenuBarHeight: break;
    }
    return 0;
}

} // namespace platform::ui
