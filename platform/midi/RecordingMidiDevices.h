#pragma once
#include "platform/midi/ManualMidiClock.h"
#include "platform/midi/MidiDevices.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

// Named stand-in devices that record every open, close and message, each
// message with the millisecond of the backend's clock it went out at. The
// clock is a ManualMidiClock of its own unless another is given (a benchmark
// passes the system clock).
namespace platform::midi {

class RecordingMidiDevices final : public MidiDevices {
public:
    struct Sent {
        uint32_t ms = 0;
        uint32_t message = 0;
        int device = 0;
        // The real moment of the send, for measuring lateness on a real clock.
        std::chrono::steady_clock::time_point at;
    };

    explicit RecordingMidiDevices(std::vector<std::string> names);
    RecordingMidiDevices(std::vector<std::string> names, MidiClock& clock);

    int count() override;
    std::string name(int index) override;
    std::unique_ptr<MidiPort> open(int index) override;
    MidiClock& clock() override { return *clock_; }

    // The manual clock, when the backend runs on its own.
    ManualMidiClock& manualClock() { return ownClock_; }

    // Opens fail from now on, the devices answering why as given.
    void setOpenFails(bool fails, MidiOutputProblem why = MidiOutputProblem::NoDevice);
    MidiOutputProblem openProblem() override;
    std::vector<Sent> sent() const;
    std::vector<int> opened() const; // device index asked for, per open
    int openPorts() const;
    int closeCount() const;
    // How often a port was told to rest (its piece played to the end).
    int restCount() const;
    void clearRecords();

private:
    class Port;
    void record(int device, uint32_t message);
    void recordClose();
    void recordRest();

    std::vector<std::string> names_;
    ManualMidiClock ownClock_;
    MidiClock* clock_;
    mutable std::mutex mutex_;
    bool openFails_ = false;
    MidiOutputProblem why_ = MidiOutputProblem::NoDevice;
    std::vector<Sent> sent_;
    std::vector<int> opened_;
    int openPorts_ = 0;
    int closes_ = 0;
    int rests_ = 0;
};

} // namespace platform::midi
