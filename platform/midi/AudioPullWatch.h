#pragma once
#include "platform/midi/AudioOutput.h"

#include <atomic>
#include <chrono>
#include <cstdint>

// Tells from the moments an audio stream asks for sound whether it plays
// it. A stream that is starting takes what fills its buffer as fast as it is
// given, then waits until its server begins to play, which on a slow server
// takes seconds; from then on it asks for each block only as the one before
// is played. Two requests in a row that each came at least half the block
// before them later show the stream playing. A stream that has played and
// then asked for nothing for a second has ended.
namespace platform::midi {

class AudioPullWatch {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit AudioPullWatch(double sampleRate);

    // From the stream's thread only, as it asks for `frames` frames.
    void pulled(TimePoint at, int frames);
    // From any thread.
    AudioOutput::State stateAt(TimePoint now) const;

    static constexpr std::chrono::seconds kSilenceOfAnEndedStream{1};

private:
    static constexpr int kPacedRequestsToRun = 2;

    double sampleRate_;
    // The stream's thread's own.
    bool anyPulled_ = false;
    TimePoint previousAt_{};
    std::chrono::nanoseconds previousBlock_{0};
    int pacedInRow_ = 0;
    // Shared with the readers.
    std::atomic<bool> running_{false};
    std::atomic<int64_t> lastPullNs_{0};
};

} // namespace platform::midi
