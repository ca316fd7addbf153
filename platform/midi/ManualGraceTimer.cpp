#include "platform/midi/ManualGraceTimer.h"

namespace platform::midi {

void ManualGraceTimer::arm(std::chrono::milliseconds grace, Action expired) {
    std::lock_guard lock(mutex_);
    armedFor_ = grace;
    action_ = std::move(expired);
}

void ManualGraceTimer::cancel() {
    std::lock_guard lock(mutex_);
    armedFor_.reset();
    action_ = nullptr;
}

std::optional<std::chrono::milliseconds> ManualGraceTimer::armedFor() const {
    std::lock_guard lock(mutex_);
    return armedFor_;
}

void ManualGraceTimer::expire() {
    Action expired;
    {
        std::lock_guard lock(mutex_);
        expired = std::move(action_);
        action_ = nullptr;
        armedFor_.reset();
    }
    if (expired) expired();
}

} // namespace platform::midi
