#include "platform/ui/PlaceholderWindow.h"

#include "platform/process/HandleTable.h"
#include "platform/ui/QtApplication.h"

#include <QPainter>

namespace platform::ui {

PlaceholderWindow::PlaceholderWindow(const QString& objectName, const QString& caption) : caption_(caption) {
    setObjectName(objectName);
}

void PlaceholderWindow::onPaint(QPainter& painter, const WindowRect&) {
    // A fresh device context's pen and brush: a thin black line and white.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // A one-pixel outline covers one pixel more than the rectangle it
    // strokes, so the frame lies on the window's outermost pixels.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

OnDemandWindow::~OnDemandWindow() { delete window_.data(); }

std::uint32_t OnDemandWindow::handle() {
    if (!window_) {
        ensureApplication();
        window_ = make_();
        // However the window goes (with its owner or by its host's hand),
        // its number goes with it and never names a later window.
        QWidget* widget = window_.data();
        QObject::connect(widget, &QObject::destroyed, [widget] { HandleTable::global().forget(widget); });
    }
    return HandleTable::global().add(window_.data(), HandleKind::Window);
}

} // namespace platform::ui
