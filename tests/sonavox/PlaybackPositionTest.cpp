#include "sonavox/PlaybackPosition.h"

#include <gtest/gtest.h>

#include <limits>

using sonavox::playbackPosition;

TEST(PlaybackPosition, TruncatesTicksBeforeScalingByTempo) {
    struct Case {
        uint32_t elapsedMs;
        int32_t tempo;
        int32_t position;
    };
    const Case cases[] = {
        {0, 120, 0},     {2, 120, 0},  {3, 120, 2},     {502, 120, 384}, {503, 120, 386}, {1002, 60, 384},
        {1003, 60, 385}, {1000, 0, 0}, {1000, 90, 576}, {7, 90, 3}, // 7 ms: 2 ticks, then 2 * 90 / 60 = 3
        {10, -120, -6}, // truncation toward zero on a negative tempo
    };
    for (const Case& c : cases)
        EXPECT_EQ(playbackPosition(c.elapsedMs, c.tempo), c.position) << c.elapsedMs << " ms at tempo " << c.tempo;
}

// Beyond 5,592,405 ms the 32-bit product elapsed * 384 overflowed; the
// position must keep growing instead of turning negative.
TEST(PlaybackPosition, KeepsCountingPastNinetyThreeMinutes) {
    int32_t before = playbackPosition(5592405, 120);
    int32_t after = playbackPosition(5592406, 120);
    EXPECT_EQ(before, 2 * 2147483);
    EXPECT_GE(after, before);
    EXPECT_EQ(playbackPosition(4000000000u, 1), 25600000);
    EXPECT_EQ(playbackPosition(4000000000u, 120), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(playbackPosition(4000000000u, std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
}
