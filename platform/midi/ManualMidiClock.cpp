#include "platform/midi/ManualMidiClock.h"

namespace platform::midi {

ManualMidiClock::ManualMidiClock(uint32_t startMs) : now_(startMs) {}

uint32_t ManualMidiClock::nowMs() {
    std::lock_guard lock(mutex_);
    return now_;
}

// Distances are compared modulo 2^32 so a clock started just below the wrap
// behaves like any other.
bool ManualMidiClock::holdBlocks(uint32_t wantedMs) const {
    return hold_ && static_cast<uint32_t>(wantedMs - now_) > static_cast<uint32_t>(*hold_ - now_);
}

// A sleep that would pass the hold point ends at it, early, so the sleeper
// acts once at the very millisecond the test looks at; only a sleeper that
// already stands there waits. A hold moved on while it waits is treated
// alike: the sleeper goes there, or to the end of its sleep if that comes
// first.
void ManualMidiClock::sleepMs(uint32_t ms, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const uint32_t wanted = now_ + ms;
    while (holdBlocks(wanted)) {
        if (now_ != *hold_) {
            now_ = *hold_;
            changed_.notify_all();
            return;
        }
        ++waitingAtHold_;
        changed_.notify_all();
        changed_.wait(lock, stop, [&] { return !hold_ || *hold_ != now_; });
        --waitingAtHold_;
        if (stop.stop_requested()) return;
    }
    now_ = wanted;
}

void ManualMidiClock::advance(uint32_t ms) {
    std::lock_guard lock(mutex_);
    now_ += ms;
    changed_.notify_all();
}

void ManualMidiClock::holdAt(uint32_t atMs) {
    std::lock_guard lock(mutex_);
    hold_ = atMs;
    changed_.notify_all();
}

void ManualMidiClock::release() {
    std::lock_guard lock(mutex_);
    hold_.reset();
    changed_.notify_all();
}

void ManualMidiClock::waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waitingAtHold_ > 0 && hold_ && *hold_ == now_; });
}

} // namespace platform::midi
