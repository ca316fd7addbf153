/*
 * Judges from the gaps between an audio stream's requests whether it plays. pulled() keeps the
 * previous request and block length on the stream's thread, and stateAt() reads only the two
 * atomics, from any thread.
 */
#include "platform/midi/AudioPullWatch.h"

namespace platform::midi {

AudioPullWatch::AudioPullWatch(double sampleRate) : sampleRate_(sampleRate) {}

void AudioPullWatch::pulled(TimePoint at, int frames) {
    if (anyPulled_) {
        // Paced: 1024 frames at 44.1 kHz last 23.2 ms, so the next request must come at least 11.6
        // ms later; once set, running_ is never cleared.
        const bool paced = (at - previousAt_) * 2 >= previousBlock_;
        pacedInRow_ = paced ? pacedInRow_ + 1 : 0;
        if (pacedInRow_ >= kPacedRequestsToRun) running_.store(true);
    }
    anyPulled_ = true;
    previousAt_ = at;
    previousBlock_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(frames > 0 ? double(frames) / sampleRate_ : 0.0));
    lastPullNs_.store(at.time_since_epoch().count());
}

AudioOutput::State AudioPullWatch::stateAt(TimePoint now) const {
    if (!running_.load()) return AudioOutput::State::Starting;
    const TimePoint last{TimePoint::duration(lastPullNs_.load())};
    return now - last > kSilenceOfAnEndedStream ? AudioOutput::State::Stopped : AudioOutput::State::Running;
}

} // namespace platform::midi
