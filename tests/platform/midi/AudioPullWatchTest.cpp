/*
 * Tests AudioPullWatch, which is told the time and frame count of each pull from an audio stream
 * and reports the stream as starting, running or stopped. Pulls far faster than their frames play
 * count as filling a buffer, and pulls spaced about as long as their frames play count as running.
 * A running stream that asks nothing for longer than kSilenceOfAnEndedStream has stopped.
 */
#include "platform/midi/AudioPullWatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::midi;
using namespace std::chrono_literals;

namespace {

using State = AudioOutput::State;

// One request for sound: when, in microseconds from the stream's start, and
// how many frames (320 frames are 7.26 ms at 44.1 kHz).
struct Pull {
    int64_t atUs;
    int frames;
};

struct PullCase {
    const char* stream;
    std::vector<Pull> pulls;
    State afterThem;
};

// The time point is the given microseconds after the clock's epoch, which stands for the stream's
// start.
AudioPullWatch::TimePoint at(int64_t us) { return AudioPullWatch::TimePoint(std::chrono::microseconds(us)); }

} // namespace

TEST(AudioPullWatch, TellsAStreamThatPlaysFromOneThatFillsItsBuffer) {
    // 320 frames last 7260 µs at 44.1 kHz, so pulls that far apart run, while pulls 20 µs apart
    // fill. 2048 frames last about 46 ms, so pulls 30 and 25 ms apart come early yet still count
    // as running. One late pull after filling pulls is not enough.
    const std::vector<PullCase> cases = {
        {"nothing asked yet", {}, State::Starting},
        {"buffer filled, server not playing", {{0, 320}, {20, 320}, {40, 320}, {60, 320}}, State::Starting},
        {"buffer filled, then one block 1.5 s later", {{0, 320}, {20, 320}, {1'500'000, 320}}, State::Starting},
        {"buffer filled, then the server plays",
         {{0, 320}, {20, 320}, {1'500'000, 320}, {1'507'260, 320}},
         State::Running},
        {"a server that asks as it plays from the start", {{0, 320}, {7260, 320}, {14520, 320}}, State::Running},
        {"one late block among the filling ones", {{0, 320}, {5000, 320}, {5020, 320}, {5040, 320}}, State::Starting},
        {"large blocks asked a little early", {{0, 2048}, {30'000, 2048}, {55'000, 2048}}, State::Running},
    };
    for (const PullCase& c : cases) {
        AudioPullWatch watch(44100);
        for (const Pull& pull : c.pulls) watch.pulled(at(pull.atUs), pull.frames);
        const int64_t last = c.pulls.empty() ? 0 : c.pulls.back().atUs;
        // The state is read 1 ms after the last pull, well short of the silence that ends a
        // running stream.
        EXPECT_EQ(watch.stateAt(at(last + 1000)), c.afterThem) << c.stream;
    }
}

TEST(AudioPullWatch, AStreamThatPlayedAndAsksNoMoreHasEnded) {
    AudioPullWatch watch(44100);
    for (int64_t us : {0, 7260, 14520}) watch.pulled(at(us), 320);
    // Exactly kSilenceOfAnEndedStream after the last pull the stream still runs; one millisecond
    // later it has stopped.
    EXPECT_EQ(watch.stateAt(at(14520) + AudioPullWatch::kSilenceOfAnEndedStream), State::Running);
    EXPECT_EQ(watch.stateAt(at(14520) + AudioPullWatch::kSilenceOfAnEndedStream + 1ms), State::Stopped);
    watch.pulled(at(14520) + 5s, 320);
    // A single pull after the stop is enough to report running again.
    EXPECT_EQ(watch.stateAt(at(14520) + 5s + 1ms), State::Running) << "it plays again";
}
