#pragma once
#include "platform/midi/MidiDevices.h"
#include "sonavox/PollingThread.h"
#include "sonavox/SoundingNotes.h"
#include "sonavox/TimedEventQueue.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sonavox {

// The MIDI output control: lists the output devices, queues time-stamped
// note-on, note-off and program-change messages, and plays the queue on the
// selected device from a worker thread at a tempo while the host reads the
// playing position. Members are called from the host's thread; the worker
// shares only the position, the worker flag (under the lock) and the queue
// (under the queue's own lock).
class MIDI2 : private PollingThread {
public:
    explicit MIDI2(platform::midi::MidiDevices& devices = platform::midi::midiDevices());
    ~MIDI2() override;
    MIDI2(const MIDI2&) = delete;
    MIDI2& operator=(const MIDI2&) = delete;

    int32_t OutCount();
    // The name of device Nr (1-based); empty when there is no such device.
    std::string OutName(int32_t Nr);

    // Ends any playback, opens device OutSelected - 1 (a device that cannot
    // be opened plays silently) and starts playing from timestamp, on the
    // clock that starts when the device's output plays.
    void Start(int32_t timestamp, int32_t tempo);
    // Stops and joins the worker, switches off the notes still sounding,
    // closes the device and sets the position to 0. Nothing is sent after
    // it returns.
    void End();

    // Queue a note-on, note-off or program change. Answer false, queueing
    // nothing, for a channel outside 1 to 16, a data byte outside 0 to 127 or
    // a full queue: packing such values would make a different message.
    bool TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity);
    bool TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr);
    bool TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr);
    void TimedOutClear();

    int32_t OutSelected() const { return outSelected_; }
    void OutSelected(int32_t number) { outSelected_ = number; }

    int32_t PlayingTimeStamp() const;
    void PlayingTimeStamp(int32_t position);
    int32_t IsPlaying() const;

    // What kept the device of the last Start from opening; None when it
    // opened (or before any Start).
    platform::midi::MidiOutputProblem OutputProblem() const { return outputProblem_; }

private:
    void Step() override;
    bool IsDone() override;
    void OnThreadEnd() override;
    uint32_t MsUntilNextStep() override;

    bool waitForOutput(std::stop_token stop);
    bool queue(int32_t timestamp, int32_t Channel, uint8_t kind, int32_t data1, int32_t data2);
    void send(uint32_t message);
    void stopWorker();
    void switchOffSoundingNotes();

    platform::midi::MidiDevices& devices_;
    platform::midi::MidiClock& clock_;
    int32_t outSelected_ = 1;
    std::unique_ptr<platform::midi::MidiPort> port_;
    platform::midi::MidiOutputProblem outputProblem_ = platform::midi::MidiOutputProblem::None;
    TimedEventQueue queue_;

    // Written by Start before the worker exists, read by the worker only.
    int32_t tempo_ = 0;
    // The worker's own: when the piece's clock started.
    uint32_t startMs_ = 0;
    // The last step's elapsed time and position, for the worker only.
    uint32_t stepElapsedMs_ = 0;
    int32_t stepPosition_ = 0;
    std::vector<uint32_t> due_;
    SoundingNotes sounding_;

    mutable std::mutex lock_;
    int32_t position_ = 0; // guarded by lock_
    bool workerHeld_ = false; // guarded by lock_
    std::jthread worker_;
};

} // namespace sonavox
