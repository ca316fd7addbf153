#pragma once
#include "platform/ui/ControlWindow.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

namespace platform::ui {

// The window of a control that does its work without showing anything (a
// player, a printer, a font list): on a form it is only a placeholder, its
// bounds framed with the caption in the middle on one line. It starts
// hidden and parentless.
class PlaceholderWindow : public ControlWindow {
public:
    PlaceholderWindow(const QString& objectName, const QString& caption);

protected:
    void onPaint(QPainter& painter, const WindowRect& update) override;

private:
    QString caption_;
};

// A control's window, made on the first request only, so that a control
// used without a form needs no GUI application. The window goes with its
// owner; when a host destroys it first, its number is forgotten and the
// next request makes a new one.
class OnDemandWindow {
public:
    explicit OnDemandWindow(std::function<QWidget*()> make) : make_(std::move(make)) {}
    ~OnDemandWindow();
    OnDemandWindow(const OnDemandWindow&) = delete;
    OnDemandWindow& operator=(const OnDemandWindow&) = delete;

    // The window's number in the handle table (kind Window).
    std::uint32_t handle();
    // The window, or null when none has been asked for or it is gone.
    QWidget* window() const { return window_.data(); }

private:
    std::function<QWidget*()> make_;
    QPointer<QWidget> window_;
};

} // namespace platform::ui
