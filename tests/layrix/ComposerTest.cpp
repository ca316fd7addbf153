/*
 * Tests composeLayer, which draws a LayerRecord into a target bitmap and an optional target alpha.
 * It takes the layer's bitmap, an optional alpha bitmap, the layer size, a position and a clip
 * rectangle. Single-pixel cases check each blend mode's arithmetic. Larger cases check the stencil
 * and fill colours, tiling with wrapped offsets, untiled drawing, layers hanging off the left,
 * clipping, dashed borders and empty tiles. The helper blue reads the first byte of a pixel, which
 * the fill helpers and sources set.
 */
#include "layrix/Composer.h"
#include "layrix/LayrixConstants.h"

#include <gtest/gtest.h>

using namespace layrix;

namespace {

Bitmap24 filled(std::int32_t width, std::int32_t height, std::uint8_t value) {
    Bitmap24 bitmap(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width * 3; ++x) bitmap.row(y)[x] = value;
    return bitmap;
}

std::uint8_t blue(const Bitmap24& bitmap, std::int32_t x, std::int32_t y = 0) { return bitmap.row(y)[x * 3]; }

// A 1048576-pixel square that covers every target here, so clipping does not affect these tests.
const ClipRect kEverything{0, 0, 1 << 20, 1 << 20};

} // namespace

// Worked values: alpha 255 gives 199, not 200. Average gives (200 + 100) / 2 = 150. Add caps 300
// at 255, while premultiplied add gives 400 − 256 = 144. The cases with expected values 100 and 7
// leave both target and target alpha untouched.
TEST(Compose, BlendModesTable) {
    struct Case {
        const char* name;
        std::int32_t mode;
        int alpha; // opacity byte, or -1 for no alpha bitmap
        std::uint8_t s, d, targetAlphaBefore;
        std::uint8_t expected, expectedAlpha;
    };
    const Case cases[] = {
        {"copy", 0, -1, 200, 10, 0, 200, 255},
        {"alpha 0 keeps the target", 0, 0, 200, 10, 0, 10, 0},
        {"alpha 255 is nearly the source", 0, 255, 200, 10, 0, (255 * 200 + 10) / 256, 254},
        {"alpha 128 into an empty group", 0, 128, 0, 0, 0, 0, 127},
        {"average", 1, -1, 200, 100, 0, 150, 127},
        {"add saturates", 3, -1, 200, 100, 9, 255, 9},
        {"premultiplied add wraps", 4, 0, 200, 200, 0, 144, 0},
        {"premultiplied without alpha does nothing", 4, -1, 200, 100, 7, 100, 7},
        {"unknown mode does nothing", 6, -1, 200, 100, 7, 100, 7},
        {"mode 1 with alpha does nothing", 1, 128, 200, 100, 7, 100, 7},
    };
    for (const Case& c : cases) {
        Bitmap24 source = filled(1, 1, c.s);
        // An alpha of −1 still builds an alpha bitmap, but the call passes null in its place.
        Bitmap24 alpha = filled(1, 1, std::uint8_t(c.alpha < 0 ? 0 : c.alpha));
        Bitmap24 target = filled(1, 1, c.d);
        Bitmap24 targetAlpha = filled(1, 1, c.targetAlphaBefore);
        LayerRecord layer;
        layer.blendMode = c.mode;
        // The brace list holds the source bitmap, its alpha or null, and the layer's width and
        // height. The two zeros are the layer position.
        composeLayer(layer, {&source, c.alpha < 0 ? nullptr : &alpha, 1, 1}, 0, 0, kEverything, target, &targetAlpha);
        EXPECT_EQ(blue(target, 0), c.expected) << c.name;
        EXPECT_EQ(blue(targetAlpha, 0), c.expectedAlpha) << c.name;
    }
}

// The stencil's blue byte scales the effect colour: 255 × 255 / 256 = 254 in red, and a stencil
// byte of 0 leaves the pixel black.
TEST(Compose, StencilAndFillUseTheEffectColour) {
    LayerRecord layer;
    layer.effectColor = 0x0000FF; // red
    Bitmap24 target = filled(2, 1, 0);
    Bitmap24 stencil(2, 1);
    stencil.setPixel(0, 0, 0xFF0000); // blue byte 255: full colour
    layer.blendMode = LX_BLEND_STENCIL;
    composeLayer(layer, {&stencil, nullptr, 2, 1}, 0, 0, kEverything, target, nullptr);
    EXPECT_EQ(target.getPixel(0, 0), (255u * 255 / 256)); // red byte 254
    EXPECT_EQ(target.getPixel(1, 0), 0u);

    // Fill paints the effect colour at full strength, with no bitmap at all.
    layer.blendMode = LX_BLEND_FILL; // needs no bitmap
    layer.effectColor = 0x123456;
    composeLayer(layer, {nullptr, nullptr, 2, 1}, 0, 0, kEverything, target, nullptr);
    EXPECT_EQ(target.getPixel(1, 0), 0x123456u);
}

