/*
 * Tests the instrument-bars dialog, which edits a table of staves (name, short name, glue, glue
 * type, MIDI channel, group) and a patch for each of the 16 MIDI channels. The fixture opens a
 * dialog with given rows and patches, edit runs user actions in the shown window and confirms with
 * OK, and rows and patch read the results back through the dialog's getters. Message and input
 * boxes are recorded in boxes, and answers for input boxes are queued there beforehand. The last
 * test drives InstrumentTable's glue calculation directly.
 */
#include "DialogTest.h"

#include "ravelle/dialogs/InstrumentTable.h"

#include "tests/support/ErrorNumberOf.h"

#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace ravelle::dialogs::test {
namespace {

// Mirrors the seven GetInstrument* getters in the order rows() reads them; the defaulted ==
// compares every field.
struct Row {
    int32_t index;
    std::string name;
    std::string shortname;
    int32_t glue;
    int32_t gluetype;
    int32_t channel;
    int32_t group;
    bool operator==(const Row&) const = default;
};

// Lets gtest print whole rows when a comparison of row vectors fails.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << '(' << r.index << ", " << r.name << ", " << r.shortname << ", " << r.glue << ", " << r.gluetype
               << ", " << r.channel << ", " << r.group << ')';
}

// A fixture holding one open instrument dialog and its form. open may be called again in a test to
// start over with other rows or another language.
class InstrumentsDialog : public DialogTest {
protected:
    // A new document's staves: two piano staves on channel 1, group 0.
    void SetUp() override {
        DialogTest::SetUp();
        // Glue 1 and -1 mark the two staves of one piano as a pair.
        open("ENG", {{1, "Piano", "Pno.", 1, 1, 1, 0}, {2, "Piano", "Pno.", -1, 1, 1, 0}});
    }
    void open(const char* language, const std::vector<Row>& rows) {
        // Releases the dialog of an earlier open before the next one is made.
        dialog.reset();
        dialog = make("FORMIB");
        callByName(dialog.get(), "Constructor", language);
        for (const Row& r : rows)
            callByName(dialog.get(), "AddInstrument", r.name, r.shortname, r.glue, r.gluetype, r.channel, r.group);
        // Channel 1 gets patch 0 and channels 2 to 16 get 52. A channel the dialog has changed can
        // then be told apart from an untouched 52.
        for (int32_t channel = 1; channel <= 16; ++channel) {
            Variant args[] = {Variant(channel), Variant(int32_t(channel == 1 ? 0 : 52))};
            // MIDIChannelPatch is written as an indexed property: the channel first, then the new
            // value.
            com::putProperty(dialog.get(), "MIDIChannelPatch", std::span<Variant>(args));
        }
        callByName(dialog.get(), "RefreshList");
        callByName(dialog.get(), "RefreshList2");
        // The form is looked up only after the lists are filled, so cell reads the refreshed rows.
        form = formNamed("frmInstrumentBars");
    }
    // Runs the user's actions in the shown window, then OK.
    void edit(const std::function<void(QDialog&)>& actions) {
        // OK is clicked after the actions, so every change must survive confirmation to show up in
        // rows().
        showModal(dialog.get(), [&](QDialog& window) {
            actions(window);
            click(&window, "btnOK");
        });
        ASSERT_TRUE(callByName(dialog.get(), "Success").toBool());
    }
    std::vector<Row> rows() {
        std::vector<Row> result;
        // Rows are numbered from 1 to GetInstrumentCount.
        const int32_t count = callByName(dialog.get(), "GetInstrumentCount").toLong();
        for (int32_t nr = 1; nr <= count; ++nr) {
            const auto field = [&](const char* name) { return callByName(dialog.get(), name, nr); };
            result.push_back({field("GetInstrumentIndex").toLong(), field("GetInstrumentName").toString(),
                              field("GetInstrumentShortName").toString(), field("GetInstrumentGlue").toLong(),
                              field("GetInstrumentGlueType").toLong(), field("GetInstrumentMIDIChannel").toLong(),
                              field("GetInstrumentGroupID").toLong()});
        }
        return result;
    }
    int32_t patch(int32_t channel) { return callByName(dialog.get(), "MIDIChannelPatch", channel).toLong(); }
    QString cell(const char* list, int row, int column) {
        // Rows in the list views are counted from 1 here, like the dialog's getters, hence row -
        // 1.
        return child<QTreeWidget>(form, list)->topLevelItem(row - 1)->text(column);
    }

