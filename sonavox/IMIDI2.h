#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/DualInterface.h"
#include "platform/com/Guid.h"

#include <cstdint>

// The public interface of the MIDI output control in the Sonavox library
// (type library SONAVOXLib 1.0, "Sonavox 1.0 Type Library"). Hosts create
// it by ProgID and call it through this dual interface or by name.
namespace sonavox {

inline constexpr com::GUID LIBID_SONAVOXLib = {
    0x8FC1D308, 0x94AF, 0x4207, {0x99, 0xC6, 0x9F, 0x85, 0xA5, 0x69, 0x6B, 0x43}};
inline constexpr com::CLSID CLSID_MIDI2 = {
    0x0B714C4B, 0x264A, 0x4F0C, {0xA7, 0x9B, 0xE8, 0x23, 0xB7, 0xC7, 0x88, 0xA1}};
inline constexpr com::IID IID_IMIDI2 = {0xD940B253, 0xD4A8, 0x4988, {0x89, 0x62, 0x1E, 0x90, 0x6D, 0x74, 0x0B, 0x5D}};

inline constexpr const char* kMIDI2ProgId = "MIDI2.MIDI2.1";
inline constexpr const char* kMIDI2VersionIndependentProgId = "MIDI2.MIDI2";

// How many timed messages (notes on and off, program changes) the control's
// queue holds until TimedOutClear; a TimedOut call beyond it is dropped
// (still answering S_OK), so a host queues no more than this.
inline constexpr int32_t kTimedOutCapacity = 9999;

// "IMIDI2 Interface", in vtable order (a property's getter before its
// setter). Every member answers S_OK.
#define IMIDI2_MEMBERS(X)                                                                                              \
    X(HR_METHOD, 1, OutCount, (int32_t * result))                                                                      \
    X(HR_METHOD, 2, OutName, (int32_t Nr, com::BSTR * result))                                                         \
    X(HR_METHOD, 3, Start, (int32_t timestamp, int32_t tempo))                                                         \
    X(HR_METHOD, 4, End, ())                                                                                           \
    X(HR_METHOD, 5, TimedOutAddNote, (int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity))           \
    X(HR_METHOD, 6, TimedOutClear, ())                                                                                 \
    X(HR_PROPERTY, 7, OutSelected, int32_t)                                                                            \
    X(HR_METHOD, 8, TimedOutRemoveNote, (int32_t timestamp, int32_t Channel, int32_t notenr))                          \
    X(HR_METHOD, 9, TimedOutProgramChange, (int32_t timestamp, int32_t Channel, int32_t InstrumentNr))                 \
    X(HR_PROPERTY, 10, PlayingTimeStamp, int32_t)                                                                      \
    X(HR_GETTER, 11, IsPlaying, int32_t)

class IMIDI2 : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IMIDI2_MEMBERS)

protected:
    ~IMIDI2() = default;
};

} // namespace sonavox

VELMORA_DECLARE_IID(sonavox::IMIDI2, sonavox::IID_IMIDI2)
