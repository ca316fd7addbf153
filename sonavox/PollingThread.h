#pragma once
#include "platform/midi/MidiClock.h"

#include <stop_token>

namespace sonavox {

// Something a worker thread polls: one step per pass, about a millisecond
// apart, until it is done or asked to stop.
class PollingThread {
public:
    virtual ~PollingThread() = default;
    virtual void Step() = 0;
    virtual bool IsDone() = 0;
    virtual void OnThreadEnd() = 0;
};

// The worker's body: Step, sleep 1 ms, until IsDone or a stop request; then
// OnThreadEnd.
void ThreadProc(PollingThread& polled, platform::midi::MidiClock& clock, std::stop_token stop);

} // namespace sonavox
