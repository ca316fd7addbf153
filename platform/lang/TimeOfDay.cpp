/*
 * Reads the wall clock and reports local time of day in seconds. Near the end of the day, a float
 * resolves only about 0.008 seconds.
 */
#include "platform/lang/TimeOfDay.h"

#include <ctime>
#include <sys/time.h>

namespace platform {

float secondsSinceMidnight() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(now.tv_usec) / 1e6;
    return static_cast<float>(sinceMidnight);
}

} // namespace platform
