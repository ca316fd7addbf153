#pragma once
#include "platform/gfx/DeviceContext.h"
#include "platform/process/HandleTable.h"

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// A device context over an 8-bit grey picture in memory, known by its number
// in the handle table while it lives: the compositor renders a printed page
// into it just as it renders one into the printer's device context, so a
// test can hold the compositor's own picture of a page beside the paper.
class GreyPictureDevice final : public platform::DeviceContext {
public:
    GreyPictureDevice(int width, int height) : picture_(width, height, QImage::Format_Grayscale8) {
        picture_.fill(0);
        handle_ = platform::HandleTable::global().add(static_cast<platform::DeviceContext*>(this),
                                                      platform::HandleKind::DeviceContext);
    }
    ~GreyPictureDevice() override { platform::HandleTable::global().remove(handle_); }
    GreyPictureDevice(const GreyPictureDevice&) = delete;
    GreyPictureDevice& operator=(const GreyPictureDevice&) = delete;

    void drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) override {
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* in = pixels + std::size_t(row) * std::size_t(stride);
            for (int column = 0; column < width; ++column, in += 3)
                put(x + column, y + row, std::uint8_t((in[0] + in[1] + in[2]) / 3));
        }
    }
    void drawImageGrey8(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) override {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                put(x + column, y + row, pixels[std::size_t(row) * std::size_t(stride) + std::size_t(column)]);
    }
    int width() const override { return picture_.width(); }
    int height() const override { return picture_.height(); }
    int dotsPerInchX() const override { return 600; }
    int dotsPerInchY() const override { return 600; }

    std::int32_t handle() const { return std::int32_t(handle_); }
    const QImage& picture() const { return picture_; }

private:
    void put(int x, int y, std::uint8_t grey) {
        if (x >= 0 && y >= 0 && x < picture_.width() && y < picture_.height()) picture_.scanLine(y)[x] = grey;
    }

    QImage picture_;
    std::uint32_t handle_ = 0;
};

// How far a printed page, read back in grey, lies from the picture that was
// printed: the pixels of the picture compared with those of the page at
// offset (the corner of the printable area on the paper).
struct GreyDifference {
    long long differing = 0; // pixels that differ at all
    int largest = 0; // the largest difference in grey levels
    long long compared = 0;
};

inline GreyDifference greyDifference(const QImage& page, QPoint offset, const QImage& picture) {
    GreyDifference d;
    for (int y = 0; y < picture.height(); ++y) {
        const int pageY = y + offset.y();
        if (pageY < 0 || pageY >= page.height()) continue;
        const std::uint8_t* own = picture.constScanLine(y);
        const std::uint8_t* printed = page.constScanLine(pageY);
        for (int x = 0; x < picture.width(); ++x) {
            const int pageX = x + offset.x();
            if (pageX < 0 || pageX >= page.width()) continue;
            const int difference = std::abs(int(own[x]) - int(printed[pageX]));
            ++d.compared;
            if (difference == 0) continue;
            ++d.differing;
            d.largest = std::max(d.largest, difference);
        }
    }
    return d;
}
