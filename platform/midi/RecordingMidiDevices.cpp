/*
 * Records what tests do with named devices. Each open appends the index asked for. A good open
 * counts a port and hands out a Port that reports its sends, its rests and its own destruction
 * back to the owner. One mutex guards every list and counter, so a test can read them while a
 * worker plays.
 */
#include "platform/midi/RecordingMidiDevices.h"

namespace platform::midi {

// Keeps a reference to its owner, so the RecordingMidiDevices must outlive every port it opened.
// Destroying a port is what counts as a close.
class RecordingMidiDevices::Port final : public MidiPort {
public:
    Port(RecordingMidiDevices& owner, int device) : owner_(owner), device_(device) {}
    ~Port() override { owner_.recordClose(); }
    void send(uint32_t message) override { owner_.record(device_, message); }
    void rest() override { owner_.recordRest(); }

private:
    RecordingMidiDevices& owner_;
    int device_;
};

RecordingMidiDevices::RecordingMidiDevices(std::vector<std::string> names)
    : names_(std::move(names)), clock_(&ownClock_) {
    // Room for 4096 messages up front, so pushes up to that count do not reallocate.
    sent_.reserve(4096);
}

RecordingMidiDevices::RecordingMidiDevices(std::vector<std::string> names, MidiClock& clock)
    : names_(std::move(names)), clock_(&clock) {
    sent_.reserve(4096);
}

int RecordingMidiDevices::count() { return static_cast<int>(names_.size()); }

std::string RecordingMidiDevices::name(int index) {
    if (index < 0 || index >= count()) return {};
    return truncateDeviceName(names_[static_cast<std::size_t>(index)]);
}

std::unique_ptr<MidiPort> RecordingMidiDevices::open(int index) {
    std::lock_guard lock(mutex_);
    opened_.push_back(index);
    // kDefaultDevice sends as device 0. A failing mode or an index outside the names gives nullptr
    // and leaves openPorts_ alone, but the request is still in opened_. With names {"A"}, open(-1)
    // records -1 and sends as device 0, while open(1) records 1 and gives nullptr.
    int device = index == kDefaultDevice ? 0 : index;
    if (openFails_ || device < 0 || device >= static_cast<int>(names_.size())) return nullptr;
    ++openPorts_;
    return std::make_unique<Port>(*this, device);
}

// The clock is read before taking the lock: a slow reader must not delay
// the moment the message is stamped with.
void RecordingMidiDevices::record(int device, uint32_t message) {
    auto at = std::chrono::steady_clock::now();
    uint32_t ms = clock_->nowMs();
    std::lock_guard lock(mutex_);
    sent_.push_back({ms, message, device, at});
}

void RecordingMidiDevices::recordClose() {
    std::lock_guard lock(mutex_);
    // openPorts_ counts the ports still alive, and closes_ counts every port destroyed.
    --openPorts_;
    ++closes_;
}

void RecordingMidiDevices::setOpenFails(bool fails, MidiOutputProblem why) {
    std::lock_guard lock(mutex_);
    openFails_ = fails;
    why_ = why;
}

MidiOutputProblem RecordingMidiDevices::openProblem() {
    std::lock_guard lock(mutex_);
    // When opens are not made to fail, a nullptr came from an index outside the names, which
    // reports NoDevice.
    return openFails_ ? why_ : MidiOutputProblem::NoDevice;
}

std::vector<RecordingMidiDevices::Sent> RecordingMidiDevices::sent() const {
    std::lock_guard lock(mutex_);
    // Copied under the lock: the caller gets a snapshot that later sends do not change.
    return sent_;
}

std::vector<int> RecordingMidiDevices::opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

int RecordingMidiDevices::openPorts() const {
    std::lock_guard lock(mutex_);
    return openPorts_;
}

void RecordingMidiDevices::recordRest() {
    std::lock_guard lock(mutex_);
    ++rests_;
}

int RecordingMidiDevices::restCount() const {
    std::lock_guard lock(mutex_);
    return rests_;
}

int RecordingMidiDevices::closeCount() const {
    std::lock_guard lock(mutex_);
    return closes_;
}

void RecordingMidiDevices::clearRecords() {
    std::lock_guard lock(mutex_);
    // openPorts_ is kept, so ports still open stay counted and their later closes still bring it
    // down.
    sent_.clear();
    opened_.clear();
    closes_ = 0;
    rests_ = 0;
}

} // namespace platform::midi
