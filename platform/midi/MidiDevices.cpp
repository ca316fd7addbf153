/*
 * Answers the devices in force, which are the installed ones if any or else one system set made on
 * first use, and cuts device names to the length limit without splitting a UTF-8 character.
 */
#include "platform/midi/MidiDevices.h"

#include "platform/midi/SystemMidiDevices.h"

#include <atomic>

namespace platform::midi {

namespace {

std::atomic<MidiDevices*> g_installed{nullptr};

SystemMidiDevices& systemDevices() {
    static SystemMidiDevices devices;
    return devices;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

MidiDevices& midiDevices() {
    MidiDevices* installed = g_installed.load();
    return installed ? *installed : systemDevices();
}

void setMidiDevices(MidiDevices* devices) { g_installed.store(devices); }

std::string truncateDeviceName(const std::string& name) {
    if (name.size() <= kMaxDeviceNameLength) return name;
    // Backs off while the byte at cut is a continuation byte, so the cut lands on a lead byte.
    // With 30 ASCII bytes and then a two-byte character, cut goes from 31 to 30 and the whole
    // character is dropped.
    std::size_t cut = kMaxDeviceNameLength;
    while (cut > 0 && isContinuationByte(name[cut])) --cut;
    return name.substr(0, cut);
}

} // namespace platform::midi