// Tiling is on unless the record turns it off. The offset −3 makes target x show source (x − 3)
// wrapped into 0..9, so x = 0 shows 7 and x = 3 shows 0.
TEST(Compose, TilingWrapsNegativeOffsets) {
    Bitmap24 source(10, 1);
    for (int x = 0; x < 10; ++x) source.row(0)[x * 3] = std::uint8_t(x);
    Bitmap24 target(20, 1);
    LayerRecord layer;
    layer.bitmapOffsetX = -3;
    composeLayer(layer, {&source, nullptr, 20, 1}, 0, 0, kEverything, target, nullptr);
    const int expected[] = {7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6};
    for (int x = 0; x < 20; ++x) EXPECT_EQ(blue(target, x), expected[x]) << x;
}

// With both tile flags at 0, only the 4×2 source area changes. Column 4 and row 2 keep the
// target's value 1.
TEST(Compose, WithoutTilingOnlyTheBitmapIsDrawn) {
    Bitmap24 source = filled(4, 2, 9);
    Bitmap24 target = filled(10, 4, 1);
    LayerRecord layer;
    layer.tileBitmapHorizontal = 0;
    layer.tileBitmapVertical = 0;
    composeLayer(layer, {&source, nullptr, 10, 4}, 0, 0, kEverything, target, nullptr);
    EXPECT_EQ(blue(target, 3, 1), 9);
    EXPECT_EQ(blue(target, 4, 1), 1);
    EXPECT_EQ(blue(target, 0, 2), 1);
}

// At x = −50 the target's column 0 shows source column 50, and the 100-wide layer ends at target
// column 50.
TEST(Compose, LayerLeftOfTheTargetStartsAtTheMatchingColumn) {
    Bitmap24 source(100, 1);
    for (int x = 0; x < 100; ++x) source.row(0)[x * 3] = std::uint8_t(x);
    Bitmap24 target(60, 1);
    LayerRecord layer;
    composeLayer(layer, {&source, nullptr, 100, 1}, -50, 0, kEverything, target, nullptr);
    EXPECT_EQ(blue(target, 0), 50);
    EXPECT_EQ(blue(target, 49), 99);
    EXPECT_EQ(blue(target, 50), 0); // layer ends there
}

// Pixel (1, 3) lies outside the clip and stays 0, while (3, 3) gets the source's 50. The corner
// border pixels are still drawn.
TEST(Compose, ClipRectangleCutsPixelsButNotTheBorder) {
    Bitmap24 source = filled(8, 8, 50);
    Bitmap24 target(8, 8);
    LayerRecord layer;
    layer.borderVisible = true;
    layer.borderSize = 1;
    layer.borderColor = 0xFF0000; // blue
    composeLayer(layer, {&source, nullptr, 8, 8}, 0, 0, {2, 2, 6, 6}, target, nullptr);
    EXPECT_EQ(blue(target, 1, 3), 0);
    EXPECT_EQ(blue(target, 3, 3), 50);
    EXPECT_EQ(blue(target, 0, 0), 255);
    EXPECT_EQ(blue(target, 7, 7), 255);
}

// The top edge runs 8 drawn, 8 skipped, then drawn from 16. Column 19 is also the right side. The
// sides are drawn on row 1 while the middle stays 0.
TEST(Compose, DashedBorderDrawsEightAndSkipsEight) {
    Bitmap24 target(20, 3);
    LayerRecord layer;
    layer.borderVisible = true;
    layer.borderSize = 1;
    layer.borderMode = LX_BORDER_DASHED;
    layer.borderColor = 0xFFFFFF;
    layer.blendMode = LX_BLEND_PREMULTIPLIED; // draws no pixels of its own
    composeLayer(layer, {nullptr, nullptr, 20, 3}, 0, 0, kEverything, target, nullptr);
    for (int x = 0; x < 20; ++x) {
        bool drawn = x < 8 || x >= 16 || x == 19;
        EXPECT_EQ(blue(target, x, 0), drawn ? 255 : 0) << x;
    }
    EXPECT_EQ(blue(target, 0, 1), 255); // left side, row 1
    EXPECT_EQ(blue(target, 19, 1), 255); // right side
    EXPECT_EQ(blue(target, 10, 1), 0);
}

// A 0×0 bitmap and a 5×0 bitmap, one with an empty alpha, must leave the target at 3 in modes 0 to
// 3.
TEST(Compose, EmptyTiledBitmapDrawsNothing) {
    Bitmap24 empty(0, 0);
    Bitmap24 flat(5, 0);
    Bitmap24 target = filled(4, 4, 3);
    LayerRecord layer;
    for (std::int32_t mode : {0, 1, 2, 3}) {
        layer.blendMode = mode;
        composeLayer(layer, {&empty, nullptr, 4, 4}, 0, 0, kEverything, target, nullptr);
        composeLayer(layer, {&flat, &empty, 4, 4}, 0, 0, kEverything, target, nullptr);
    }
    EXPECT_EQ(blue(target, 2, 2), 3);
}
