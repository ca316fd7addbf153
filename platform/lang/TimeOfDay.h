#pragma once

namespace platform {

// Local time of day in seconds since midnight, with fractions, as a Single.
float secondsSinceMidnight();

} // namespace platform
