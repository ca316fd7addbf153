#pragma once
#include "platform/midi/MidiClock.h"

#include <cstdint>
#include <stop_token>

namespace sonavox {

// Something a worker thread polls: one step per pass, a millisecond or more
// apart, until it is done or asked to stop.
class PollingThread {
public:
    virtual ~PollingThread() = default;
    virtual void Step() = 0;
    virtual bool IsDone() = 0;
    virtual void OnThreadEnd() = 0;
    // How long the worker may sleep after a step: at least 1 ms.
    virtual uint32_t MsUntilNextStep() { return 1; }
};

// The worker's body: Step, sleep MsUntilNextStep, until IsDone or a stop
// request; then OnThreadEnd.
void ThreadProc(PollingThread& polled, platform::midi::MidiClock& clock, std::stop_token stop);

} // namespace sonavox
