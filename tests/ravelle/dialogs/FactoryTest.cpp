/*
 * Runs every dialog of the factory through the same checks, using the list from dialogKinds:
 * factory member, form object name and a typical Constructor call. Each test makes a fresh dialog,
 * constructs it in a language, and then either reads the form found by its object name or drives
 * the shown form through a showModal callback that must close it. The tests cover how members are
 * looked up by name, how Cancel, Escape and Enter end a dialog, how the scroll bars step, which
 * window owns a dialog, and which captions each language code gives.
 */
#include "Dialogs.h"

#include "tests/support/ErrorNumberOf.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace ravelle::dialogs::test {

// The list is a function-local static, built on the first call, so the returned reference stays
// valid for the whole run. Every loop below visits the dialogs in this order, and SCOPED_TRACE
// names each one by its member.
const std::vector<DialogKind>& dialogKinds() {
    // The construct lambdas pass the language first, then typical arguments. FORMTC's 3 and 4 are
    // read back as Above and Below, as the lookup test shows with 6 and 8. FORMMRC's final 4
    // appears in the caption test as "Measure: 4" and "Measure: 5".
    static const std::vector<DialogKind> kinds = {
        {"FORMMRC", "frmMeasureRepeatChange",
         [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, 1, 1, true, true, 4); }},
        {"FORMMRC2", "frmMeasureRepeatChange2",
         [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, 2, "2."); }},
        {"FORMCC", "frmClefChange", [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, 2); }},
        {"FORMTC", "frmTimeSigChange",
         [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, true, 3, 4, false); }},
        {"FORMKSC", "frmKeySigChange", [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, 9); }},
        {"FORMMS", "frmMidiSelect", [](IDispatch* d, const char* l) { callByName(d, "Constructor", l); }},
        {"FORMIB", "frmInstrumentBars",
         [](IDispatch* d, const char* l) {
             // The instrument dialog is given two staves of one piano (glue 1 and -1, channel 1,
             // group 0), and both lists are refreshed so that they have rows to show.
             callByName(d, "Constructor", l);
             callByName(d, "AddInstrument", "Piano", "Pno.", 1, 1, 1, 0);
             callByName(d, "AddInstrument", "Piano", "Pno.", -1, 1, 1, 0);
             callByName(d, "RefreshList");
             callByName(d, "RefreshList2");
         }},
        {"FORMETS", "frmEditTextShape",
         [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, "Arial", 100, "[Text]", 2); }},
        {"FORMNDW", "frmNewDocWizard", [](IDispatch* d, const char* l) { callByName(d, "Constructor", l); }},
        {"FORMPS", "frmPageSize",
         [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, "Legal (8,5 x 14)", true); }},
        {"FORML", "frmLyric", [](IDispatch* d, const char* l) { callByName(d, "Constructor", l, "la"); }},
    };
    // Returned by reference; callers copy nothing and must not outlive the static.
    return kinds;
}

namespace {

using Factory = DialogTest;

// The dialogs with a Success flag whose OK is the default button.
bool confirmsWithEnter(const DialogKind& kind) {
    // The MIDI-select dialog has no Success flag to confirm. The lyric dialog's OK is not its
    // default button, which the Enter test checks on its own.
    return std::string(kind.member) != "FORML" && std::string(kind.member) != "FORMMS";
}

} // namespace

// Dialogs are looked up by member name with case ignored, both on the factory and on a dialog. An
// unknown name raises an error; it does not return an empty result.
TEST_F(Factory, EveryCallMakesAFreshDialogAndNamesIgnoreCase) {
    for (const DialogKind& kind : dialogKinds()) {
        SCOPED_TRACE(kind.member);
        ComPtr<IDispatch> first = make(kind.member);
        // The second dialog comes from the lowercase name, for example "formmrc". Two different
        // pointers show that each call builds a new object rather than handing back a shared one.
        ComPtr<IDispatch> second = callByName(factory.get(), QString(kind.member).toLower().toStdString()).toDispatch();
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
    }
    ComPtr<IDispatch> time = make("FORMTC");
    // "constructor" in lower case still reaches Constructor, so Above becomes 6 and reads the same
    // under any spelling.
    callByName(time.get(), "constructor", "ENG", true, 6, 8, false);
    EXPECT_EQ(callByName(time.get(), "Above").toLong(), 6);
    EXPECT_EQ(callByName(time.get(), "ABOVE").toLong(), 6);
    EXPECT_EQ(callByName(time.get(), "above").toLong(), 6);
    // Both an unknown dialog member and an unknown factory member must raise
    // ErrMemberNotSupported, as errorNumberOf reports it.
    EXPECT_EQ(errorNumberOf([&] { callByName(time.get(), "NoSuchMember"); }), platform::ErrMemberNotSupported);
    EXPECT_EQ(errorNumberOf([&] { callByName(factory.get(), "FORMXYZ"); }), platform::ErrMemberNotSupported);
}

