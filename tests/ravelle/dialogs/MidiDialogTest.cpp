/*
 * Checks the MIDI output chooser made as "FORMMS". Its combo box lists StandIns::midiDevices and
 * preselects the entry whose one-based position is stored under Velmora/MIDI/OutSelected. OK
 * writes the current position back, while Cancel leaves the setting alone. Each row clears the
 * settings, seeds a value or none, may pick an entry, then leaves by a button.
 */
#include "DialogTest.h"

#include "platform/sys/Settings.h"

#include <QComboBox>

namespace ravelle::dialogs::test {
namespace {

class MidiDialog : public DialogTest {
protected:
    void TearDown() override {
        // Puts back the three devices the empty-list test clears, so every test starts from the
        // same list.
        StandIns::midiDevices = {"Synth A", "Synth B", "Synth C"};
        DialogTest::TearDown();
    }
    static std::string stored() { return platform::getSetting("Velmora", "MIDI", "OutSelected", "<none>"); }
    static void store(const char* value) { platform::saveSetting("Velmora", "MIDI", "OutSelected", value); }
};

} // namespace

TEST_F(MidiDialog, ShowsTheStoredDeviceAndStoresTheChoice) {
    // Traced rows: a stored "2" selects index 1, and picking index 2 then OK stores "3". With
    // nothing stored, index 0 is selected and OK stores "1". A value naming no entry ("7", "x",
    // "0") selects nothing and stays stored unless the user picks.
    const struct {
        const char* storedBefore; // null: none
        int selected; // position in the list, -1 none
        int picked; // what the user picks, -1 nothing
        const char* button;
        std::string storedAfter;
    } cases[] = {
        {"2", 1, -1, "btnOK", "2"},    {nullptr, 0, -1, "btnOK", "1"}, {"2", 1, 2, "btnOK", "3"},
        {"2", 1, 2, "btnCancel", "2"}, {"7", -1, -1, "btnOK", "7"},    {"7", -1, -1, "btnCancel", "7"},
        {"7", -1, 0, "btnOK", "1"},    {"x", -1, -1, "btnOK", "x"},    {"0", -1, -1, "btnOK", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.storedBefore ? c.storedBefore : "none") + " " + c.button);
        // Deletes the whole Velmora group so that only storedBefore seeds this row.
        platform::deleteSetting("Velmora");
        if (c.storedBefore) store(c.storedBefore);
        ComPtr<IDispatch> dialog = make("FORMMS");
        callByName(dialog.get(), "Constructor", "ENG");
        auto* list = child<QComboBox>(formNamed("frmMidiSelect"), "cmbMIDIOut");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(1), "Synth B");
        EXPECT_EQ(list->currentIndex(), c.selected);
        showModal(dialog.get(), [&](QDialog& form) {
            if (c.picked >= 0) list->setCurrentIndex(c.picked);
            click(&form, c.button);
        });
        EXPECT_EQ(stored(), c.storedAfter);
    }
}

// With no device at all the list is empty and the setting stays as it was;
// playback then takes the system's default device.
TEST_F(MidiDialog, WithoutDevicesTheListIsEmptyAndNothingIsStored) {
    StandIns::midiDevices.clear();
    ComPtr<IDispatch> dialog = make("FORMMS");
    callByName(dialog.get(), "Constructor", "NL");
    EXPECT_EQ(child<QComboBox>(formNamed("frmMidiSelect"), "cmbMIDIOut")->count(), 0);
    showAndClick(dialog.get(), "btnOK");
    EXPECT_EQ(stored(), "<none>");
    // An empty list raises no message box.
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace ravelle::dialogs::test
