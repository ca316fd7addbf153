#pragma once
#include "platform/gfx/DeviceContext.h"

class QPainter;

namespace platform::ui {

// A device context over a Qt painter: a window being painted, a printer page
// or an image. Pictures land 1:1 in the painter's device pixels.
class QtDeviceContext : public DeviceContext {
public:
    explicit QtDeviceContext(QPainter& painter) : painter_(painter) {}

    void drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) override;
    int width() const override;
    int height() const override;
    int dotsPerInchX() const override;
    int dotsPerInchY() const override;

private:
    QPainter& painter_;
};

} // namespace platform::ui
