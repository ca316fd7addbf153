#include "sonavox/MIDI2.h"

#include "platform/midi/ShortMessage.h"
#include "sonavox/PlaybackPosition.h"

namespace sonavox {

using namespace platform::midi;

namespace {

bool isChannel(int32_t channel) { return channel >= 1 && channel <= 16; }
bool isDataByte(int32_t value) { return value >= 0 && value <= 127; }

// Device numbers are 1-based for the host and 0-based below; 0 becomes the
// default device (-1). The subtraction is widened so no number overflows.
int deviceIndex(int32_t number) {
    int64_t index = int64_t{number} - 1;
    return index < kDefaultDevice ? -2 : static_cast<int>(index);
}

} // namespace

MIDI2::MIDI2(MidiDevices& devices) : devices_(devices), clock_(devices.clock()) {
    due_.reserve(TimedEventQueue::kCapacity);
}

MIDI2::~MIDI2() { End(); }

int32_t MIDI2::OutCount() { return devices_.count(); }

std::string MIDI2::OutName(int32_t Nr) {
    int index = deviceIndex(Nr);
    return index < 0 ? std::string() : devices_.name(index);
}

void MIDI2::Start(int32_t timestamp, int32_t tempo) {
    End();
    port_ = devices_.open(deviceIndex(outSelected_));
    outputProblem_ = port_ ? MidiOutputProblem::None : devices_.openProblem();
    {
        std::lock_guard guard(lock_);
        position_ = timestamp;
        workerHeld_ = true;
    }
    tempo_ = tempo;
    worker_ = std::jthread([this](std::stop_token stop) {
        if (!waitForOutput(stop)) {
            OnThreadEnd();
            return;
        }
        startMs_ = clock_.nowMs();
        ThreadProc(*this, clock_, stop);
    });
}

// A device whose output is still starting keeps what it is sent and sounds
// it all at once when it starts, so the piece's clock starts only when the
// output plays: the first note sounds first and the others keep their
// distance. Meanwhile the position stays where the piece starts. The wait
// is on the devices' clock and ends at a stop request.
bool MIDI2::waitForOutput(std::stop_token stop) {
    while (port_ && !port_->outputRunning()) {
        if (stop.stop_requested()) return false;
        clock_.sleepMs(1, stop);
    }
    return !stop.stop_requested();
}

// The worker goes first: it may be sending, and the device must stay open
// until it is gone. Only then may this thread use the device itself.
void MIDI2::End() {
    if (!port_ && !worker_.joinable()) return;
    stopWorker();
    switchOffSoundingNotes();
    port_.reset();
    std::lock_guard guard(lock_);
    workerHeld_ = false;
    position_ = 0;
}

void MIDI2::stopWorker() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

void MIDI2::switchOffSoundingNotes() {
    if (port_) {
        for (uint32_t off : sounding_.noteOffs()) port_->send(off);
    }
    sounding_.clear();
}

bool MIDI2::queue(int32_t timestamp, int32_t Channel, uint8_t kind, int32_t data1, int32_t data2) {
    if (!isChannel(Channel) || !isDataByte(data1) || !isDataByte(data2)) return false;
    uint8_t status = static_cast<uint8_t>(kind | (Channel - 1));
    return queue_.add(timestamp, packShortMessage(status, static_cast<uint8_t>(data1), static_cast<uint8_t>(data2)));
}

bool MIDI2::TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity) {
    return queue(timestamp, Channel, NoteOn, notenr, velocity);
}

bool MIDI2::TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) {
    return queue(timestamp, Channel, NoteOff, notenr, 0);
}

bool MIDI2::TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr) {
    return queue(timestamp, Channel, ProgramChange, InstrumentNr, 0);
}

void MIDI2::TimedOutClear() { queue_.clear(); }

int32_t MIDI2::PlayingTimeStamp() const {
    std::lock_guard guard(lock_);
    return position_;
}

void MIDI2::PlayingTimeStamp(int32_t position) {
    std::lock_guard guard(lock_);
    position_ = position;
}

int32_t MIDI2::IsPlaying() const {
    std::lock_guard guard(lock_);
    return workerHeld_ ? 1 : 0;
}

void MIDI2::Step() {
    uint32_t elapsed = clock_.nowMs() - startMs_;
    int32_t next = playbackPosition(elapsed, tempo_);
    stepElapsedMs_ = elapsed;
    stepPosition_ = next;
    int32_t previous;
    {
        std::lock_guard guard(lock_);
        previous = position_;
        position_ = next;
    }
    queue_.collectDue(previous, next, due_);
    for (uint32_t message : due_) send(message);
}

void MIDI2::send(uint32_t message) {
    if (!port_) return;
    port_->send(message);
    sounding_.noteSent(message);
}

bool MIDI2::IsDone() { return !queue_.anyAtOrAfter(PlayingTimeStamp()); }

// The worker sleeps until the millisecond the next message falls due, so it
// goes out at the same millisecond as with a step every millisecond, but no
// longer than kMaxSleepMs: the host follows the position as it advances,
// and a stop request cuts any sleep short anyway. With nothing left to play
// the worker steps again after 1 ms, finds itself done and ends.
uint32_t MIDI2::MsUntilNextStep() {
    constexpr uint32_t kMaxSleepMs = 10;
    const std::optional<int32_t> next = queue_.firstAtOrAfter(stepPosition_);
    if (!next) return 1;
    for (uint32_t ms = 1; ms < kMaxSleepMs; ++ms) {
        if (playbackPosition(stepElapsedMs_ + ms, tempo_) > *next) return ms;
    }
    return kMaxSleepMs;
}

// A piece played to its end lets the device rest (the synthesizer's stream
// may close once the last notes have died away), before the host can see
// that it no longer plays. The port stays open until End.
void MIDI2::OnThreadEnd() {
    if (port_ && IsDone()) port_->rest();
    std::lock_guard guard(lock_);
    workerHeld_ = false;
}

} // namespace sonavox
