#pragma once
#include "platform/midi/MidiDevices.h"

#include <string>
#include <vector>

// The ALSA sequencer as MIDI output: the devices are the writable ports of
// the other sequencer clients (a software synthesizer, a hardware port).
// Without a sequencer (no /dev/snd/seq) the list is empty and opening
// fails quietly.
namespace platform::midi {

class AlsaMidiDevices final : public MidiDevices {
public:
    int count() override;
    std::string name(int index) override;
    std::unique_ptr<MidiPort> open(int index) override;
    MidiClock& clock() override;

    struct Destination {
        int client = 0;
        int port = 0;
        std::string name;
        bool synthesizer = false; // a port that makes sound itself
        bool hardware = false; // a port of a MIDI interface, to an instrument
        // Music sent here is heard: a synthesizer, or the instrument on the
        // other end of a MIDI cable. The pass-through port is neither.
        bool sounds() const { return synthesizer || hardware; }
    };
    // The writable ports as the sequencer lists them now.
    static std::vector<Destination> destinations();
    // Of those, the ports that sound, in the same order.
    static std::vector<Destination> soundingDestinations();
    // A connection to one port; nullptr when the sequencer refuses it.
    static std::unique_ptr<MidiPort> openDestination(const Destination& to);
    // The port the default device number opens.
    static int defaultIndex(const std::vector<Destination>& list);
};

} // namespace platform::midi
