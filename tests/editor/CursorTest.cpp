/*
 * Tests clsCursor, which turns a tool code plus its dot count and tuplet flag into the duration,
 * width, head, stem, flag and rest values a chord would get. It also tests ToolChoice, which
 * routes menu and palette clicks into the cursor and keeps at most one tool entry checked. Codes
 * with no value answer zero and report the code through the message service. A chord selected into
 * the cursor overrides head, stem and flags until SelectClear, while duration, width and rest sign
 * still come from the tool.
 */
#include "platform/lang/MessageService.h"
#include "velmora/editor/ToolChoice.h"
#include "velmora/editor/clsCursor.h"
#include "velmora/model/ChangeFlags.h"
#include "velmora/model/clsAccoord.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vl;

namespace {

// One row per tool setting: the code, dots and tuplet flag the cursor is given, then every value
// it must answer. A sign of -1 marks a note and any other sign a rest.
struct ToolValues {
    int32_t code, periods;
    bool tuplet;
    int32_t ticks, width;
    bool open, stick;
    int32_t flags, sign;
};

// Every note and rest code plain, then the dotted and triplet values that
// round.
const ToolValues kToolValues[] = {
    {1, 0, false, 1536, 600, true, false, 0, -1},
    {4, 0, false, 768, 500, true, true, 0, -1},
    {7, 0, false, 384, 400, false, true, 0, -1},
    {10, 0, false, 192, 300, false, true, 1, -1},
    {13, 0, false, 96, 200, false, true, 2, -1},
    {16, 0, false, 48, 150, false, true, 3, -1},
    {19, 0, false, 24, 100, false, true, 4, -1},
    {22, 0, false, 12, 50, false, true, 5, -1},
    {200, 0, false, 1536, 600, false, false, 0, 10},
    {203, 0, false, 768, 500, false, false, 0, 9},
    {206, 0, false, 384, 400, false, false, 0, 7},
    {209, 0, false, 192, 300, false, false, 0, 6},
    {212, 0, false, 96, 200, false, false, 0, 15},
    {215, 0, false, 48, 150, false, false, 0, 16},
    {218, 0, false, 24, 100, false, false, 0, 17},
    {221, 0, false, 12, 50, false, false, 0, 18},
    // 12 × 1.75 = 21; 25 × 1.75 = 43.75 rounds to 44, doubled.
    {22, 2, false, 21, 88, false, true, 5, -1},
    // 384 × 2 / 3; 400 × 2 / 3 = 266.7.
    {7, 0, true, 256, 267, false, true, 0, -1},
    {4, 1, false, 1152, 750, true, true, 0, -1},
    {4, 1, true, 768, 500, true, true, 0, -1},
    // A dotted triplet eighth lasts as long as a plain eighth.
    {10, 1, true, 192, 300, false, true, 1, -1},
    {203, 2, true, 896, 584, false, false, 0, 9},
};

} // namespace

TEST(Cursor, EveryToolCodeGivesItsValuesWithDotsAndTriplets) {
    clsCursor fresh;
    // A fresh cursor starts on code 1 with 1536 ticks, matching the first row of the table.
    EXPECT_EQ(fresh.CursorID, 1);
    EXPECT_EQ(fresh.Duration(), 1536);
    EXPECT_STREQ(fresh.ClassTypeName(), "clsCursor");

    for (const ToolValues& v : kToolValues) {
        clsCursor cursor;
        cursor.CursorID = v.code;
        cursor.Periods = v.periods;
        cursor.IsTuplet = v.tuplet;
        const std::string what =
            std::to_string(v.code) + " dots " + std::to_string(v.periods) + (v.tuplet ? " triplet" : "");
        // The last row's expected values follow every factor in turn. 768 ticks × 1.75 for two
        // dots = 1344, then × 2 / 3 as a triplet = 896. For the width, 250 × 1.75 = 437.5 rounds
        // to 438, doubled to 876, then × 2 / 3 = 584.
        EXPECT_EQ(cursor.Duration(), v.ticks) << what;
        EXPECT_EQ(cursor.WunitsInMeasure(), v.width) << what;
        EXPECT_EQ(cursor.OpenNote(), v.open) << what;
        EXPECT_EQ(cursor.HasStick(), v.stick) << what;
        EXPECT_EQ(cursor.FlagCount(), v.flags) << what;
        // HasFlag, IsNote and IsRest are checked as derived from the row's flag count and sign
        // rather than listed separately.
        EXPECT_EQ(cursor.HasFlag(), v.flags > 0) << what;
        EXPECT_EQ(cursor.SignNr(), v.sign) << what;
        EXPECT_EQ(cursor.IsNote(), v.sign == -1) << what;
        EXPECT_EQ(cursor.IsRest(), v.sign != -1) << what;
    }
}

