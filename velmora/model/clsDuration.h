#pragma once
#include <cstdint>

namespace vl {

// Turns a time signature into the length of a bar in ticks.
class clsDuration {
public:
    // above × 1536 / below for below 1, 2, 4, 8, 16, 32 or 64; one whole
    // note for any other below.
    static int32_t GetDurationFromTimeSignature(int32_t above, int32_t below);
};

} // namespace vl
