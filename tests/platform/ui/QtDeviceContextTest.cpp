#include "platform/ui/QtDeviceContext.h"

#include "platform/ui/QtApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

// Grey rows land as they are, white as white, with the painter asked to keep
// them lossless on the way to a printer or a PDF file.
TEST(QtDeviceContext, DrawsGreyRowsOneToOneWithoutLoss) {
    ensureApplication();
    QImage surface(10, 6, QImage::Format_RGB32);
    surface.fill(Qt::black);
    // Two rows of three pixels, each row padded to 4 bytes.
    const std::uint8_t pixels[] = {0x00, 0x80, 0xFF, 0xEE, 0x01, 0xFE, 0x7F, 0xEE};
    {
        QPainter painter(&surface);
        QtDeviceContext device(painter);
        device.drawImageGrey8(3, 2, 3, 2, 4, pixels);
        EXPECT_TRUE(painter.testRenderHint(QPainter::LosslessImageRendering));
    }
    EXPECT_EQ(surface.pixelColor(3, 2), QColor(0, 0, 0));
    EXPECT_EQ(surface.pixelColor(4, 2), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(surface.pixelColor(5, 2), QColor(255, 255, 255));
    EXPECT_EQ(surface.pixelColor(3, 3), QColor(1, 1, 1));
    EXPECT_EQ(surface.pixelColor(4, 3), QColor(0xFE, 0xFE, 0xFE));
    EXPECT_EQ(surface.pixelColor(5, 3), QColor(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(surface.pixelColor(6, 2), QColor(0, 0, 0)); // nothing outside
    EXPECT_EQ(surface.pixelColor(3, 4), QColor(0, 0, 0));
}

// On paper, which is white where nothing is drawn, white rows and the white
// columns beside the ink are not drawn at all; the ink lands as it is.
TEST(QtDeviceContext, OnPaperOnlyTheRowsAndColumnsWithInkAreDrawn) {
    ensureApplication();
    QImage surface(20, 8, QImage::Format_RGB32);
    surface.fill(Qt::red); // shows where nothing was drawn
    constexpr int kWidth = 12, kStride = 12;
    std::uint8_t pixels[5 * kStride];
    std::fill(std::begin(pixels), std::end(pixels), 0xFF);
    pixels[1 * kStride + 6] = 0x10; // row 1: ink in column 6
    pixels[2 * kStride + 9] = 0x00; // row 2: ink in column 9; rows 0, 3 and 4 white
    {
        QPainter painter(&surface);
        QtDeviceContext device(painter, QtDeviceContext::Paper);
        device.drawImageGrey8(1, 1, kWidth, 5, kStride, pixels);
    }
    EXPECT_EQ(surface.pixelColor(1 + 6, 1 + 1), QColor(0x10, 0x10, 0x10));
    EXPECT_EQ(surface.pixelColor(1 + 9, 1 + 2), QColor(0, 0, 0));
    EXPECT_EQ(surface.pixelColor(1 + 4, 1 + 1), QColor(255, 255, 255)) << "the run starts on a four-byte column";
    EXPECT_EQ(surface.pixelColor(1 + 9, 1 + 1), QColor(255, 255, 255)) << "one run spans both rows' ink";
    EXPECT_EQ(surface.pixelColor(1 + 3, 1 + 1), QColor(Qt::red)) << "white left of the ink";
    EXPECT_EQ(surface.pixelColor(1 + 10, 1 + 2), QColor(Qt::red)) << "white right of the ink";
    for (int row : {0, 3, 4}) EXPECT_EQ(surface.pixelColor(1 + 6, 1 + row), QColor(Qt::red)) << "white row " << row;
}
