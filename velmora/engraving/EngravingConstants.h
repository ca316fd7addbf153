#pragma once
#include <cstdint>

namespace vl {

// Black in the kit's colour values.
inline constexpr int32_t kBlack = 0;
// A staff's height in page units, from its top line to its bottom line.
inline constexpr double kStaffHeight = 280;

} // namespace vl
