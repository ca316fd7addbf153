#pragma once
#include <cstdint>

namespace vl {

// The colour ramp that tints the bars while a voice is edited: black to
// blue, blue to cyan, back to blue and to black again over 1024 steps.
class clsBlueFadeCol {
public:
    // The colour (0x00BBGGRR) of step nR modulo 1024; black below 0.
    static int32_t BlueFadeCol(int32_t nR);
};

} // namespace vl
