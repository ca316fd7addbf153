/*
 * Checks the whole-number conversions and the zoom-to-pixel helpers of PixelMath against exact
 * values, including the effects of the float zoom's own rounding.
 */
#include "velmora/engraving/PixelMath.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

using namespace vl;

TEST(PixelMath, WholeNumbersRoundFloorAndTruncate) {
    struct Case {
        double value;
        int32_t rounded, floored, truncated;
    };
    // Halves round to even (2.5 to 2, 95.5 to 96), floor always goes down, and truncation goes
    // toward zero.
    const Case cases[] = {
        {0.5, 0, 0, 0},     {1.5, 2, 1, 1},     {2.5, 2, 2, 2},     {-0.5, 0, -1, 0},
        {-1.5, -2, -2, -1}, {94.5, 94, 94, 94}, {95.5, 96, 95, 95}, {-2.7, -3, -3, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundedLong(c.value), c.rounded) << c.value;
        EXPECT_EQ(flooredLong(c.value), c.floored) << c.value;
        EXPECT_EQ(truncatedLong(c.value), c.truncated) << c.value;
    }
    // 3e9 lies past the int32_t range, so flooredLong throws instead of returning a value.
    EXPECT_THROW(flooredLong(3e9), platform::RuntimeError);
}

TEST(PixelMath, TheSinglePrecisionZoomDecidesEdges) {
    // 0.7f lies below 0.7: ten units floor to 6 pixels, not 7.
    EXPECT_EQ(pixelOf(10, 0.7f), 6);
    EXPECT_EQ(pixelOf(10, 0.5f), 5);
    // Each edge is floored on its own, so widths depend on the position.
    EXPECT_EQ(pixelSpan(10, 5, 0.1f).length(), 0);
    EXPECT_EQ(pixelSpan(15, 5, 0.1f).length(), 1);
    // The spans 0..13 and 13..26 at 0.1f both put their shared edge, 1.3, on pixel 1.
    const PixelSpan left = pixelSpan(0, 13, 0.1f), right = pixelSpan(13, 13, 0.1f);
    EXPECT_EQ(left.end, right.first) << "rectangles that meet in units meet in pixels";
    EXPECT_EQ(pixelOf(-5, 0.1f), -1) << "floor, not truncation";
}
