#pragma once
#include <cstdint>

namespace vl {

// Black in the kit's colour values.
inline constexpr int32_t kBlack = 0;

// The page number that asks for the scroll view: the whole score drawn as
// one unbroken line.
inline constexpr int32_t kScrollViewPage = 0;

} // namespace vl
