#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A surface that images are drawn on: a window, a printer page or a memory
// image. The compositor only ever hands it finished 24-bit pictures.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Draws width x height pixels 1:1 with the top-left corner at (x, y).
    // Pixels are blue, green, red bytes, row 0 on top, rows stride bytes apart.
    virtual void drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) = 0;

    // Draws width x height grey pixels 1:1, one byte each from 0 (black) to
    // 255 (white), rows laid out as for drawImage24. A surface without a grey
    // picture of its own gets the same picture in 24 bits.
    virtual void drawImageGrey8(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) {
        if (width <= 0 || height <= 0 || pixels == nullptr) return;
        std::vector<std::uint8_t> wide(std::size_t(width) * std::size_t(height) * 3);
        std::uint8_t* out = wide.data();
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* in = pixels + std::size_t(row) * std::size_t(stride);
            for (int column = 0; column < width; ++column, out += 3) out[0] = out[1] = out[2] = in[column];
        }
        drawImage24(x, y, width, height, width * 3, wide.data());
    }

    // Size of the drawable area in device pixels and its resolution.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int dotsPerInchX() const = 0;
    virtual int dotsPerInchY() const = 0;
};

} // namespace platform