    ComPtr<IDispatch> dialog;
    QDialog* form = nullptr;
};

// Chooses an instrument from the pop-up menu of the Add button.
void addInstrument(QDialog& form, int menuIndex) {
    // Clicking Add opens the pop-up menu. Its items are found by the object name "mnuAddInstr_"
    // plus the menu index.
    click(&form, "btnAddInstrument");
    auto* menu = child<QMenu>(&form, "mnuAdd");
    auto* item = menu->findChild<QAction*>(QString("mnuAddInstr_%1").arg(menuIndex));
    ASSERT_TRUE(item) << menuIndex;
    // Triggers the item directly, then hides the menu so it does not stay open over later clicks.
    item->trigger();
    menu->hide();
}

void selectRow(QDialog& form, const char* list, int row) {
    auto* view = child<QTreeWidget>(&form, list);
    view->setCurrentItem(view->topLevelItem(row - 1));
}

} // namespace

// Menu entry 11 adds a piano. Because "Piano" exists, it is named "Piano2". It gets indexes -1 and
// -2, channel 2 (the first free channel after 1) and the new group 1. Channel 2's patch changes
// from 52 to 0.
TEST_F(InstrumentsDialog, AnAddedPianoGetsAUniqueNameTheFreeChannelAndANewGroup) {
    edit([&](QDialog& window) {
        addInstrument(window, 11);
        EXPECT_EQ(cell("ListView1", 3, 0), "New");
        EXPECT_EQ(cell("ListView1", 4, 1), "Piano2");
        EXPECT_EQ(cell("ListView2", 2, 1), "1"); // program 0 shown as 1
    });
    EXPECT_EQ(rows(),
              (std::vector<Row>{{1, "Piano", "Pno.", 1, 1, 1, 0},
                                {2, "Piano", "Pno.", -1, 1, 1, 0},
                                {-1, "Piano2", "X", 1, 1, 2, 1},
                                {-2, "Piano2", "X", -1, 1, 2, 1}}));
    EXPECT_EQ(patch(2), 0);
}

TEST_F(InstrumentsDialog, OrganAndOtherAddTheirStavesAndSounds) {
    edit([&](QDialog& window) {
        // As the expected rows show, entry 14 adds an organ as three staves, entry 101 adds one
        // "Other ..." staff of glue type 0 on channel 3 in group 2, and entry 1 adds a flute,
        // which comes a second time as "Flute2". Patches become 19, 0 and 73, and no box appears.
        addInstrument(window, 14);
        addInstrument(window, 101);
        addInstrument(window, 1);
        addInstrument(window, 1);
    });
    const std::vector<Row> all = rows();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[2], (Row{-1, "Organ", "X", 1, 1, 2, 1}));
    EXPECT_EQ(all[3], (Row{-2, "Organ", "X", -1, 1, 2, 1}));
    EXPECT_EQ(all[4], (Row{-2, "Organ(b)", "X", 0, 1, 2, 1}));
    EXPECT_EQ(all[5], (Row{-1, "Other ...", "X", 0, 0, 3, 2}));
    EXPECT_EQ(all[6].name, "Flute");
    EXPECT_EQ(all[7].name, "Flute2");
    EXPECT_EQ(patch(2), 19);
    EXPECT_EQ(patch(3), 0);
    EXPECT_EQ(patch(4), 73);
    EXPECT_EQ(boxes.count(), 0u);
}

// Channel 10 is the drums' and never given; with every other channel taken
// the instrument still comes, on channel 1, with its sound left alone.
TEST_F(InstrumentsDialog, TheFifteenthInstrumentFindsNoChannel) {
    // The pianos hold channel 1. The trumpets of entry 6 take channels 2 to 9 and 11 to 16, which
    // is 14 channels. The 15th trumpet falls back to channel 1 and gets a box, and channel 1's
    // patch stays 0.
    edit([&](QDialog& window) {
        for (int i = 0; i < 15; ++i) addInstrument(window, 6);
    });
    std::vector<int32_t> channels;
    for (const Row& r : rows()) channels.push_back(r.channel);
    EXPECT_EQ(channels, (std::vector<int32_t>{1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 1}));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Adding Trumpet15 not possible, since there are no MIDI-channels left.");
    EXPECT_EQ(boxes.last().caption, "Add Instrument Error");
    EXPECT_EQ(patch(1), 0);
}

