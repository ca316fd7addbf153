#include "platform/midi/GraceTimer.h"

namespace platform::midi {

ThreadGraceTimer::~ThreadGraceTimer() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

void ThreadGraceTimer::arm(std::chrono::milliseconds grace, Action expired) {
    {
        std::lock_guard lock(mutex_);
        deadline_ = std::chrono::steady_clock::now() + grace;
        action_ = std::move(expired);
        if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }
    changed_.notify_all();
}

// On the timer's own thread the cancel comes from the action, which would
// wait for itself.
void ThreadGraceTimer::cancel() {
    std::unique_lock lock(mutex_);
    deadline_.reset();
    action_ = nullptr;
    changed_.notify_all();
    if (std::this_thread::get_id() == thread_.get_id()) return;
    actionFinished_.wait(lock, [this] { return !running_; });
}

// The action is taken out and run without the lock, so that it may arm the
// timer again.
void ThreadGraceTimer::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (!deadline_) {
            changed_.wait(lock, stop, [this] { return deadline_.has_value(); });
            continue;
        }
        const auto deadline = *deadline_;
        if (changed_.wait_until(lock, stop, deadline, [this, deadline] { return deadline_ != deadline; })) continue;
        if (stop.stop_requested()) break;
        Action expired = std::move(action_);
        action_ = nullptr;
        deadline_.reset();
        running_ = true;
        lock.unlock();
        if (expired) expired();
        lock.lock();
        running_ = false;
        actionFinished_.notify_all();
    }
}

} // namespace platform::midi