TEST_F(Factory, CancelEscapeAndTheCloseBoxLeaveSuccessFalse) {
    // Three ways out of a shown dialog, each run as the showModal callback; each must end the
    // modal loop without confirming.
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> ways = {
        {"Cancel", [](QDialog& form) { click(&form, "btnCancel"); }},
        {"Escape", [](QDialog& form) { pressKey(form, Qt::Key_Escape); }},
        {"close box", [](QDialog& form) { form.close(); }},
    };
    for (const DialogKind& kind : dialogKinds()) {
        // FORMMS has no Success member to read, so it sits out all three ways.
        if (std::string(kind.member) == "FORMMS") continue; // no Success flag
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(std::string(kind.member) + " " + way);
            ComPtr<IDispatch> dialog = make(kind.member);
            kind.construct(dialog.get(), "ENG");
            // The callback acts while the dialog is shown modally; showModal returns once the form
            // has closed.
            showModal(dialog.get(), leave);
            EXPECT_FALSE(callByName(dialog.get(), "Success").toBool());
            // The form object still exists after closing and is only hidden, so formNamed can
            // still find it.
            EXPECT_TRUE(formNamed(kind.form)->isHidden());
        }
    }
}

TEST_F(Factory, EnterConfirmsLikeOkExceptInTheLyricDialog) {
    for (const DialogKind& kind : dialogKinds()) {
        if (!confirmsWithEnter(kind)) continue;
        SCOPED_TRACE(kind.member);
        ComPtr<IDispatch> dialog = make(kind.member);
        // Constructed in Dutch, so Enter has to confirm whatever the button captions say.
        kind.construct(dialog.get(), "NL");
        showModal(dialog.get(), [](QDialog& form) { pressKey(form, Qt::Key_Return); });
        EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    }
    // The lyric dialog is constructed with an empty lyric and never shown; only its OK button's
    // default flag is read.
    ComPtr<IDispatch> lyric = make("FORML");
    callByName(lyric.get(), "Constructor", "ENG", "");
    EXPECT_FALSE(child<QPushButton>(formNamed("frmLyric"), "btnOK")->isDefault());
}

// Every scroll bar of its own in a dialog (not one of a text box, which
// scrolls with the text) steps back on Left and Page Up and forward on
// Right and Page Down.
TEST_F(Factory, EveryScrollBarStepsBackOnLeftAndPageUp) {
    // Counted across all dialogs, so the final check fails if the filter below skipped every bar.
    int scrollBars = 0;
    for (const DialogKind& kind : dialogKinds()) {
        SCOPED_TRACE(kind.member);
        ComPtr<IDispatch> dialog = make(kind.member);
        kind.construct(dialog.get(), "ENG");
        for (QScrollBar* scroll : formNamed(kind.form)->findChildren<QScrollBar*>()) {
            // Skips bars that belong to a scroll area, such as those of a text box or list. Qt
            // places a scroll area's own bars one level down, in its bar container, so the test
            // checks the grandparent.
            if (qobject_cast<QAbstractScrollArea*>(scroll->parentWidget()->parentWidget())) continue;
            ++scrollBars;
            const struct {
                Qt::Key key;
                int steps; // single steps back (-1) or forward (+1)
                bool page;
            } cases[] = {{Qt::Key_Left, -1, false},
                         {Qt::Key_PageUp, -1, true},
                         {Qt::Key_Right, +1, false},
                         {Qt::Key_PageDown, +1, true}};
            for (const auto& c : cases) {
                // Each key starts again from the middle, so results do not build up and no step is
                // cut off at an end. For example, with range 0..100 and single step 1, Left
                // expects 50 - 1 = 49, and with page step 10, Page Down expects 60.
                const int middle = (scroll->minimum() + scroll->maximum()) / 2;
                scroll->setValue(middle);
                QTest::keyClick(scroll, c.key);
                const int step = c.page ? scroll->pageStep() : scroll->singleStep();
                EXPECT_EQ(scroll->value(), middle + c.steps * step)
                    << scroll->objectName().toStdString() << " key " << c.key;
            }
        }
    }
    // The message points at the key-signature dialog as the one expected to have such a bar.
    EXPECT_GE(scrollBars, 1) << "the key-signature dialog's";
}

