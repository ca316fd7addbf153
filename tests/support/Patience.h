#pragma once

namespace testsupport {

// How long a test waits for what the program does in its own time (a
// timer's next tick, a message from another thread, a socket's event):
// long enough for a machine many times slower than usual, and used up only
// when the program is broken.
inline constexpr int kPatienceMs = 60'000;

} // namespace testsupport
