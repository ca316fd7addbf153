#include "platform/midi/GraceTimer.h"
#include "tests/support/Patience.h"

#include <gtest/gtest.h>

#include <future>

using namespace platform::midi;
using namespace std::chrono_literals;

namespace {

template <typename T>
bool arrives(const std::future<T>& future) {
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
        timer.arm(1ms, [&] { ran.set_value(); });
        ASSERT_TRUE(arrives(ran.get_future()));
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
        ASSERT_TRUE(arrives(second.get_future()));
    }
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(runs, 2);
}
