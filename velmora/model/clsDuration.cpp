/*
 * Computes a bar's length in ticks from its time signature, using a checked multiply.
 */
#include "velmora/model/clsDuration.h"

#include "platform/lang/Numeric.h"
#include "velmora/model/ScoreValues.h"

namespace vl {

int32_t clsDuration::GetDurationFromTimeSignature(int32_t above, int32_t below) {
    switch (below) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    // For example, 3/4 gives 3 × 384 = 1152.
    case 64: return platform::mulChecked(above, kWholeNoteTicks / below);
    default: return kWholeNoteTicks;
    }
}

} // namespace vl
