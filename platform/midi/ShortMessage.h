#pragma once
#include <cstdint>

// A short MIDI message packed into 32 bits: status byte in bits 0-7, first
// data byte in bits 8-15, second data byte in bits 16-23.
namespace platform::midi {

inline constexpr uint32_t packShortMessage(uint8_t status, uint8_t data1, uint8_t data2 = 0) {
    return uint32_t{status} | uint32_t{data1} << 8 | uint32_t{data2} << 16;
}

inline constexpr uint8_t statusOf(uint32_t message) { return message & 0xFF; }
inline constexpr uint8_t data1Of(uint32_t message) { return (message >> 8) & 0xFF; }
inline constexpr uint8_t data2Of(uint32_t message) { return (message >> 16) & 0xFF; }

// Channel-voice status kinds (the status byte's upper nibble).
enum StatusKind : uint8_t {
    NoteOff = 0x80,
    NoteOn = 0x90,
    KeyPressure = 0xA0,
    ControlChange = 0xB0,
    ProgramChange = 0xC0,
    ChannelPressure = 0xD0,
    PitchBend = 0xE0,
};

inline constexpr uint8_t kindOf(uint32_t message) { return statusOf(message) & 0xF0; }
// The channel as MIDI numbers it on the wire, 0 to 15.
inline constexpr uint8_t wireChannelOf(uint32_t message) { return statusOf(message) & 0x0F; }

} // namespace platform::midi
