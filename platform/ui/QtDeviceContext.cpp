#include "platform/ui/QtDeviceContext.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace platform::ui {

void QtDeviceContext::drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return;
    // Widened to the 32-bit layout of window surfaces in one pass here, so
    // that drawing is a plain copy; the painter's own conversion hands small
    // pictures to worker threads and pays more in waiting than in work.
    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = pixels + std::size_t(row) * std::size_t(stride);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < width; ++column, in += 3)
            out[column] = 0xFF000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
    }
    painter_.drawImage(QPoint(x, y), image);
}

int QtDeviceContext::width() const { return painter_.device()->width(); }
int QtDeviceContext::height() const { return painter_.device()->height(); }
int QtDeviceContext::dotsPerInchX() const { return painter_.device()->logicalDpiX(); }
int QtDeviceContext::dotsPerInchY() const { return painter_.device()->logicalDpiY(); }

} // namespace platform::ui
