/*
 * Lets the user pick the MIDI output device from those listed by a MIDI output control, and stores
 * the choice in the application settings. The default constructor fills the combo box through
 * calls by name to that control and selects the stored device number. Constructor only translates
 * the captions. OK writes the 1-based position of the current entry back to the same setting
 * before closing. This works only because list position n − 1 holds device n.
 */
#include "ravelle/dialogs/frmMidiSelect.h"

#include "ravelle/IsDigitsOnly.h"
#include "ravelle/dialogs/DialogObject.h"

#include "sonavox/IMIDI2.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace ravelle::dialogs {
namespace {

// The application, section and key of the stored device number, read when the list is filled and
// written on OK.
constexpr const char* kApp = "Velmora";
constexpr const char* kSection = "MIDI";
constexpr const char* kKey = "OutSelected";

} // namespace

frmMidiSelect::frmMidiSelect() : DialogForm("frmMidiSelect", 300, 112) {
    setWindowTitle("MIDI Select Input & Output");
    makeLabel(this, "Label1", "Select MIDI-Output:", QRect(12, 10, 276, 20));
    devices_ = new QComboBox(this);
    devices_->setObjectName("cmbMIDIOut");
    devices_->setGeometry(12, 34, 276, 24);
    placeOkCancel(65, 76);
    fillDeviceList();
    selectStoredDevice();
}

// Without a MIDI output control the list stays empty.
void frmMidiSelect::fillDeviceList() {
    try {
        const com::ComPtr<com::IDispatch> midi = com::createInstance(sonavox::kMIDI2ProgId);
        // Devices are numbered from 1 to OutCount, and device nr lands at index nr − 1;
        // selectStoredDevice and onOk rely on this.
        const int32_t count = com::callByName(midi.get(), "OutCount").toLong();
        for (int32_t nr = 1; nr <= count; ++nr)
            devices_->addItem(QString::fromStdString(com::callByName(midi.get(), "OutName", nr).toString()));
    } catch (const platform::RuntimeError&) {}
}

// A stored value that is no device number of the list selects nothing.
void frmMidiSelect::selectStoredDevice() {
    // The default "1" picks the first device when nothing is stored. When DigitsValue yields
    // nothing, nothing is selected.
    const auto stored = DigitsValue(platform::getSetting(kApp, kSection, kKey, "1"));
    // For example, a stored 3 with two devices selects nothing (index −1), while a stored 2
    // selects index 1.
    const bool listed = stored && *stored >= 1 && *stored <= devices_->count();
    devices_->setCurrentIndex(listed ? *stored - 1 : -1);
}

void frmMidiSelect::Constructor(const std::string& language) {
    const Language lang = languageOf(language);
    caption(lang, this, "MIDI Select Input & Output", "MIDI Selecteer Ingang & Uitgang");
    caption(lang, findChild<QLabel*>("Label1"), "Select MIDI-Output:", "Selecteer MIDI-Uitgang:");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
}

// Without a selection the stored device stays: it may only be missing for
// the moment.
void frmMidiSelect::onOk() {
    const int position = devices_->currentIndex();
    if (position >= 0) {
        try {
            // Index 0 is stored as 1, which matches OutName's numbering.
            platform::saveSetting(kApp, kSection, kKey, std::to_string(position + 1));
        } catch (const platform::RuntimeError& e) {
            // Raised inside the window's own event loop, the error can only
            // be told here.
            platform::msgBox(e.description(), platform::MbOk | platform::MbIconExclamation, "Error");
        }
    }
    // This runs whether or not the setting was saved.
    confirm();
}

const com::DispatchTable& frmMidiSelect::dispatchTable() {
    using F = frmMidiSelect;
    // Only Constructor is added; there is no getter because onOk saves the choice itself.
    static const auto table = showMember<F>()
                                  .method(kDispidConstructor, "Constructor",
                                          [](F& f, const std::string& language) { f.Constructor(language); })
                                  .build();
    return table;
}

} // namespace ravelle::dialogs
