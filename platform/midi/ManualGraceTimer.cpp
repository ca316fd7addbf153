/*
 * Holds one armed action until expire() runs it on the caller's thread. cancel() drops it and
 * waits for any expire() under way on another thread, which runningOn_ tracks by thread id.
 */
#include "platform/midi/ManualGraceTimer.h"

#include <algorithm>

namespace platform::midi {

void ManualGraceTimer::arm(std::chrono::milliseconds grace, Action expired) {
    std::lock_guard lock(mutex_);
    armedFor_ = grace;
    action_ = std::move(expired);
}

void ManualGraceTimer::cancel() {
    std::unique_lock lock(mutex_);
    armedFor_.reset();
    action_ = nullptr;
    actionFinished_.wait(lock, [this] { return !runningOnAnotherThreadLocked(); });
}

// An action that cancels its timer runs on the cancelling thread, and would
// wait for itself.
bool ManualGraceTimer::runningOnAnotherThreadLocked() const {
    const std::thread::id self = std::this_thread::get_id();
    return std::ranges::any_of(runningOn_, [self](std::thread::id running) { return running != self; });
}

std::optional<std::chrono::milliseconds> ManualGraceTimer::armedFor() const {
    std::lock_guard lock(mutex_);
    return armedFor_;
}

void ManualGraceTimer::expire() {
    const std::thread::id self = std::this_thread::get_id();
    Action expired;
    {
        std::lock_guard lock(mutex_);
        // The action is taken out before it runs, so one it arms anew is kept for the next
        // expire().
        expired = std::move(action_);
        action_ = nullptr;
        armedFor_.reset();
        // With nothing armed no id is pushed, so no cancel waits on this call.
        if (!expired) return;
        runningOn_.push_back(self);
    }
    expired();
    {
        std::lock_guard lock(mutex_);
        // Erases just one entry of this thread, so nested expire() calls each remove their own.
        runningOn_.erase(std::ranges::find(runningOn_, self));
    }
    actionFinished_.notify_all();
}

} // namespace platform::midi