TEST(Cursor, ToolsWithoutAValueReportTheCodeAndAnswerZero) {
    platform::RecordingMessageService messages;
    // Every code here lacks a value, even with dots and a triplet set. Each pass asks Duration and
    // WunitsInMeasure once, so seven codes give the 14 messages counted below.
    for (int32_t code : {400, 401, 420, 506, 600, 100, 0}) {
        clsCursor cursor;
        cursor.CursorID = code;
        cursor.Periods = 2;
        cursor.IsTuplet = true;
        EXPECT_EQ(cursor.Duration(), 0) << code;
        EXPECT_EQ(messages.last().text, "clsCursor.Duration() has an unknown CursorID:" + std::to_string(code));
        EXPECT_EQ(messages.last().caption, platform::kProgramTitle);
        EXPECT_EQ(cursor.WunitsInMeasure(), 0) << code;
        EXPECT_EQ(messages.last().text, "clsCursor.WunitsInMeasure() has an unknown CursorID:" + std::to_string(code));
        // For these codes SignNr answers -1, and head, stem and flag all answer false.
        EXPECT_EQ(cursor.SignNr(), -1) << code;
        EXPECT_FALSE(cursor.OpenNote() || cursor.HasStick() || cursor.HasFlag()) << code;
    }
    EXPECT_EQ(messages.count(), 14u);
}

TEST(Cursor, ADraggedChordGivesItsHeadStemAndFlagsButTheToolGivesTheRest) {
    auto dragged = std::make_shared<clsAccoord>();
    dragged->Constructor(std::make_shared<clsSyncMaatChange>());
    dragged->NoteOpen(true);
    dragged->UseStick(false);
    dragged->FlagCount(3);

    clsCursor cursor;
    cursor.CursorID = 206; // quarter rest
    // The chord's head, stem and flag count replace the tool's, while duration, width and sign
    // stay those of code 206. DestNoteNr takes the same note number as selectedNoteNr.
    cursor.SelectNote(3, 2, dragged, 5);
    EXPECT_EQ(cursor.SelectedMaatNr, 3);
    EXPECT_EQ(cursor.SelectedGroepNr, 2);
    EXPECT_EQ(cursor.selectedNoteNr, 5);
    EXPECT_EQ(cursor.DestNoteNr, 5);
    EXPECT_TRUE(cursor.OpenNote());
    EXPECT_FALSE(cursor.HasStick());
    EXPECT_EQ(cursor.FlagCount(), 3);
    EXPECT_TRUE(cursor.HasFlag());
    EXPECT_EQ(cursor.Duration(), 384);
    EXPECT_EQ(cursor.WunitsInMeasure(), 400);
    EXPECT_EQ(cursor.SignNr(), 7);

    // SelectClear drops the chord but keeps the bar number, so head and flags fall back to code
    // 206, which has neither.
    cursor.SelectClear();
    EXPECT_EQ(cursor.SelectedAccoord, nullptr);
    EXPECT_EQ(cursor.SelectedMaatNr, 3);
    EXPECT_FALSE(cursor.OpenNote());
    EXPECT_EQ(cursor.FlagCount(), 0);
}

TEST(Cursor, SameAsAccComparesEveryValueTheToolWouldGive) {
    clsCursor cursor;
    cursor.CursorID = 10;
    cursor.Periods = 1;
    auto chord = std::make_shared<clsAccoord>();
    chord->Constructor(std::make_shared<clsSyncMaatChange>());
    chord->Duration(cursor.Duration());
    chord->WunitsInMeasure(cursor.WunitsInMeasure());
    chord->UseStick(true);
    chord->NoteOpen(false);
    chord->FlagCount(1);
    chord->PeriodCount(1);
    // The chord copies every value of code 10 with one dot; each change below alters one value
    // that SameAsAcc compares and must break the match.
    EXPECT_TRUE(cursor.SameAsAcc(*chord));
    const std::vector<std::pair<const char*, void (*)(clsAccoord&)>> changes = {
        {"tuplet", [](clsAccoord& c) { c.IsTuplet(true); }},      {"rest", [](clsAccoord& c) { c.SignNr(6); }},
        {"dots", [](clsAccoord& c) { c.PeriodCount(0); }},        {"flags", [](clsAccoord& c) { c.FlagCount(2); }},
        {"width", [](clsAccoord& c) { c.WunitsInMeasure(451); }},
    };
    for (const auto& [what, change] : changes) {
        // Each other chord starts from the matching chord's duration, width, flag count and dots
        // before its one change is applied.
        auto other = std::make_shared<clsAccoord>();
        other->Constructor(std::make_shared<clsSyncMaatChange>());
        other->Duration(chord->Duration());
        other->WunitsInMeasure(chord->WunitsInMeasure());
        other->FlagCount(1);
        other->PeriodCount(1);
        change(*other);
        EXPECT_FALSE(cursor.SameAsAcc(*other)) << what;
    }
}

// --- tool choice ---------------------------------------------------------------

