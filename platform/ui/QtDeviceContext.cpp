#include "platform/ui/QtDeviceContext.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cstring>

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

namespace {

constexpr std::uint8_t kWhite = 255;

// The first and last column of a row that is not white; first > last for a
// white row. Eight pixels are looked at at a time: most of a page is white.
struct InkColumns {
    int first, last;
    bool any() const { return first <= last; }
};

InkColumns inkColumns(const std::uint8_t* row, int width) {
    constexpr std::uint64_t kWhiteWord = ~std::uint64_t{0};
    int first = 0;
    for (std::uint64_t word; first + 8 <= width; first += 8) {
        std::memcpy(&word, row + first, 8);
        if (word != kWhiteWord) break;
    }
    while (first < width && row[first] == kWhite) ++first;
    if (first == width) return {width, -1};
    int last = width - 1;
    for (std::uint64_t word; last - 7 > first; last -= 8) {
        std::memcpy(&word, row + last - 7, 8);
        if (word != kWhiteWord) break;
    }
    while (row[last] == kWhite) --last;
    return {first, last};
}

} // namespace

void QtDeviceContext::drawImageGrey8(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return;
    painter_.setRenderHint(QPainter::LosslessImageRendering);
    if (surface_ != Paper) {
        drawGrey(x, y, width, height, stride, pixels);
        return;
    }
    const auto rowAt = [&](int row) { return pixels + std::size_t(row) * std::size_t(stride); };
    for (int row = 0; row < height;) {
        InkColumns ink = inkColumns(rowAt(row), width);
        if (!ink.any()) {
            ++row;
            continue;
        }
        const int top = row;
        for (++row; row < height; ++row) {
            const InkColumns next = inkColumns(rowAt(row), width);
            if (!next.any()) break;
            ink = {std::min(ink.first, next.first), std::max(ink.last, next.last)};
        }
        // Rows start on four-byte boundaries, as pictures are laid out.
        const int left = ink.first & ~3;
        drawGrey(x + left, y + top, ink.last - left + 1, row - top, stride, rowAt(top) + left);
    }
}

void QtDeviceContext::drawGrey(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) {
    // The painter reads the rows where they lie; nothing is copied here.
    const QImage image(pixels, width, height, stride, QImage::Format_Grayscale8);
    painter_.drawImage(QPoint(x, y), image);
}

int QtDeviceContext::width() const { return painter_.device()->width(); }
int QtDeviceContext::height() const { return painter_.device()->height(); }
int QtDeviceContext::dotsPerInchX() const { return painter_.device()->logicalDpiX(); }
int QtDeviceContext::dotsPerInchY() const { return painter_.device()->logicalDpiY(); }

} // namespace platform::ui