// A dialog stays above the window the user works in and has no task-bar
// entry of its own.
TEST_F(Factory, ADialogBelongsToTheActiveWindow) {
    // The frame is shown and made active before the dialog is made, so the dialog can take it as
    // its owner.
    QWidget frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    ComPtr<IDispatch> dialog = make("FORMCC");
    callByName(dialog.get(), "Constructor", "ENG", 1);
    showModal(dialog.get(), [&](QDialog& form) {
        ASSERT_TRUE(form.windowHandle());
        // Owned only through the window system: the transient parent keeps the dialog above the
        // frame, and the missing parent widget keeps it a top-level window.
        EXPECT_EQ(form.windowHandle()->transientParent(), frame.windowHandle());
        EXPECT_EQ(form.parentWidget(), nullptr);
        // OK ends the modal loop; without it, showModal would not return.
        click(&form, "btnOK");
    });
}

// Captions by language: English and Dutch from the tables, the designed
// ones (mostly English) for any other code.
TEST_F(Factory, CaptionsFollowTheLanguageCode) {
    // One expected caption of one control, in the three forms a language code can pick.
    struct Caption {
        const char* control; // empty: the window
        const char* english;
        const char* dutch;
        const char* designed;
    };
    // Keyed by factory member. at() below throws for a dialog with no entry here, so every dialog
    // in dialogKinds needs one.
    const std::map<std::string, std::vector<Caption>> captions = {
        {"FORMTC",
         {{"", "Change Time Signature", "Verander tijds eenheid", "Change Time Signature"},
          {"Label1", "Enter a time Signature:", "Voer tijdseenheid in:", "Enter a time Signature:"},
          {"chkVisible", "Visible", "Zichtbaar", "Visible"},
          {"chkGraphical", "Graphical", "Grafisch", "Graphical"},
          {"btnOK", "OK", "OK", "OK"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMCC",
         {{"", "Change Clef", "Verander Clef", "Change Clef"},
          {"Label1", "Choose Clef:", "Kies Clef:", "Choose Clef:"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"},
          {"Toolbar1_1", "no key", "geen", "no key"},
          {"Toolbar1_2", "key G", "G", "key G"},
          {"Toolbar1_3", "key F", "F", "key F"},
          {"Toolbar1_4", "key C", "C", "key C"}}},
        {"FORMKSC",
         {{"", "Change Key Signature", "Verander toonsoort", "Change Key Signature"},
          {"Label1", "Choose a key Signature:", "Kies een toonsoort:", "Choose a key Signature:"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMMRC",
         {{"", "Change Repeat", "Verander Herhaling", "Change Repeat"},
          {"Label1", "Left of measure:", "Linker kant van maatstreep:", "Left of measure:"},
          {"Label2", "Right of measure:", "Rechter kant van maatstreep:", "Right of measure:"},
          {"Label3", "Not enabled", "Niet beschikbaar", "Not enabled"},
          {"Label4", "Not enabled", "Niet beschikbaar", "Not enabled"},
          {"Label5", "Measure: 4", "Maat: 4", "Measure: 4"},
          {"Label6", "Measure: 5", "Maat: 5", "Measure: 5"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMMRC2",
         {{"", "Change Repeat", "Verander Herhaling", "Change Repeat Line"},
          {"labDescription", "Description:", "Beschrijving:", "Beschrijving:"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORML",
         {{"", "Lyrics", "Noten-tekst", "Lyrics"},
          {"btnOK", "OK", "OK", "OK"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMIB",
         {{"", "Edit Parts", "Bewerk Notenbalken", "Edit Parts"},
          {"fraMidiChannels", "MIDI Channels", "MIDI Kanalen", "MIDI Channels"},
          {"fraInstrumentBars", "Instrument Bars", "Instrument Balken", "Instrument Bars"},
          {"btnAddInstrument", "Add Instrument", "Voeg instrument toe", "Add Instrument"},
          {"btnDelete", "Delete", "Verwijder", "Delete"},
          {"btnChangeName", "Change Name", "Verander Naam", "Change Name"},
          {"btnChangeShortName", "Change Short Name", "Change Short Name", "Change Short Name"},
          {"btnChangeMidiChannel", "Change MIDI Channel", "Verander MIDI-kanaal", "Change MIDI Channel"},
          {"btnAdvanced", "Advanced >>", "Meer >>", "Advanced >>"},
          {"btnChangeSound", "Change Sound", "Verander geluid", "Change Sound"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"},
          {"ListView1", "ID|Name|Short Name|MIDI Channel|Group ID", "ID|Naam|Korte Naam|MIDI Kanaal|Groep ID",
           "ID|Name|Short Name|MIDI Channel|Group ID"},
          {"ListView2", "MIDI Channel|Sound", "MIDI Kanaal|Geluid", "MIDI Channel|Sound"}}},
        {"FORMPS",
         {{"", "Change page Size", "Verander pagina grootte", "Change Page Size"},
          {"labWarning", "Warning: Changing page size can screw up your layout.",
           "Waarschuwing: Pagina grootte veranderen kan de layout in de war brengen.",
           "Warning: Changing page size can screw up your layout."},
          {"labPageSize", "Page Size:", "Pag. Grootte:", "Page Size:"},
          {"optLigging_0", "Portrait", "Portret", "Portrait"},
          {"optLigging_1", "Landscape", "Landschap", "Landscape"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMNDW",
         {{"", "New Document Wizard", "Nieuw Document Wizard", "New Document Wizard"},
          {"labTitle", "Title", "Titel", "Title:"},
          {"labComposer", "Composer", "Componist", "Composer:"},
          {"labCopyright", "Copyright", "Copyright", "Copyright:"},
          {"labPageSize", "Page Size:", "Pag. Grootte:", "Page Size:"},
          {"optLigging_0", "Portrait", "Portret", "Portrait"},
          {"optLigging_1", "Landscape", "Landschap", "Landscape"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMETS",
         {{"", "Edit Text Shape", "Bewerk Tekst", "Edit Text Shape"},
          {"Label1_0", "Font:", "Lettertype:", "Font:"},
          {"Label1_1", "Text:", "Tekst:", "Text:"},
          {"Label1_2", "Size:", "Grootte:", "Size:"},
          {"Label1_3", "Alignment:", "Positie:", "Alignment:"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
        {"FORMMS",
         {{"", "MIDI Select Input & Output", "MIDI Selecteer Ingang & Uitgang", "MIDI Select Input & Output"},
          {"Label1", "Select MIDI-Output:", "Selecteer MIDI-Uitgang:", "Select MIDI-Output:"},
          {"btnOK", "OK", "OK", "OK"},
          {"btnCancel", "Cancel", "Annuleren", "Cancel"}}},
    };
    // Each dialog is made anew for each language, so no caption carries over from an earlier
    // language.
    for (const DialogKind& kind : dialogKinds()) {
        const auto& expected = captions.at(kind.member);
        // "FR" has no table and stands for any other code, which must get the designed captions.
        for (const char* language : {"ENG", "NL", "FR"}) {
            SCOPED_TRACE(std::string(kind.member) + " " + language);
            ComPtr<IDispatch> dialog = make(kind.member);
            kind.construct(dialog.get(), language);
            QDialog* form = formNamed(kind.form);
            ASSERT_TRUE(form);
            for (const Caption& c : expected) {
                // An empty control name means the window itself, whose title textOf reads. For the
                // list views, the expected text is the column headers joined by "|".
                QWidget* control = *c.control ? child(form, c.control) : form;
                // Picks the column by code. For example, FORMMRC2's labDescription expects
                // "Description:" under "ENG" but its designed "Beschrijving:" under "FR", and its
                // window title under "FR" is the designed "Change Repeat Line".
                const char* wanted = std::string(language) == "ENG" ? c.english
                    : std::string(language) == "NL"                 ? c.dutch
                                                                    : c.designed;
                EXPECT_EQ(textOf(control).toStdString(), wanted) << (*c.control ? c.control : "window");
            }
        }
    }
}

} // namespace ravelle::dialogs::test
