#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace sorvex {

// A real number truncated toward zero to a 32-bit integer. Values beyond the
// range end at its nearest end and NaN gives 0, where a plain conversion
// would be undefined.
template <typename Real>
std::int32_t truncateToLong(Real value) {
    if (std::isnan(value)) return 0;
    if (value >= Real(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (value <= Real(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace sorvex
