/*
 * Tests Bitmap24, a 24-bit blue-green-red picture whose rows are padded to four bytes. The tests
 * cover the stride rule, clipped pixel access, sizes that fail and leave no pixels, and
 * byte-keeping resizes. They also read packed bitmaps, whose height sign decides row order, and
 * check the header a bitmap writes about itself.
 */
#include "layrix/Bitmap24.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using layrix::Bitmap24;

// Each row is width * 3 bytes rounded up to a multiple of four: width 5 gives 15, so 16, and width
// 87381 gives 262143, so 262144.
TEST(Bitmap24, StrideIsRowBytesPaddedToFour) {
    struct Case {
        std::int64_t width, stride;
    };
    for (Case c : {Case{0, 0}, Case{1, 4}, Case{4, 12}, Case{5, 16}, Case{87'381, 262'144}, Case{100'000, 300'000}})
        EXPECT_EQ(Bitmap24::strideFor(c.width), c.stride) << c.width;
    EXPECT_EQ(Bitmap24::strideFor(-1), -1);
}

// Colours are 0x00BBGGRR, so red 255 lands in byte 2 of the pixel. Writes outside the picture are
// dropped and reads outside it return 0.
TEST(Bitmap24, PixelsAreBlueGreenRedAndClipped) {
    Bitmap24 bitmap(3, 2);
    bitmap.setPixel(0, 0, 255); // pure red
    EXPECT_EQ(bitmap.row(0)[0], 0);
    EXPECT_EQ(bitmap.row(0)[2], 255);
    EXPECT_EQ(bitmap.getPixel(0, 0), 255u);
    bitmap.setPixel(2, 1, 0xFFABCDEF); // the top byte is ignored
    EXPECT_EQ(bitmap.getPixel(2, 1), 0xABCDEFu);
    bitmap.setPixel(3, 0, 1);
    bitmap.setPixel(-1, 0, 1);
    EXPECT_EQ(bitmap.getPixel(3, 0), 0u);
    EXPECT_EQ(bitmap.getPixel(0, -1), 0u);

    Bitmap24 empty(0, 5);
    empty.setPixel(0, 0, 7);
    EXPECT_EQ(empty.getPixel(0, 0), 0u);
    EXPECT_TRUE(empty.isEmpty());
}

// A stride of 300000 times 100000 rows is about 3×10^10 bytes, so the width falls to 0 and the
// image size to 0. A negative width also becomes 0 while the height is kept.
TEST(Bitmap24, TooLargeOrNegativeSizesGiveNoPixels) {
    Bitmap24 huge(100'000, 100'000); // 30 GB would not fit a 32-bit image size
    EXPECT_EQ(huge.width(), 0);
    EXPECT_EQ(huge.imageSize(), 0);
    Bitmap24 negative(-4, 3);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_EQ(negative.height(), 3);
    Bitmap24 wide(200'000, 1); // beyond the old 16-bit stride limit
    EXPECT_EQ(wide.stride(), 600'000);
    wide.setPixel(199'999, 0, 0x123456);
    EXPECT_EQ(wide.getPixel(199'999, 0), 0x123456u);
}

// A 2×2 picture has stride 8 (6 padded), so 16 bytes. At 3×2 the stride is 12 and the size 24. The
// old 16 bytes stay at the same offsets and bytes 16 to 23 become 0. A resize that cannot fit
// fails and leaves the width at 3.
TEST(Bitmap24, ResizeKeepsBytesAndClearsWhatIsAdded) {
    Bitmap24 bitmap(2, 2);
    for (int i = 0; i < 16; ++i) bitmap.data()[i] = std::uint8_t(i + 1);
    ASSERT_TRUE(bitmap.resizeKeepingBytes(3, 2));
    EXPECT_EQ(bitmap.stride(), 12);
    ASSERT_EQ(bitmap.imageSize(), 24);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bitmap.data()[i], i + 1); // sheared, not scaled
    for (int i = 16; i < 24; ++i) EXPECT_EQ(bitmap.data()[i], 0);
    EXPECT_FALSE(bitmap.resizeKeepingBytes(100'000, 100'000));
    EXPECT_EQ(bitmap.width(), 3);
}

// (31 + 20 + 10) / 3 = 61 / 3, which truncates to 20 in every channel.
TEST(Bitmap24, GreyAveragesTheChannels) {
    Bitmap24 bitmap(1, 1);
    bitmap.setPixel(0, 0, 31 | 20 << 8 | 10 << 16);
    bitmap.toGrey();
    EXPECT_EQ(bitmap.getPixel(0, 0), 20u | 20u << 8 | 20u << 16);
}

namespace {

// Builds a 40-byte info header with the header size, width, height, one plane at offset 12 and 24
// bits per pixel at offset 14, all other fields 0, followed by the given pixel rows.
std::vector<std::uint8_t> packed(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& rows) {
    std::vector<std::uint8_t> data(40 + rows.size());
    auto put32 = [&](std::size_t at, std::int32_t v) { std::memcpy(&data[at], &v, 4); };
    put32(0, 40);
    put32(4, width);
    put32(8, height);
    data[12] = 1;
    data[14] = 24;
    std::copy(rows.begin(), rows.end(), data.begin() + 40);
    return data;
}

} // namespace

// Each one-pixel row takes 4 bytes (3 plus 1 padding). getPixel returns the blue byte in bits 16
// to 23.
TEST(Bitmap24, PackedBitmapsComeOutTopDown) {
    // Three rows of one pixel, stored bottom-up: blue values 3, 2, 1 from the top.
    std::vector<std::uint8_t> rows{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    auto bitmap = Bitmap24::fromPackedBitmap(packed(1, 3, rows));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->getPixel(0, 0), 3u << 16);
    EXPECT_EQ(bitmap->getPixel(0, 1), 2u << 16);
    EXPECT_EQ(bitmap->getPixel(0, 2), 1u << 16);

    // A negative height marks the rows as top-down, so the first stored row (blue 1) is now the
    // top.
    auto topDown = Bitmap24::fromPackedBitmap(packed(1, -3, rows));
    ASSERT_TRUE(topDown);
    EXPECT_EQ(topDown->getPixel(0, 0), 1u << 16);

    // Four rows would need 16 bytes but only 12 follow the header. A negative width is refused,
    // and 39 bytes cannot hold the 40-byte header.
    EXPECT_FALSE(Bitmap24::fromPackedBitmap(packed(1, 4, rows))); // rows missing
    EXPECT_FALSE(Bitmap24::fromPackedBitmap(packed(-1, 3, rows)));
    EXPECT_FALSE(Bitmap24::fromPackedBitmap(std::vector<std::uint8_t>(39)));
}

// The header gives a negative height for top-down rows. The field at offset 20 is expected to hold
// 2 rows × stride 16 plus 40.
TEST(Bitmap24, InfoHeaderDescribesTopDownPixels) {
    Bitmap24 bitmap(5, 2);
    auto header = bitmap.infoHeader();
    std::int32_t height = 0;
    std::int32_t imageSize = 0;
    std::memcpy(&height, &header[8], 4);
    std::memcpy(&imageSize, &header[20], 4);
    EXPECT_EQ(height, -2);
    EXPECT_EQ(imageSize, 32 + 40);
    EXPECT_EQ(header[14], 24);
}
