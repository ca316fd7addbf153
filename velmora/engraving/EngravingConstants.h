#pragma once
#include <cstdint>

namespace vl {

// Black and white in the kit's colour values.
inline constexpr int32_t kBlack = 0;
inline constexpr int32_t kWhite = 0xFFFFFF;

// The distance from one augmentation dot to the next, of a note or a rest.
inline constexpr double kDotPitch = 50;

// The page number that asks for the scroll view: the whole score drawn as
// one unbroken line.
inline constexpr int32_t kScrollViewPage = 0;

} // namespace vl