TEST_F(InstrumentsDialog, AHundredStavesAreTheMostAndAnInstrumentComesWhole) {
    std::vector<Row> many;
    // open replaces the pianos, so 98 one-staff rows leave room for exactly two more staves.
    for (int i = 1; i <= 98; ++i) many.push_back({i, "Voice", "V", 0, 0, 1, i});
    open("ENG", many);
    edit([&](QDialog& window) {
        // The organ needs three staves (98 + 3 = 101), so none of them is added. The piano then
        // fills rows 99 and 100, and the oboe is refused with the same message.
        addInstrument(window, 14); // three staves: refused whole
        addInstrument(window, 11); // two: the 99th and 100th
        addInstrument(window, 3);
    });
    EXPECT_EQ(rows().size(), 100u);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Adding Organ not possible, since there are 100 staves.");
    EXPECT_EQ(boxes.boxes()[1].text, "Adding Oboe not possible, since there are 100 staves.");
    EXPECT_EQ(boxes.last().caption, "Add Instrument Error");
    // Calling AddInstrument directly past 100 rows raises ErrSubscriptOutOfRange instead of
    // showing a box.
    EXPECT_EQ(errorNumberOf([&] { callByName(dialog.get(), "AddInstrument", "Tuba", "T", 0, 0, 1, 0); }),
              platform::ErrSubscriptOutOfRange);
}

TEST_F(InstrumentsDialog, RowsAndChannelsOutsideTheTableAreRefused) {
    // Row numbers up to 100 are accepted even past the last row: row 50 of 2 gives an empty name,
    // and row 0 gives channel 0. Only 101 and -1 raise. Channels outside 1..16 raise as well.
    EXPECT_EQ(callByName(dialog.get(), "GetInstrumentName", 50).toString(), "");
    EXPECT_EQ(callByName(dialog.get(), "GetInstrumentMIDIChannel", 0).toLong(), 0);
    for (int32_t nr : {101, -1})
        EXPECT_EQ(errorNumberOf([&] { callByName(dialog.get(), "GetInstrumentName", nr); }),
                  platform::ErrSubscriptOutOfRange);
    for (int32_t channel : {17, -1})
        EXPECT_EQ(errorNumberOf([&] { callByName(dialog.get(), "MIDIChannelPatch", channel); }),
                  platform::ErrSubscriptOutOfRange);
}

