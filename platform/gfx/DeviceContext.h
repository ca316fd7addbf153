#pragma once
#include <cstdint>

namespace platform {

// A surface that images are drawn on: a window, a printer page or a memory
// image. The compositor only ever hands it finished 24-bit pictures.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Draws width x height pixels 1:1 with the top-left corner at (x, y).
    // Pixels are blue, green, red bytes, row 0 on top, rows stride bytes apart.
    virtual void drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) = 0;

    // Size of the drawable area in device pixels and its resolution.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int dotsPerInchX() const = 0;
    virtual int dotsPerInchY() const = 0;
};

} // namespace platform
