#pragma once
#include <cstdint>

namespace vl {

// Black in the kit's colour values.
inline constexpr int32_t kBlack = 0;

} // namespace vl
