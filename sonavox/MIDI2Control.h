#pragma once
#include "platform/com/DispatchObject.h"
#include "platform/com/WindowedControl.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/MIDI2.h"
#include "sonavox/MIDI2Window.h"

#include <QPointer>

// "MIDI2 Class": the MIDI output control as a component object, callable
// through IMIDI2 or by name and DISPID. The playing itself is MIDI2's.
//
// Its window, found through IWindowedControl, is made on the first request
// only: the players and the tests that never place the control on a form
// need no GUI application. It goes with the control; when its host destroys
// it first, the next request makes a new one.
namespace sonavox {

class MIDI2Control final : public com::DispatchObject<MIDI2Control, IMIDI2, com::IWindowedControl> {
public:
    static const com::DispatchTable& dispatchTable();

    com::HRESULT OutCount(int32_t* result) override;
    com::HRESULT OutName(int32_t Nr, com::BSTR* result) override;
    com::HRESULT Start(int32_t timestamp, int32_t tempo) override;
    com::HRESULT End() override;
    com::HRESULT TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity) override;
    com::HRESULT TimedOutClear() override;
    com::HRESULT get_OutSelected(int32_t* result) override;
    com::HRESULT put_OutSelected(int32_t number) override;
    com::HRESULT TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) override;
    com::HRESULT TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr) override;
    com::HRESULT get_PlayingTimeStamp(int32_t* result) override;
    com::HRESULT put_PlayingTimeStamp(int32_t position) override;
    com::HRESULT get_IsPlaying(int32_t* result) override;

    com::HRESULT GetControlWindow(int32_t* handle) override;

protected:
    ~MIDI2Control() override;

private:
    static com::HRESULT answer(int32_t* result, int32_t value);

    MIDI2 midi_;
    QPointer<MIDI2Window> window_;
};

} // namespace sonavox
