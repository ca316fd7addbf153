#pragma once
#include "platform/com/Unknown.h"

#include <cstdint>

// Beside IMIDI2, whose members report nothing: why the last Start of a MIDI
// output control found no device to play on, so that a host can tell the
// user why the music is silent.
namespace sonavox {

inline constexpr com::IID IID_IMidiOutputState = {
    0xCDF02741, 0x5C5B, 0x4A6C, {0x89, 0x45, 0x7A, 0xF4, 0x56, 0xF9, 0x48, 0x55}};

// The answers of GetOutputProblem.
enum MidiOutputProblemCode : int32_t {
    OutputOpened = 0, // the device opened (or nothing was started yet)
    OutputNoDevice = 1, // no MIDI output device is there
    OutputNoSoundFont = 2, // the software synthesizer found no sound font
    OutputNoAudio = 3, // the software synthesizer found no audio output
    OutputNoSynthesizer = 4, // the software synthesizer could not be made
};

class IMidiOutputState : public com::IUnknown {
public:
    virtual com::HRESULT GetOutputProblem(int32_t* problem) = 0;

protected:
    ~IMidiOutputState() = default;
};

} // namespace sonavox

VELMORA_DECLARE_IID(sonavox::IMidiOutputState, sonavox::IID_IMidiOutputState)
