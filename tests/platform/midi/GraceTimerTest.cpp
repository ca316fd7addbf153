#include "platform/midi/GraceTimer.h"

#include <gtest/gtest.h>

#include <future>

using namespace platform::midi;
using namespace std::chrono_literals;

// Graces of an hour never run out within a test: what they check is that
// the action armed then is dropped, which shows once the timer is gone.
TEST(ThreadGraceTimer, RunsTheLastActionArmedOnceItsGraceHasPassed) {
    int dropped = 0;
    std::promise<void> ran;
    {
        ThreadGraceTimer timer;
        timer.arm(1h, [&] { ++dropped; });
        timer.arm(1ms, [&] { ran.set_value(); });
        ran.get_future().wait();
        timer.arm(1h, [&] { ++dropped; });
    }
    EXPECT_EQ(dropped, 0);
}

TEST(ThreadGraceTimer, ACancelledActionNeverRunsAndTheActionMayArmAgain) {
    int cancelled = 0;
    int runs = 0;
    std::promise<void> second;
    {
        ThreadGraceTimer timer;
        timer.arm(1h, [&] { ++cancelled; });
        timer.cancel();
        timer.arm(1ms, [&] {
            ++runs;
            timer.arm(1ms, [&] {
                ++runs;
                second.set_value();
            });
        });
        second.get_future().wait();
    }
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(runs, 2);
}
