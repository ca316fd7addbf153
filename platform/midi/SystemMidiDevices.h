#pragma once
#include "platform/midi/AlsaMidiDevices.h"
#include "platform/midi/FluidSynthesizer.h"

#include <atomic>
#include <functional>
#include <vector>

// The MIDI outputs of this machine as a player sees them: the sequencer
// ports that sound, then the built-in software synthesizer, which is always
// there. Device 0 is the default, so the default is the first port that
// sounds, else the synthesizer; a device number that is no longer in the
// list (a port since unplugged) plays on the default too. A port that will
// not open gives way to the synthesizer, so a player is only silent when the
// synthesizer cannot sound either.
namespace platform::midi {

class SystemMidiDevices final : public MidiDevices {
public:
    using Destination = AlsaMidiDevices::Destination;
    using Enumeration = std::function<std::vector<Destination>()>;
    using Opener = std::function<std::unique_ptr<MidiPort>(const Destination&)>;

    // The ALSA sequencer and the process's synthesizer.
    SystemMidiDevices();
    // Another enumeration of the sounding ports, another way to open one,
    // another synthesizer, and another clock to pace playback on.
    SystemMidiDevices(Enumeration sounding, Opener openPort, FluidSynthesizer& synthesizer,
                      MidiClock& clock = systemMidiClock());

    int count() override;
    std::string name(int index) override;
    std::unique_ptr<MidiPort> open(int index) override;
    MidiOutputProblem openProblem() override { return problem_.load(); }
    MidiClock& clock() override;

private:
    Enumeration sounding_;
    Opener openPort_;
    FluidSynthesizer& synthesizer_;
    MidiClock& clock_;
    std::atomic<MidiOutputProblem> problem_{MidiOutputProblem::None};
};

} // namespace platform::midi
