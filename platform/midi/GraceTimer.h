#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Runs an action once a grace has passed without the timer being armed
// again or cancelled: what closes a resource that has stood unused for a
// while. The action runs on a thread of the timer's, never on the caller's,
// so a caller may arm while it holds the lock the action takes; it must not
// cancel then, since a cancel waits for an action under way.
namespace platform::midi {

class GraceTimer {
public:
    using Action = std::function<void()>;

    virtual ~GraceTimer() = default;
    // Starts the grace anew; an action armed before and not yet run is
    // dropped.
    virtual void arm(std::chrono::milliseconds grace, Action expired) = 0;
    // Drops the action armed. Once it returns no action runs: one under way
    // is waited for, unless the cancel comes from that action itself.
    virtual void cancel() = 0;
};

// On the steady clock, with one thread that sleeps while nothing is armed
// and wakes only when the grace runs out. The thread is made at the first
// arm; destroying the timer joins it and drops an action not yet run.
class ThreadGraceTimer final : public GraceTimer {
public:
    ThreadGraceTimer() = default;
    ~ThreadGraceTimer() override;
    ThreadGraceTimer(const ThreadGraceTimer&) = delete;
    ThreadGraceTimer& operator=(const ThreadGraceTimer&) = delete;

    void arm(std::chrono::milliseconds grace, Action expired) override;
    void cancel() override;

private:
    void run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::condition_variable actionFinished_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    Action action_;
    bool running_ = false;
    std::jthread thread_;
};

} // namespace platform::midi
