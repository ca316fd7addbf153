// The pictures of images2: the splash and about windows (300 by 200) and
// the tooltip background.
#include "PictureFile.h"

#include <gtest/gtest.h>

namespace artwork::test {
namespace {

QImage picture(const QString& file) { return readBitmapFile("images2/" + file); }

TEST(SplashPictures, EveryFileIsThereWithItsMask) {
    for (const char* base : {"splash_Rand2", "splash_textENG", "splash_textNL"}) {
        SCOPED_TRACE(base);
        const QImage colour = picture(QString(base) + ".bmp");
        const QImage mask = picture(QString(base) + "mask.bmp");
        ASSERT_FALSE(colour.isNull());
        ASSERT_FALSE(mask.isNull());
        EXPECT_EQ(colour.size(), mask.size());
        EXPECT_TRUE(isGrey(mask));
    }
    EXPECT_FALSE(picture("splash_notes.bmp").isNull());
}

TEST(SplashPictures, FrameCoversTheWindowAndIsPremultiplied) {
    // Added in the additive mode: colour must never exceed its opacity.
    const QImage frame = picture("splash_Rand2.bmp");
    EXPECT_EQ(frame.size(), QSize(300, 200));
    EXPECT_TRUE(isPremultiplied(frame, picture("splash_Rand2mask.bmp")));
}

TEST(SplashPictures, TitlesFitAboveTheCredits) {
    // Centred in the splash; in the about window at (10, 0) and (20, 20),
    // with the credits starting at y 75.
    for (const char* file : {"splash_textENG.bmp", "splash_textNL.bmp"}) {
        SCOPED_TRACE(file);
        const QImage title = picture(file);
        EXPECT_LE(title.width(), 280);
        EXPECT_LE(title.height(), 55);
    }
    EXPECT_NE(picture("splash_textENG.bmp"), picture("splash_textNL.bmp"));
}

TEST(SplashPictures, OkPictureLooksCentredAtItsPlace) {
    // Placed at (114, 150) in a window 300 by 200.
    const QImage ok = readBitmapFile("images2/about_ok.bmp");
    EXPECT_NEAR(ok.width(), 72, 4);
    EXPECT_LE(ok.height(), 50);
}

TEST(SplashPictures, NotesTileWrapsWithoutASeam) {
    // The tile scrolls through its own repetition, so opposite edges must
    // continue each other: no edge row may differ sharply from the row on
    // the other side.
    const QImage tile = picture("splash_notes.bmp");
    auto difference = [](QRgb a, QRgb b) { return std::abs(qRed(a) - qRed(b)) + std::abs(qBlue(a) - qBlue(b)); };
    long total = 0, across = 0;
    for (int x = 0; x < tile.width(); ++x) {
        total += difference(tile.pixel(x, 0), tile.pixel(x, 1));
        across += difference(tile.pixel(x, tile.height() - 1), tile.pixel(x, 0));
    }
    EXPECT_LE(across, 4 * total + 50 * tile.width());
}

TEST(TooltipBackground, IsLightSoBlackTextShows) {
    const QImage background = picture("tooltipBackground.bmp");
    ASSERT_FALSE(background.isNull());
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x) ASSERT_GE(qGray(background.pixel(x, y)), 200);
}

} // namespace
} // namespace artwork::test
