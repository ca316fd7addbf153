#pragma once
#include "platform/midi/GraceTimer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A grace timer for tests: the grace runs out only when the test says so,
// so a test checks what an idle close does without waiting for it.
namespace platform::midi {

class ManualGraceTimer final : public GraceTimer {
public:
    void arm(std::chrono::milliseconds grace, Action expired) override;
    void cancel() override;

    // The grace armed and not yet run out or cancelled.
    std::optional<std::chrono::milliseconds> armedFor() const;
    // Runs out the grace armed, if any, on the caller's thread, as the
    // timer's own thread would: the action may arm the timer again.
    void expire();

private:
    bool runningOnAnotherThreadLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable actionFinished_;
    std::optional<std::chrono::milliseconds> armedFor_;
    Action action_;
    // The threads whose expire() runs an action now.
    std::vector<std::thread::id> runningOn_;
};

} // namespace platform::midi
