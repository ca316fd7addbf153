/*
 * Forwards every IMIDI2 member to the owned MIDI2 object and returns S_OK from each, except that a
 * null out-pointer gives E_POINTER and nothing is written. The answers of MIDI2 come back through
 * out-parameters, mostly by way of answer. GetOutputProblem turns the output problem into this
 * interface's codes. GetControlWindow makes the placeholder window on its first call and enters it
 * in the global handle table, which forgets the window when the window is destroyed.
 */
#include "sonavox/MIDI2Control.h"

#include "platform/process/HandleTable.h"
#include "platform/ui/QtApplication.h"

namespace sonavox {

using com::HRESULT;

// If the host has already destroyed the window, the QPointer reads null and deleting a null
// pointer does nothing.
MIDI2Control::~MIDI2Control() { delete window_.data(); }

HRESULT MIDI2Control::answer(int32_t* result, int32_t value) {
    // A null out-pointer is refused before any write, so the caller's memory is never touched.
    if (!result) return com::E_POINTER;
    *result = value;
    return com::S_OK;
}

HRESULT MIDI2Control::OutCount(int32_t* result) { return answer(result, midi_.OutCount()); }

HRESULT MIDI2Control::OutName(int32_t Nr, com::BSTR* result) {
    if (!result) return com::E_POINTER;
    *result = com::bstrFromUtf8(midi_.OutName(Nr));
    return com::S_OK;
}

HRESULT MIDI2Control::Start(int32_t timestamp, int32_t tempo) {
    midi_.Start(timestamp, tempo);
    return com::S_OK;
}

HRESULT MIDI2Control::End() {
    midi_.End();
    return com::S_OK;
}

// Refused values (a channel outside 1 to 16, a data byte above 127, a full
// queue) queue nothing; like every member, the call still succeeds.
HRESULT MIDI2Control::TimedOutAddNote(int32_t timestamp, int32_t Channel, int32_t notenr, int32_t velocity) {
    midi_.TimedOutAddNote(timestamp, Channel, notenr, velocity);
    return com::S_OK;
}

HRESULT MIDI2Control::TimedOutClear() {
    midi_.TimedOutClear();
    return com::S_OK;
}

HRESULT MIDI2Control::get_OutSelected(int32_t* result) { return answer(result, midi_.OutSelected()); }

HRESULT MIDI2Control::put_OutSelected(int32_t number) {
    midi_.OutSelected(number);
    return com::S_OK;
}

HRESULT MIDI2Control::TimedOutRemoveNote(int32_t timestamp, int32_t Channel, int32_t notenr) {
    midi_.TimedOutRemoveNote(timestamp, Channel, notenr);
    return com::S_OK;
}

HRESULT MIDI2Control::TimedOutProgramChange(int32_t timestamp, int32_t Channel, int32_t InstrumentNr) {
    midi_.TimedOutProgramChange(timestamp, Channel, InstrumentNr);
    return com::S_OK;
}

HRESULT MIDI2Control::get_PlayingTimeStamp(int32_t* result) { return answer(result, midi_.PlayingTimeStamp()); }

HRESULT MIDI2Control::put_PlayingTimeStamp(int32_t position) {
    midi_.PlayingTimeStamp(position);
    return com::S_OK;
}

HRESULT MIDI2Control::get_IsPlaying(int32_t* result) { return answer(result, midi_.IsPlaying()); }

HRESULT MIDI2Control::GetOutputProblem(int32_t* problem) {
    using platform::midi::MidiOutputProblem;
    switch (midi_.OutputProblem()) {
    case MidiOutputProblem::None: return answer(problem, OutputOpened);
    case MidiOutputProblem::NoDevice: return answer(problem, OutputNoDevice);
    case MidiOutputProblem::NoSoundFont: return answer(problem, OutputNoSoundFont);
    case MidiOutputProblem::NoAudioOutput: return answer(problem, OutputNoAudio);
    case MidiOutputProblem::NoSynthesizer: return answer(problem, OutputNoSynthesizer);
    }
    // This is reached only by a value outside the listed enumerators, which is reported as no
    // device.
    return answer(problem, OutputNoDevice);
}

HRESULT MIDI2Control::GetControlWindow(int32_t* handle) {
    if (!handle) return com::E_POINTER;
    // window_ is null before the first request and again once the window has been destroyed,
    // because a QPointer clears itself. Either way a new window is made here.
    if (!window_) {
        // A QWidget cannot be built without an application object, so one is ensured first.
        platform::ui::ensureApplication();
        window_ = new MIDI2Window;
        // However the window goes (with the control or by its host's hand),
        // its number goes with it and never names a later window.
        QWidget* widget = window_.data();
        // The raw pointer is captured by value, so the lambda holds the same key that add
        // registers below, whatever window_ holds by then.
        QObject::connect(widget, &QObject::destroyed, [widget] { platform::HandleTable::global().forget(widget); });
    }
    // The table is asked on every request, including for a window that already exists. Its number
    // is narrowed to 32 bits for the caller.
    const auto number =
        platform::HandleTable::global().add(static_cast<QWidget*>(window_.data()), platform::HandleKind::Window);
    return answer(handle, int32_t(number));
}

} // namespace sonavox
