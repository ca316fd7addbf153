#pragma once
#include "platform/midi/MidiClock.h"

#include <cstdint>
#include <memory>
#include <string>

// The MIDI output devices of the system: how many there are, their names,
// and opening one to send short messages to it.
namespace platform::midi {

inline constexpr int kDefaultDevice = -1;
inline constexpr std::size_t kMaxDeviceNameLength = 31;

// Why opening a device gave nothing, as far as the devices can tell; what a
// player tells the user when its music cannot sound.
enum class MidiOutputProblem {
    None,
    NoDevice, // the device asked for is not there, and nothing stands in
    NoSoundFont, // the software synthesizer found no General MIDI sound font
    NoAudioOutput, // the software synthesizer could open no audio output
    NoSynthesizer, // the software synthesizer could not be made
};

// One open output device; destroying it closes the device.
class MidiPort {
public:
    virtual ~MidiPort() = default;
    // Sends one packed short message at once.
    virtual void send(uint32_t message) = 0;
    // Whether what is sent now is heard now. A device whose output is still
    // starting (the software synthesizer's audio stream on a slow sound
    // server) keeps what it gets and sounds it all at once when it starts,
    // so a player starts its clock only when this holds.
    virtual bool outputRunning() { return true; }
    // The player has played its piece to the end and sends nothing more
    // until it stops: a device may let its output rest once what still
    // sounds has died away. Closing the port cuts the notes as ever.
    virtual void rest() {}
};

class MidiDevices {
public:
    virtual ~MidiDevices() = default;
    virtual int count() = 0;
    // The name of device index (0-based), at most 31 bytes; empty for an
    // index that names no device.
    virtual std::string name(int index) = 0;
    // Opens device index, or the default device for kDefaultDevice; nullptr
    // when it cannot be opened.
    virtual std::unique_ptr<MidiPort> open(int index) = 0;
    // After an open that gave nullptr: what was missing.
    virtual MidiOutputProblem openProblem() { return MidiOutputProblem::NoDevice; }
    // The clock that paces playback on these devices.
    virtual MidiClock& clock() = 0;
};

// The devices in force: the system's (SystemMidiDevices) unless others are
// installed.
MidiDevices& midiDevices();
// Installs devices (not owned); nullptr restores the system's.
void setMidiDevices(MidiDevices* devices);

// Cuts a name to at most 31 bytes without splitting a UTF-8 character.
std::string truncateDeviceName(const std::string& name);

} // namespace platform::midi
