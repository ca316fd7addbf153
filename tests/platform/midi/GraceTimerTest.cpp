/*
 * Tests ThreadGraceTimer, which runs an armed action on its own thread once the grace has passed,
 * and ManualGraceTimer, whose action runs when expire() is called. Arming replaces the action
 * armed before, cancel drops it, and a ThreadGraceTimer drops its pending action when destroyed.
 * An action may cancel and rearm its own timer, and a cancel from another thread returns only once
 * an action under way has finished.
 */
#include "platform/midi/GraceTimer.h"
#include "platform/midi/ManualGraceTimer.h"
#include "tests/support/Patience.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <optional>
#include <thread>

using namespace platform::midi;
using namespace std::chrono_literals;

namespace {

template <typename T>
bool arrives(const std::future<T>& future) {
    // A wait bounded by the test's patience turns a hung timer into a failed assertion instead of
    // a stuck run.
    return future.wait_for(std::chrono::milliseconds(testsupport::kPatienceMs)) == std::future_status::ready;
}

} // namespace

// Graces of an hour never run out within a test: what they check is that
// the action armed then is dropped, which shows once the timer is gone.
TEST(ThreadGraceTimer, RunsTheLastActionArmedOnceItsGraceHasPassed) {
    int dropped = 0;
    std::promise<void> ran;
    {
        ThreadGraceTimer timer;
        timer.arm(1h, [&] { ++dropped; });
        // This arm replaces the hour-long action, so that action never runs.
        timer.arm(1ms, [&] { ran.set_value(); });
        ASSERT_TRUE(arrives(ran.get_future()));
        // This action is still pending when the timer goes out of scope, so `dropped` staying 0
        // shows destruction drops it.
        timer.arm(1h, [&] { ++dropped; });
    }
    EXPECT_EQ(dropped, 0);
}

TEST(ThreadGraceTimer, ACancelledActionNeverRunsAndTheActionMayCancelAndArmAgain) {
    int cancelled = 0;
    int runs = 0;
    std::promise<void> second;
    {
        ThreadGraceTimer timer;
        timer.arm(1h, [&] { ++cancelled; });
        timer.cancel();
        timer.arm(1ms, [&] {
            ++runs;
            // An action that cancels and rearms its own timer must neither block nor lose the new
            // action.
            timer.cancel();
            timer.arm(1ms, [&] {
                ++runs;
                second.set_value();
            });
        });
        ASSERT_TRUE(arrives(second.get_future()));
    }
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(runs, 2);
}

// What cancels an idle close must be able to count on nothing of it running
// afterwards: a cancel from another thread waits for an action under way.
TEST(GraceTimer, ACancelReturnsOnlyOnceTheActionUnderWayHasFinished) {
    ThreadGraceTimer threadTimer;
    ManualGraceTimer manualTimer;
    // The manual timer's expire() runs on this thread, so the action runs away from the cancelling
    // thread; reset() joins it.
    std::optional<std::jthread> expiring;
    struct Case {
        const char* timer;
        GraceTimer& cancelled;
        std::function<void(GraceTimer::Action)> runOnAnotherThread;
    };
    for (const Case& c : {
             Case{"thread", threadTimer, [&](GraceTimer::Action action) { threadTimer.arm(1ms, std::move(action)); }},
             Case{"manual", manualTimer,
                  [&](GraceTimer::Action action) {
                      manualTimer.arm(1h, std::move(action));
                      expiring.emplace([&] { manualTimer.expire(); });
                  }},
         }) {
        SCOPED_TRACE(c.timer);
        std::promise<void> running;
        std::latch mayFinish(1);
        // Atomic because the action's thread writes it and the cancelling thread reads it.
        std::atomic<bool> finished = false;
        c.runOnAnotherThread([&] {
            running.set_value();
            mayFinish.wait();
            finished = true;
        });
        // The action is now under way and blocked on the latch before any cancel starts.
        const bool ran = arrives(running.get_future());
        std::promise<void> cancelling;
        std::future<bool> cancelled = std::async(std::launch::async, [&] {
            cancelling.set_value();
            c.cancelled.cancel();
            return finished.load();
        });
        const bool cancelCalled = arrives(cancelling.get_future());
        // The latch opens only after cancel has been entered, so cancel meets an action still
        // running. A cancel that returned early would read finished as false.
        mayFinish.count_down();
        ASSERT_TRUE(ran);
        ASSERT_TRUE(cancelCalled);
        ASSERT_TRUE(arrives(cancelled));
        EXPECT_TRUE(cancelled.get()) << "cancel() returned while the action still ran";
        expiring.reset();

        std::promise<void> selfCancelled;
        c.runOnAnotherThread([&] {
            // The action cancels its own timer, and the cancel must not wait for that same action
            // to finish.
            c.cancelled.cancel();
            selfCancelled.set_value();
        });
        EXPECT_TRUE(arrives(selfCancelled.get_future())) << "an action that cancels its own timer goes on";
        expiring.reset();
    }
}
