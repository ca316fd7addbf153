#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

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

// DISPIDs of IMIDI2.
enum MIDI2Dispid : com::DISPID {
    DispidOutCount = 1,
    DispidOutName = 2,
    DispidStart = 3,
    DispidEnd = 4,
    DispidTimedOutAddNote = 5,
    DispidTimedOutClear = 6,
    DispidOutSelected = 7,
    DispidTimedOutRemoveNote = 8,
    DispidTimedOutProgramChange = 9,
    DispidPlayingTimeStamp = 10,
    DispidIsPlaying = 11,
};

// "IMIDI2 Interface". The order of the members is the binary contract
// (a property's getter before its setter); every member answers S_OK.
class IMIDI2 : public com::IDispatch {
public:
    virtual com::HRESULT OutCount(int32_t* result) = 0;
    virtual com::HRESULT OutName(int32_t Nr, com::BSTR* result) = 0;
    virtual com::HRESULT Start(int32_t timestamp, int32_t tempo) = 0;
    virtual com::HRESULT End() = 0;
    virtual com::HRESULT TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity) = 0;
    virtual com::HRESULT TimedOutClear() = 0;
    virtual com::HRESULT get_OutSelected(int32_t* result) = 0;
    virtual com::HRESULT put_OutSelected(int32_t number) = 0;
    virtual com::HRESULT TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) = 0;
    virtual com::HRESULT TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr) = 0;
    virtual com::HRESULT get_PlayingTimeStamp(int32_t* result) = 0;
    virtual com::HRESULT put_PlayingTimeStamp(int32_t position) = 0;
    virtual com::HRESULT get_IsPlaying(int32_t* result) = 0;

protected:
    ~IMIDI2() = default;
};

} // namespace sonavox

VELMORA_DECLARE_IID(sonavox::IMIDI2, sonavox::IID_IMIDI2)
