#pragma once
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vl::test {

// A bitmap as the recording canvas made it, and where its layer stands.
struct PlacedBitmap {
    RecordingCanvas::Bitmap bitmap;
    int32_t x, y;
};

// The part of a picture made for an area: the rectangle of the whole
// picture's pixels, from (left, top), width by height; 0 wide when the area
// takes in none of it and nothing may be made.
struct PartOfWhole {
    int32_t left, top, width, height;
};

// Expects part to hold exactly the whole's pixels in that rectangle and to
// stand where they stood in the whole.
inline void expectPartOfWhole(const std::optional<PlacedBitmap>& part, const PlacedBitmap& whole,
                              const PartOfWhole& expected) {
    if (expected.width == 0) {
        EXPECT_FALSE(part);
        return;
    }
    ASSERT_TRUE(part);
    ASSERT_EQ(std::make_pair(part->bitmap.width, part->bitmap.height), std::make_pair(expected.width, expected.height));
    EXPECT_EQ(std::make_pair(part->x, part->y), std::make_pair(whole.x + expected.left, whole.y + expected.top));
    int32_t differing = 0;
    for (int32_t y = 0; y < expected.height; ++y)
        for (int32_t x = 0; x < expected.width; ++x)
            differing += part->bitmap.pixels[size_t(y * expected.width + x)] !=
                whole.bitmap.pixels[size_t((y + expected.top) * whole.bitmap.width + x + expected.left)];
    EXPECT_EQ(differing, 0);
}

} // namespace vl::test
