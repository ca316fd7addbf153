#pragma once
#include <cstdint>
#include <stop_token>

// The millisecond clock and the sleep that paces playback. Playback code
// takes them through this interface so tests can run a piece on a clock of
// their own, without waiting in real time.
namespace platform::midi {

class MidiClock {
public:
    virtual ~MidiClock() = default;
    // Milliseconds since an arbitrary origin, wrapping at 2^32.
    virtual uint32_t nowMs() = 0;
    // Waits until the clock has moved on by ms milliseconds. A stop request
    // may end the wait early, so a stopping worker is never held up.
    virtual void sleepMs(uint32_t ms, std::stop_token stop) = 0;
};

// The system's monotonic clock: nowMs is the whole milliseconds of
// std::chrono::steady_clock's count, and a sleep ends at a millisecond
// boundary, so each wake-up sees a fresh millisecond as early as possible.
class SystemMidiClock final : public MidiClock {
public:
    uint32_t nowMs() override;
    void sleepMs(uint32_t ms, std::stop_token stop) override;
};

// The clock shared by everything that plays on the real devices.
SystemMidiClock& systemMidiClock();

} // namespace platform::midi
