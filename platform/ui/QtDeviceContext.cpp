#include "platform/ui/QtDeviceContext.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace platform::ui {

void QtDeviceContext::drawImage24(int x, int y, int width, int height, int stride,
                                  const std::uint8_t* pixels)
{
    if (width <= 0 || height <= 0 || pixels == nullptr)
        return;
    // Wraps the caller's pixels without copying; the painter converts them
    // once while drawing.
    const QImage image(pixels, width, height, stride, QImage::Format_BGR888);
    painter_.drawImage(QPoint(x, y), image);
}

int QtDeviceContext::width() const { return painter_.device()->width(); }
int QtDeviceContext::height() const { return painter_.device()->height(); }
int QtDeviceContext::dotsPerInchX() const { return painter_.device()->logicalDpiX(); }
int QtDeviceContext::dotsPerInchY() const { return painter_.device()->logicalDpiY(); }

} // namespace platform::ui
