#include "platform/ui/QtDeviceContext.h"

#include "platform/ui/QtApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform::ui;

TEST(QtDeviceContext, DrawsBlueGreenRedRowsOneToOneAtThePlaceAsked) {
    ensureApplication();
    QImage surface(10, 6, QImage::Format_RGB32);
    surface.fill(Qt::black);
    // Two rows of two pixels, each row padded to 8 bytes.
    const std::uint8_t pixels[] = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xEE, 0xEE,
                                   0xFF, 0x00, 0x00, 0x10, 0x20, 0x30, 0xEE, 0xEE};
    {
        QPainter painter(&surface);
        QtDeviceContext device(painter);
        EXPECT_EQ(device.width(), 10);
        EXPECT_EQ(device.height(), 6);
        device.drawImage24(3, 2, 2, 2, 8, pixels);
    }
    EXPECT_EQ(surface.pixelColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(surface.pixelColor(4, 2), QColor(0, 255, 0));
    EXPECT_EQ(surface.pixelColor(3, 3), QColor(0, 0, 255));
    EXPECT_EQ(surface.pixelColor(4, 3), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(surface.pixelColor(2, 2), QColor(0, 0, 0)); // nothing outside
    EXPECT_EQ(surface.pixelColor(5, 2), QColor(0, 0, 0));
}