namespace {

struct PaletteLog {
    std::vector<std::pair<std::string, int32_t>> selected;
};

// Counts checked entries over all three tool menus; the test below expects one, or none for a
// palette-only tool.
int32_t checkedToolCount(const ToolChoice& choice) {
    int32_t checked = 0;
    for (auto entries :
         {ToolChoice::mnuNoteIndexes(), ToolChoice::mnuInScoreIndexes(), ToolChoice::mnuInShapeIndexes()})
        for (int32_t index : entries) checked += choice.toolChecked(index) ? 1 : 0;
    return checked;
}

} // namespace

TEST(ToolChoice, OneToolEntryIsCheckedAcrossTheThreeMenusAndThePaletteFollows) {
    clsCursor cursor;
    ToolChoice choice(cursor);
    PaletteLog palette;
    int changes = 0;
    // Records each palette selection as the menu name and index the callback receives.
    choice.setPaletteSelect(
        [&](const std::string& naam, int32_t index) { palette.selected.emplace_back(naam, index); });
    choice.setChecksChanged([&] { ++changes; });
    EXPECT_TRUE(choice.toolChecked(1));
    EXPECT_TRUE(choice.periodsChecked(0));

    choice.mnuNote_Click(411);
    EXPECT_EQ(cursor.CursorID, 411);
    EXPECT_TRUE(choice.toolChecked(411));
    EXPECT_EQ(checkedToolCount(choice), 1);
    // A click in the score menu is still reported to the palette under mnuNote, as the expected
    // list shows, and it unchecks the note menu's entry.
    choice.mnuInScore_Click(405);
    EXPECT_TRUE(choice.toolChecked(405));
    EXPECT_FALSE(choice.toolChecked(411));
    EXPECT_EQ(checkedToolCount(choice), 1);
    choice.mnuInShape_Click(504);
    EXPECT_EQ(checkedToolCount(choice), 1);
    // The repeat-bar tool is on the palette only: no entry is checked.
    choice.UCFormChoice_SelectImage("mnuNote", 408);
    // A palette click on a tool is echoed back to the palette as well and counts as a change.
    EXPECT_EQ(cursor.CursorID, 408);
    EXPECT_EQ(checkedToolCount(choice), 0);

    choice.mnuPeriods_Click(2);
    EXPECT_EQ(cursor.Periods, 2);
    EXPECT_TRUE(choice.periodsChecked(2));
    EXPECT_FALSE(choice.periodsChecked(0));

    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"mnuNote", 411}, {"mnuNote", 405}, {"mnuNote", 504}, {"mnuNote", 408}, {"mnuPeriods", 2}};
    EXPECT_EQ(palette.selected, expected);
    // Four tool clicks and one dot click make five change notices.
    EXPECT_EQ(changes, 5);
}

TEST(ToolChoice, TupletTogglesFromTheMenuAndFromThePalette) {
    clsCursor cursor;
    ToolChoice choice(cursor);
    PaletteLog palette;
    choice.setPaletteSelect(
        [&](const std::string& naam, int32_t index) { palette.selected.emplace_back(naam, index); });
    choice.mnuTuplet_Click();
    EXPECT_TRUE(cursor.IsTuplet);
    EXPECT_TRUE(choice.tupletChecked());
    choice.mnuTuplet_Click();
    EXPECT_FALSE(cursor.IsTuplet);
    EXPECT_FALSE(choice.tupletChecked());
    // Both toggles send index 1 to the palette, whatever the new state.
    const std::vector<std::pair<std::string, int32_t>> twice = {{"mnuTuplet", 1}, {"mnuTuplet", 1}};
    EXPECT_EQ(palette.selected, twice);

    // The palette switched its own item already and is not told again.
    choice.UCFormChoice_SelectImage("mnuTuplet", 7);
    EXPECT_TRUE(cursor.IsTuplet);
    EXPECT_TRUE(choice.tupletChecked());
    EXPECT_EQ(palette.selected.size(), 2u);
}

TEST(ToolChoice, PaletteEntriesThatAreNoToolRunTheirCommandOrAreIgnored) {
    platform::RecordingMessageService messages;
    clsCursor cursor;
    ToolChoice choice(cursor);
    std::vector<std::string> ran;
    choice.setStaffCommands([&] { ran.push_back("instruments"); }, [&] { ran.push_back("bars"); });

    // This name reports itself in a message; mnuSomethingElse below, by contrast, passes without
    // one.
    choice.UCFormChoice_SelectImage("mnuCrossMole", 3);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Unknown FormChoice Selection (mnuCrossMole)");
    choice.UCFormChoice_SelectImage("mnuChangeInstrumentsAndBars", 0);
    choice.UCFormChoice_SelectImage("mnuChangeMatenCount", 0);
    choice.UCFormChoice_SelectImage("mnuSomethingElse", 5);
    // The two staff commands run in the order they were picked, and none of these palette entries
    // changes the tool, which stays at code 1.
    EXPECT_EQ(ran, (std::vector<std::string>{"instruments", "bars"}));
    EXPECT_EQ(cursor.CursorID, 1);
    EXPECT_EQ(messages.count(), 1u);
}
