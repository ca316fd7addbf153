#include "platform/midi/MidiClock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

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
// overhead on every pass.
void SystemMidiClock::sleepMs(uint32_t ms, std::stop_token) {
    tightenTimerSlack();
    int64_t wakeMs = steadyMilliseconds() + ms;
    timespec wake{};
    wake.tv_sec = static_cast<time_t>(wakeMs / 1000);
    wake.tv_nsec = static_cast<long>(wakeMs % 1000) * 1000000L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {}
}

SystemMidiClock& systemMidiClock() {
    static SystemMidiClock clock;
    return clock;
}

} // namespace platform::midi