TEST_F(InstrumentsDialog, TheSoundIsANumberFromOneTo128) {
    // An empty message means the answer is taken. Otherwise the rejection box shows the answer
    // followed by the message. The program is stored as the typed number minus one.
    const std::string oneLine = " is not a valid number!";
    const std::string twoLines = " is not a valid number!\r\nValid numbers are: 1 till 128";
    const struct {
        const char* answer;
        std::string message; // empty: taken
        int32_t program;
    } cases[] = {{"064", "", 63},
                 {"128", "", 127},
                 {"1", "", 0},
                 {"", "", 52},
                 {"0", twoLines, 52},
                 {"129", twoLines, 52},
                 {"99999999999", twoLines, 52},
                 {"-5", oneLine, 52},
                 {"6.5", oneLine, 52},
                 {"abc", oneLine, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Reopened for each case, so channel 3 always starts at patch 52, and an empty or refused
        // answer leaves it there.
        open("NL", {{1, "Piano", "Pno.", 0, 0, 1, 0}});
        boxes.clear();
        boxes.queueInput(c.answer);
        edit([](QDialog& window) {
            // Row 3 of ListView2 is the row whose channel patch(3) reads back below.
            selectRow(window, "ListView2", 3);
            click(&window, "btnChangeSound");
        });
        ASSERT_GE(boxes.count(), 1u);
        // The prompt stays English even though the dialog was opened in Dutch.
        EXPECT_EQ(boxes.boxes()[0].text, "Please enter new Sound number.. (1..128)");
        EXPECT_EQ(boxes.boxes()[0].caption, "Change Sound at MIDI Channel");
        EXPECT_TRUE(boxes.boxes()[0].isInput);
        // For example, "064" is accepted as 64 and stored as 63. An empty answer changes nothing
        // and shows no second box.
        if (c.message.empty()) {
            EXPECT_EQ(boxes.count(), 1u);
        } else {
            ASSERT_EQ(boxes.count(), 2u);
            EXPECT_EQ(boxes.last().text, c.answer + c.message);
            EXPECT_EQ(boxes.last().caption, "Change Sound at MIDI Channel");
        }
        EXPECT_EQ(patch(3), c.program);
    }

    open("ENG", {{1, "Piano", "Pno.", 0, 0, 1, 0}});
    boxes.clear();
    // With no row selected there is no input box, only a plain message.
    edit([](QDialog& window) { click(&window, "btnChangeSound"); });
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Please select a MIDI channel..");
    EXPECT_FALSE(boxes.last().isInput);
}

// Playback plays channels 1 to 16 only: a channel outside them is refused
// like the sound outside 1 to 128.
TEST_F(InstrumentsDialog, TheChannelIsANumberFromOneToSixteen) {
    const std::string oneLine = " is not a valid number!";
    const std::string twoLines = " is not a valid number!\r\nValid numbers are: 1 till 16";
    const struct {
        const char* answer;
        std::string message;
        int32_t channel;
    } cases[] = {{"016", "", 16},
                 {"3", "", 3},
                 {"", "", 1},
                 {"20", twoLines, 1},
                 {"0", twoLines, 1},
                 {"17", twoLines, 1},
                 {"4294967299", twoLines, 1},
                 {"-1", oneLine, 1},
                 {"abc", oneLine, 1},
                 {" 5", oneLine, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        open("ENG", {{1, "Piano", "Pno.", 0, 0, 1, 0}, {2, "Flute", "Fl.", 0, 0, 1, 1}});
        boxes.clear();
        boxes.queueInput(c.answer);
        edit([](QDialog& window) {
            // Only the second row, the flute, is changed; the check on rows()[0] confirms that the
            // piano stays on channel 1.
            selectRow(window, "ListView1", 2);
            click(&window, "btnChangeMidiChannel");
        });
        ASSERT_GE(boxes.count(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, "Please enter new channel number..");
        EXPECT_EQ(boxes.boxes()[0].caption, "Change MIDI Channel");
        if (!c.message.empty()) {
            ASSERT_EQ(boxes.count(), 2u);
            EXPECT_EQ(boxes.last().text, c.answer + c.message);
            EXPECT_EQ(boxes.last().caption, "Change MIDI Channel");
        }
        EXPECT_EQ(rows()[1].channel, c.channel);
        EXPECT_EQ(rows()[0].channel, 1);
    }
}

TEST_F(InstrumentsDialog, NamesAreAskedInTheDialogsLanguage) {
    // "FR" has no prompt text of its own, so the expected prompt is empty and the caption is not
    // checked. An empty answer keeps the old name.
    const struct {
        const char* language;
        const char* button;
        const char* prompt;
        const char* title;
        const char* answer;
        Row result;
    } cases[] = {
        {"ENG", "btnChangeName", "Please enter new name..", "Change name", "Viola", {2, "Viola", "Pno.", 0, 0, 1, 0}},
        {"NL",
         "btnChangeShortName",
         "Voer een nieuwe verkorte naam in..",
         "Verander verkorte naam",
         "Vla.",
         {2, "Piano", "Vla.", 0, 0, 1, 0}},
        {"NL", "btnChangeName", "Voer een nieuwe naam in..", "Verander naam", "", {2, "Piano", "Pno.", 0, 0, 1, 0}},
        {"FR", "btnChangeName", "", "", "Piano", {2, "Piano", "Pno.", 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.button);
        open(c.language, {{1, "Piano", "Pno.", 0, 0, 1, 0}, {2, "Piano", "Pno.", 0, 0, 1, 0}});
        boxes.clear();
        boxes.queueInput(c.answer);
        edit([&](QDialog& window) {
            selectRow(window, "ListView1", 2);
            click(&window, c.button);
        });
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, c.prompt);
        if (*c.title) {
            EXPECT_EQ(boxes.last().caption, c.title);
        }
        EXPECT_EQ(rows()[1], c.result);
    }
}

TEST_F(InstrumentsDialog, MovingSwapsWholeRowsAndStopsAtTheEnds) {
    // Moving swaps whole rows, so index, glue type, channel and group travel with each name.
    open("ENG", {{1, "A", "a", 0, 0, 1, 0}, {2, "B", "b", 0, 2, 2, 1}, {3, "C", "c", 0, 2, 3, 2}});
    // A cannot move up, and C cannot move down, so each gives a box. C then moves up twice: A,B,C
    // becomes A,C,B and then C,A,B.
    edit([](QDialog& window) {
        selectRow(window, "ListView1", 1);
        click(&window, "btnMoveUp");
        selectRow(window, "ListView1", 3);
        click(&window, "btnMoveDown");
        click(&window, "btnMoveUp"); // C, still selected, goes up
        click(&window, "btnMoveUp"); // and up again, to the top
    });
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Can't move any further upwards.");
    EXPECT_EQ(boxes.boxes()[1].text, "Can't move any further downwards.");
    EXPECT_EQ(rows(),
              (std::vector<Row>{{3, "C", "c", 0, 2, 3, 2}, {1, "A", "a", 0, 0, 1, 0}, {2, "B", "b", 0, 2, 2, 1}}));
}

// Without a selected row the staff buttons do nothing, and the last staff
// cannot be deleted: a score needs one.
TEST_F(InstrumentsDialog, DeleteNeedsASelectionAndNeverTakesTheLastStaff) {
    // Without a selection, none of the six buttons shows a box. Deleting row 1 leaves the second
    // piano staff, whose glue is recalculated from -1 to 0. Delete is then disabled, so the second
    // attempt removes nothing.
    edit([](QDialog& window) {
        for (const char* button :
             {"btnDelete", "btnChangeName", "btnChangeShortName", "btnChangeMidiChannel", "btnMoveUp", "btnMoveDown"})
            click(&window, button);
        selectRow(window, "ListView1", 1);
        click(&window, "btnDelete");
        EXPECT_FALSE(child(&window, "btnDelete")->isEnabled());
        selectRow(window, "ListView1", 1);
        click(&window, "btnDelete");
    });
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(rows(), (std::vector<Row>{{2, "Piano", "Pno.", 0, 1, 1, 0}}));
}

TEST_F(InstrumentsDialog, AdvancedWidensTheWindowToTheChannels) {
    // The window is 294 wide and widens to 504 when the channel list is shown. The button's arrows
    // turn around on each click, in the dialog's language.
    open("NL", {{1, "Piano", "Pno.", 0, 0, 1, 0}});
    EXPECT_EQ(form->width(), 294);
    click(form, "btnAdvanced");
    EXPECT_EQ(form->width(), 504);
    EXPECT_EQ(textOf(child(form, "btnAdvanced")), "Meer <<");
    click(form, "btnAdvanced");
    EXPECT_EQ(form->width(), 294);
    EXPECT_EQ(textOf(child(form, "btnAdvanced")), "Meer >>");
}

// Glue, as the cases show: staves of glue type 1 with equal names join as 1 ... -1, so three "P"
// give 1, 1, -1, and the different name "Organ(b)" stays 0. A run of type 2 gives 2, -1, -1 up to
// a staff of another type, and a lone type-2 staff or staves of type 0 stay 0.
TEST(InstrumentTable, GlueJoinsPairsOfEqualNamesAndRunsOfTypeTwo) {
    const struct {
        std::vector<std::pair<std::string, int32_t>> rows; // name, glue type
        std::vector<int32_t> glue;
    } cases[] = {
        {{{"Organ", 1}, {"Organ", 1}, {"Organ(b)", 1}}, {1, -1, 0}},
        {{{"P", 1}, {"P", 1}, {"P", 1}}, {1, 1, -1}},
        {{{"P", 1}, {"Q", 1}}, {0, 0}},
        {{{"S", 2}, {"A", 2}, {"T", 2}, {"B", 0}, {"X", 2}}, {2, -1, -1, 0, 0}},
        {{{"P", 0}, {"P", 0}}, {0, 0}},
    };
    for (const auto& c : cases) {
        InstrumentTable table;
        // Every row starts with glue 7, so each expected value shows that RecalculateGlue
        // overwrote it.
        for (const auto& [name, type] : c.rows) table.append({0, name, "", 7, type, 1, 0});
        table.RecalculateGlue();
        std::vector<int32_t> glue;
        for (int32_t nr = 1; nr <= table.count(); ++nr) glue.push_back(table.row(nr).glue);
        EXPECT_EQ(glue, c.glue) << c.rows.front().first;
    }
}

} // namespace ravelle::dialogs::test
