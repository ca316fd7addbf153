#pragma once
#include "platform/com/DispatchObject.h"
#include "platform/com/WindowedControl.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/IMidiOutputState.h"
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

class MIDI2Control final : public com::DispatchObject<MIDI2Control, IMIDI2, com::IWindowedControl, IMidiOutputState> {
public:
    VELMORA_DUAL_OVERRIDES(IMIDI2_MEMBERS)

    com::HRESULT GetControlWindow(int32_t* handle) override;
    com::HRESULT GetOutputProblem(int32_t* problem) override;

protected:
    ~MIDI2Control() override;

private:
    static com::HRESULT answer(int32_t* result, int32_t value);

    MIDI2 midi_;
    QPointer<MIDI2Window> window_;
};

} // namespace sonavox
