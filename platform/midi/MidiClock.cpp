#include "platform/midi/MidiClock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <sys/prctl.h>

namespace platform::midi {

namespace {

int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The kernel may postpone a wake-up by the thread's timer slack (50 us by
// default) to batch timers; a player wants its millisecond on time.
void tightenTimerSlack() {
    thread_local bool tightened = false;
    if (!tightened) {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        tightened = true;
    }
}

} // namespace

uint32_t SystemMidiClock::nowMs() { return static_cast<uint32_t>(steadyMilliseconds()); }

// steady_clock is CLOCK_MONOTONIC on Linux; an absolute wake-up time keeps the
// wake-ups on millisecond boundaries instead of drifting by the sleep's own
// overhead on every pass. The wait is on a condition that a stop request
// signals, so a stopping worker wakes at once: whoever stops it (End, or
// Start of the next piece) never waits for the rest of a sleep.
void SystemMidiClock::sleepMs(uint32_t ms, std::stop_token stop) {
    tightenTimerSlack();
    const std::chrono::steady_clock::time_point wake{std::chrono::milliseconds(steadyMilliseconds() + ms)};
    // One per sleeping thread: a stop request wakes only the sleeper it is for.
    thread_local std::mutex mutex;
    thread_local std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    stopped.wait_until(lock, stop, wake, [] { return false; });
}

SystemMidiClock& systemMidiClock() {
    static SystemMidiClock clock;
    return clock;
}

} // namespace platform::midi
