#pragma once
#include <cstdint>

namespace sonavox {

inline constexpr int32_t kTicksPerBeat = 384;

// The playing position, in ticks, elapsedMs milliseconds after the start at
// tempo beats per minute: whole ticks of the elapsed time first, then scaled
// by the tempo, each division truncating, in that order, because recorded
// pieces rely on exactly these steps. The intermediate is 64 bits wide so a
// piece longer than 93 minutes, or a huge tempo, keeps counting instead of
// overflowing; the result is clamped to the 32-bit range.
int32_t playbackPosition(uint32_t elapsedMs, int32_t tempo);

} // namespace sonavox
