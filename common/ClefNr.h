#pragma once
#include <cstdint>

namespace common {

// The clef of a voice-measure, as documents store it and the player control
// reads it; 0 keeps the clef in force.
enum ClefNr : int32_t { ClefNoChange = 0, ClefG = 1, ClefF = 2, ClefC = 3 };

} // namespace common
