#pragma once
#include "platform/midi/MidiClock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

// A clock for tests: time only moves when somebody sleeps on it, by exactly
// the time slept, so a playback worker runs a whole piece at full speed and
// every message lands on a predictable millisecond. A hold point stops the
// worker at a chosen millisecond until the test releases it (or the worker
// is stopped), which lets a test act in the middle of a piece. A sleep that
// would pass the hold point ends at it, so a worker that sleeps several
// milliseconds at a time still wakes there once before it waits.
namespace platform::midi {

class ManualMidiClock final : public MidiClock {
public:
    explicit ManualMidiClock(uint32_t startMs = 1000);

    uint32_t nowMs() override;
    void sleepMs(uint32_t ms, std::stop_token stop) override;

    void advance(uint32_t ms);
    // Sleepers wait once the clock reaches atMs; nothing passes beyond it.
    void holdAt(uint32_t atMs);
    void release();
    // Blocks until a sleeper is waiting at the hold point (the current one,
    // when it was just moved).
    void waitUntilHeld();

private:
    bool holdBlocks(uint32_t wantedMs) const;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    uint32_t now_;
    std::optional<uint32_t> hold_;
    int waitingAtHold_ = 0;
};

} // namespace platform::midi
