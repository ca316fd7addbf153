/*
 * Lists and opens this machine's outputs. The enumeration is asked afresh on every call, so count,
 * name and open each see the ports as they are now, with the synthesizer at the index just after
 * them.
 */
#include "platform/midi/SystemMidiDevices.h"

namespace platform::midi {

SystemMidiDevices::SystemMidiDevices()
    : SystemMidiDevices(&AlsaMidiDevices::soundingDestinations, &AlsaMidiDevices::openDestination,
                        processSynthesizer()) {}

SystemMidiDevices::SystemMidiDevices(Enumeration sounding, Opener openPort, FluidSynthesizer& synthesizer,
                                     MidiClock& clock)
    : sounding_(std::move(sounding)), openPort_(std::move(openPort)), synthesizer_(synthesizer), clock_(clock) {}

int SystemMidiDevices::count() { return static_cast<int>(sounding_().size()) + 1; }

std::string SystemMidiDevices::name(int index) {
    const auto ports = sounding_();
    const int synthesizerIndex = static_cast<int>(ports.size());
    if (index < 0 || index > synthesizerIndex) return {};
    if (index == synthesizerIndex) return truncateDeviceName(FluidSynthesizer::kDeviceName);
    return ports[static_cast<std::size_t>(index)].name;
}

std::unique_ptr<MidiPort> SystemMidiDevices::open(int index) {
    const auto ports = sounding_();
    // An index out of range becomes 0. With two sounding ports, open(5) tries port 0, and with
    // none it reaches the synthesizer.
    if (index < 0 || index >= static_cast<int>(ports.size()) + 1) index = 0;
    if (index < static_cast<int>(ports.size())) {
        // If the opener gives nullptr, control falls through to the synthesizer. problem_ then
        // records None, or the synthesizer's problem when that fails too.
        if (auto port = openPort_(ports[static_cast<std::size_t>(index)])) {
            problem_ = MidiOutputProblem::None;
            return port;
        }
    }
    auto port = synthesizer_.open();
    problem_ = port ? MidiOutputProblem::None : synthesizer_.problem();
    return port;
}

MidiClock& SystemMidiDevices::clock() { return clock_; }

} // namespace platform::midi
