/*
 * Turns the time since the start into a clamped tick position.
 */
#include "sonavox/PlaybackPosition.h"

#include <algorithm>
#include <limits>

namespace sonavox {

int32_t playbackPosition(uint32_t elapsedMs, int32_t tempo) {
    int64_t ticks = int64_t{elapsedMs} * kTicksPerBeat / 1000;
    // For example, 1000 ms at 120 bpm gives 384 ticks, then 384 * 120 / 60 = 768.
    int64_t position = ticks * tempo / 60;
    return static_cast<int32_t>(
        std::clamp<int64_t>(position, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace sonavox
