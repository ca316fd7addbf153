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

void ManualMidiClock::sleepMs(uint32_t ms, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    uint32_t wanted = now_ + ms;
    if (holdBlocks(wanted)) {
        now_ = *hold_;
        ++waitingAtHold_;
        changed_.notify_all();
        changed_.wait(lock, stop, [&] { return !holdBlocks(wanted); });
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
    changed_.wait(lock, [&] { return waitingAtHold_ > 0; });
}

} // namespace platform::midi
