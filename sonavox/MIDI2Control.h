#pragma once
#include "platform/com/DispatchObject.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/MIDI2.h"

// "MIDI2 Class": the MIDI output control as a component object, callable
// through IMIDI2 or by name and DISPID. The playing itself is MIDI2's.
namespace sonavox {

class MIDI2Control final : public com::DispatchObject<MIDI2Control, IMIDI2> {
public:
    static const com::DispatchTable& dispatchTable();

    com::HRESULT OutCount(int32_t* result) override;
    com::HRESULT OutName(int32_t Nr, com::BSTR* result) override;
    com::HRESULT Start(int32_t timestamp, int32_t tempo) override;
    com::HRESULT End() override;
    com::HRESULT TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr,
                                 int32_t velocity) override;
    com::HRESULT TimedOutClear() override;
    com::HRESULT get_OutSelected(int32_t* result) override;
    com::HRESULT put_OutSelected(int32_t number) override;
    com::HRESULT TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) override;
    com::HRESULT TimedOutProgramChange(int32_t timestamp, int32_t Channel,
                                       int32_t InstrumentNr) override;
    com::HRESULT get_PlayingTimeStamp(int32_t* result) override;
    com::HRESULT put_PlayingTimeStamp(int32_t position) override;
    com::HRESULT get_IsPlaying(int32_t* result) override;

private:
    static com::HRESULT answer(int32_t* result, int32_t value);

    MIDI2 midi_;
};

} // namespace sonavox
