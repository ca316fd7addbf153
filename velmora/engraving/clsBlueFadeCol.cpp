/*
 * Splits the step modulo 1024 into four 256-step quarters: blue rises, green rises, green falls,
 * blue falls.
 */
#include "velmora/engraving/clsBlueFadeCol.h"

namespace vl {

int32_t clsBlueFadeCol::BlueFadeCol(int32_t nR) {
    const int32_t k = nR % 1024;
    constexpr int32_t kBlue = 65536, kGreen = 256;
    // The C++ remainder keeps nR's sign, so k is negative only for a negative nR.
    if (k < 0) return 0;
    if (k < 256) return k * kBlue;
    if (k < 512) return 255 * kBlue + (k - 256) * kGreen;
    if (k < 768) return 255 * kBlue + (767 - k) * kGreen;
    return (1023 - k) * kBlue;
}

} // namespace vl
