/*
 * Runs a polled object's loop on the worker thread.
 */
#include "sonavox/PollingThread.h"

namespace sonavox {

void ThreadProc(PollingThread& polled, platform::midi::MidiClock& clock, std::stop_token stop) {
    // Because this is a do-while, one Step runs even when a stop is already requested or IsDone
    // already holds.
    do {
        polled.Step();
        clock.sleepMs(polled.MsUntilNextStep(), stop);
    } while (!stop.stop_requested() && !polled.IsDone());
    polled.OnThreadEnd();
}

} // namespace sonavox
