/*
 * Loads BMP and ICO files that QImage writes into a temporary directory, and checks the picture
 * kind, size and pixels. It also covers the errors for a missing or broken file, the PictureObject
 * wrapper and decoding from bytes in memory. Each test gets its own QTemporaryDir, which is
 * removed along with the fixture.
 */
#include "platform/ui/Picture.h"
#include "platform/ui/PictureObject.h"

#include "platform/lang/RuntimeError.h"
#include "platform/ui/QtApplication.h"

#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::ui;

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    std::string path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

    // Writes a 3 by 2 image of colour 10,20,30 with one pixel 255,0,128 at column 2, row 1, and
    // answers its path.
    std::string writeImage(const char* name, const char* format) const {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        image.setPixelColor(2, 1, QColor(255, 0, 128));
        EXPECT_TRUE(image.save(QString::fromStdString(path(name)), format));
        return path(name);
    }

    QTemporaryDir dir_;
};

TEST_F(PictureTest, BmpIsABitmapWithItsPixels) {
    const auto picture = loadPicture(writeImage("paper.bmp", "BMP"));
    EXPECT_EQ(picture->type(), PictureType::Bitmap);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    // Red sits in the low byte: 10,20,30 packs as 0x1E140A.
    EXPECT_EQ(picture->pixel(0, 0), 0x1E140Au); // 0x00BBGGRR
    EXPECT_EQ(picture->pixel(2, 1), 0x8000FFu); // the bottom row stays the bottom row
    // Rows hold three bytes per pixel in blue, green, red order, so byte 6 of row 1 is the blue
    // 128 of pixel 2.
    EXPECT_EQ(picture->row(1)[6], 0x80); // blue byte first
}

TEST_F(PictureTest, IcoIsNotABitmap) {
    const auto picture = loadPicture(writeImage("tool.ico", "ICO"));
    EXPECT_EQ(picture->type(), PictureType::Icon);
}

TEST_F(PictureTest, MissingOrBrokenFilesRaiseTheirErrors) {
    try {
        // A missing file raises ErrFileNotFound; FAIL runs only if nothing is thrown.
        loadPicture(path("absent.bmp"));
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), ErrFileNotFound);
    }
    // The file starts with the BM bytes but holds no bitmap, so it is found but fails to decode.
    std::ofstream(path("broken.bmp")) << "BM not really a bitmap";
    try {
        loadPicture(path("broken.bmp"));
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 481);
    }
}

TEST_F(PictureTest, PictureObjectAnswersItsKindAndPixels) {
    const auto object = LoadPicture(writeImage("paper.bmp", "BMP"));
    EXPECT_EQ(object->Type(), int32_t(PictureType::Bitmap));
    EXPECT_EQ(object->Pixels().pixel(0, 0), 0x1E140Au);
    // The object answers IPicture when queried through its IUnknown.
    EXPECT_TRUE(com::queryInterface<IPicture>(static_cast<com::IUnknown*>(object.get())));
}

TEST_F(PictureTest, PictureInMemoryReadsAsTheSameFileOnDisk) {
    std::ifstream file(writeImage("paper.bmp", "BMP"), std::ios::binary);
    // Reads the whole file into a byte vector through stream iterators.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto picture = decodePicture(bytes);
    EXPECT_EQ(picture->type(), PictureType::Bitmap);
    EXPECT_EQ(picture->pixel(2, 1), 0x8000FFu);
    const std::string broken = "BM not really a bitmap";
    try {
        // A broken buffer fails with the same number as the broken file.
        decodePicture(std::span(reinterpret_cast<const uint8_t*>(broken.data()), broken.size()));
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 481);
    }
}
