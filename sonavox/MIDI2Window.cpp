#include "sonavox/MIDI2Window.h"

#include <QPainter>

namespace sonavox {

MIDI2Window::MIDI2Window() { setObjectName("MIDI2"); }

void MIDI2Window::onPaint(QPainter& painter, const platform::ui::WindowRect&) {
    // A fresh device context's pen and brush: a thin black line and white.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // A one-pixel outline covers one pixel more than the rectangle it
    // strokes, so the frame lies on the window's outermost pixels.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("MIDI2"));
}

} // namespace sonavox
