#pragma once
#include "platform/gfx/DeviceContext.h"

class QPainter;

namespace platform::ui {

// A device context over a Qt painter: a window being painted, a printer page
// or an image. Pictures land 1:1 in the painter's device pixels.
class QtDeviceContext : public DeviceContext {
public:
    // Paper is white wherever nothing is drawn on it, so white needs no
    // drawing there; any other surface shows every pixel drawn.
    enum Surface { Screen, Paper };

    explicit QtDeviceContext(QPainter& painter, Surface surface = Screen) : painter_(painter), surface_(surface) {}

    void drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) override;
    // Drawn as it is, without lossy compression on the way (a printer or a
    // PDF file would otherwise take it as a photograph). On paper only the
    // runs of rows with ink go, each cut to the columns that hold ink.
    void drawImageGrey8(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) override;
    int width() const override;
    int height() const override;
    int dotsPerInchX() const override;
    int dotsPerInchY() const override;

private:
    void drawGrey(int x, int y, int width, int height, int stride, const std::uint8_t* pixels);

    QPainter& painter_;
    Surface surface_;
};

} // namespace platform::ui
