/*
 * Tests mouse editing end to end through EditingFixture: each test picks a tool, presses, moves or
 * releases at page positions read from the last redraw (staffBar, chordX, glyphOf), then checks
 * the score model, written bytes, messages, history snapshots and canvas layers. Groups cover note
 * entry and its limits, a bar grown wider than its line, tools that act on glyphs and drags, bar
 * commands answered by scripted dialogs and inputs, shapes, and hover previews. Positions come
 * from the last redraw, so an edit is followed by tick() before the next lookup. Table-driven
 * cases reset their state per case with openNewDocument, SetUp or by clearing the bar.
 */
#include "EditingFixture.h"
#include "TestFolder.h"

#include "tests/support/LargeScore.h"

#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/ViewState.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

using namespace vl;
using namespace vl::test;

using Positions = std::vector<int32_t>;

// --- note entry ------------------------------------------------------------------

class NoteEntry : public EditingFixture {};

// The steps run in order on one filler chord, each starting from what the step before left, and
// the identity check shows the same object is edited throughout rather than replaced.
TEST_F(NoteEntry, TheFillerRestBecomesANoteThatLaterPressesAddToAndRevalue) {
    // In a new document the first chord of bar 1, staff 1, is the fake filler rest, so each press
    // must land on its x to edit it.
    const std::shared_ptr<clsAccoord> filler = chord(1, 1, 1);
    ASSERT_TRUE(filler->IsFake());
    const StaffBar bar = staffBar(1, 1);

    // One press: the tool chosen, the staff position pressed, and the notes, duration in ticks,
    // open head and sign the chord must have afterwards.
    struct Step {
        int32_t tool;
        int32_t NoteNr;
        Positions notes;
        int32_t ticks;
        bool open;
        int32_t sign;
    };
    // Durations expected: 384 for tool 7, 768 with an open head for tool 4, and 1536 open for tool
    // 1. Sign 7 is what the rest tool leaves, the same value the glyph tests give their rest; the
    // note tools leave -1.
    const Step steps[] = {
        {7, 5, {5}, 384, false, -1}, // the rest becomes a quarter with the pressed note
        {7, 2, {2, 5}, 384, false, -1}, // the same values: one more note
        {7, 5, {2, 5, 5}, 384, false, -1}, // the same note twice gives two notes
        {4, 8, {2, 5, 5}, 768, true, -1}, // another value: the notes stay
        {206, 0, {2, 5, 5}, 384, false, 7}, // a rest tool makes it a rest that keeps its notes
        {1, 3, {3}, 1536, true, -1}, // a note tool on a rest: the pressed note alone
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("tool " + std::to_string(step.tool) + " at " + std::to_string(step.NoteNr));
        tool(step.tool);
        // The press goes to the filler's drawn centre, read anew each step because the chord's
        // width changes with its value; the tick after it redraws before the next lookup.
        press(chordX(filler, 1, 1), bar.yOf(step.NoteNr));
        tick();
        ASSERT_EQ(measure(1, 1).GetAccoordCount(), 1);
        const std::shared_ptr<clsAccoord> entered = chord(1, 1, 1);
        EXPECT_EQ(entered, filler);
        const std::string what = "tool " + std::to_string(step.tool);
        EXPECT_EQ(notesOf(*entered), step.notes) << what;
        EXPECT_EQ(entered->Duration(), step.ticks) << what;
        EXPECT_EQ(entered->NoteOpen(), step.open) << what;
        EXPECT_EQ(entered->SignNr(), step.sign) << what;
        EXPECT_FALSE(entered->IsFake()) << what;
    }
}

// Two quarters are added straight to the model and drawn, so the page shows gaps before and
// between them to press in.
TEST_F(NoteEntry, ANewChordGoesRightAfterTheChordBeforeThePointOrFirst) {
    const std::shared_ptr<clsAccoord> left = addQuarter(2, 1, {4});
    const std::shared_ptr<clsAccoord> right = addQuarter(2, 1, {4});
    tick();
    const StaffBar bar = staffBar(2, 1);
    const auto [leftX1, leftX2] = chordSpan(left, 2, 1);
    const auto [rightX1, rightX2] = chordSpan(right, 2, 1);
    // Both guards make sure the midpoints pressed later fall on empty paper, not on a chord, so
    // each press enters a new chord instead of editing one.
    ASSERT_GT(leftX1, bar.BarX + 8) << "room left of the first chord";
    ASSERT_GT(rightX1, leftX2 + 2) << "room between the chords";

    // One dot and the tuplet toggle are set before the tool is chosen, so the value entered
    // carries both.
    choice->mnuPeriods_Click(1);
    choice->mnuTuplet_Click();
    tool(10);
    // Halfway between the chords at position 6: the new chord must become second, right after the
    // chord left of the point.
    press((leftX2 + rightX1) / 2, bar.yOf(6));
    tick();
    ASSERT_EQ(measure(2, 1).GetAccoordCount(), 3);
    EXPECT_EQ(chord(2, 1, 1), left);
    const std::shared_ptr<clsAccoord> between = chord(2, 1, 2);
    EXPECT_EQ(notesOf(*between), Positions{6});
    // A dotted triplet eighth: 192 × 1.5 × 2/3 ticks, 300 wide.
    EXPECT_EQ(between->Duration(), 192);
    EXPECT_EQ(between->WunitsInMeasure(), 300);
    EXPECT_EQ(between->PeriodCount(), 1);
    EXPECT_TRUE(between->IsTuplet());
    EXPECT_EQ(between->FlagCount(), 1);

    // Left of the first chord no chord lies before the point, so the new chord becomes first and
    // the old first chord moves to second.
    press((bar.BarX + leftX1) / 2, bar.yOf(3));
    tick();
    ASSERT_EQ(measure(2, 1).GetAccoordCount(), 4);
    EXPECT_EQ(notesOf(*chord(2, 1, 1)), Positions{3});
    EXPECT_EQ(chord(2, 1, 2), left);
}

TEST_F(NoteEntry, PressesThatEnterNothing) {
    tool(clsCursor::kQuarterNote);
    // Beside every bar: only the x of the press is kept.
    press(200, 2000);
    EXPECT_FALSE(document->IsChanged());
    EXPECT_EQ(cursor.SelectedX, 150);

    // The all-voices view records no chords and enters nothing.
    window.voice = 0;
    // Bar 1 is marked changed so that the tick redraws it under voice 0 instead of keeping the
    // drawing made for voice 1.
    document->Score.GetSyncMaatItem(1)->GetDirty()->Change(true);
    tick();
    const StaffBar bar = staffBar(1, 1);
    press(bar.at(0.5), bar.yOf(4));
    EXPECT_FALSE(document->IsChanged());
}

// A press enters a note only at a position whose ledger lines are drawn at
// every zoom and which plays under every clef with any accidental: from 28
// steps above the top line to 29 below it. Further out it lands in no bar.
TEST_F(NoteEntry, APressEntersANoteOnlyWhereItsStaffReaches) {
    // The cases go down the page from bar 2 to the last bar; a case that enters nothing compares
    // the whole written document, which also catches a chord entered in another bar.
    tool(clsCursor::kQuarterNote);
    const int32_t last = document->SyncMaatCount();
    struct Case {
        const char* what;
        int32_t MaatNr, GroepNr;
        double fromMiddleLine; // page units, down
        std::optional<int32_t> entered;
    };
    // Worked case: -1000 units is 28.57 steps of 35 above the middle line at position 4, so 4 -
    // 28.57 ≈ -24.6, entered as -25. The other offsets are written as (position - 4) × 35.
    const Case cases[] = {
        {"28.6 steps above the page's first staff", 2, 1, -1000, -25},
        {"the highest position", 3, 1, (-28 - 4) * 35, -28},
        {"a step higher", 4, 1, (-29 - 4) * 35, std::nullopt},
        {"a hundred steps higher", 4, 1, (-100 - 4) * 35, std::nullopt},
        {"where no document holds a note", 4, 1, (-201 - 4) * 35, std::nullopt},
        {"the lowest position below the page's last staff", last, 2, (29 - 4) * 35, 29},
        {"a step lower", last, 2, (30 - 4) * 35, std::nullopt},
        {"sixty steps lower", last, 2, (60 - 4) * 35, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StaffBar bar = staffBar(c.MaatNr, c.GroepNr);
        // Bytes are taken before each press, so a refused press is checked against the whole
        // document and not only the pressed chord.
        const Bytes before = written(*document);
        press(bar.at(0.5), bar.BarY + c.fromMiddleLine);
        if (!c.entered) {
            EXPECT_EQ(written(*document), before);
            continue;
        }
        // Only an entering press needs the tick, which draws the changed bar before the chord is
        // read and the next case looks up its bar.
        tick();
        const Positions expected{*c.entered};
        EXPECT_EQ(notesOf(*chord(c.MaatNr, c.GroepNr, 1)), expected);
    }
}

// Where no bar is drawn a press lands in none, even where a bar of another
// line lies nearest among the bars beside or below it.
TEST_F(NoteEntry, APressWhereNoBarIsDrawnEntersNothing) {
    // Twenty-five bars fill three lines of one page, giving a line start, a line end and paper
    // below the last line to press on.
    ChangeMeasures(*document, 25); // three lines
    tick();
    ASSERT_EQ(pages.GetMaxPageNr(), 1);
    tool(clsCursor::kQuarterNote);
    // Bar 1's bass staff gives a y inside the first line for the press at its clef; the last bar's
    // bass staff gives the line's end and the heights below it.
    const StaffBar first = staffBar(1, 1), bass = staffBar(1, 2);
    const StaffBar last = staffBar(document->SyncMaatCount(), 2);
    struct Case {
        const char* what;
        double x, y;
    };
    const Case cases[] = {
        {"in the top margin", first.at(0.5), 300},
        {"where the line begins, at its clef", first.BarX - 150, bass.BarY},
        {"right of the line's end", last.BarX + last.WUnits + 100, last.BarY},
        {"below the page's last line", last.at(0.5), last.BarY + 2000},
        {"near the page's foot", last.at(0.5), 10000},
    };
    // One set of bytes serves every case, since none of them may change anything.
    const Bytes before = written(*document);
    for (const Case& c : cases) {
        press(c.x, c.y);
        EXPECT_EQ(written(*document), before) << c.what;
    }
}

TEST_F(NoteEntry, AHundredAndFirstNoteIsRefusedAndChangesNothing) {
    std::vector<int32_t> hundred;
    // i % 20 cycles through positions 0 to 19 five times; repeated positions stay separate notes,
    // so the chord holds exactly 100.
    for (int32_t i = 0; i < 100; ++i) hundred.push_back(i % 20);
    const std::shared_ptr<clsAccoord> full = addQuarter(5, 1, hundred);
    tick();
    tool(clsCursor::kQuarterNote);
    // Messages are cleared so that the count afterwards holds only the refusal.
    messages.clear();
    // A press at position 4 on the full chord would add note 101: the test expects it refused with
    // one message, the note count at 100 and no change to the document.
    press(chordX(full, 5, 1), staffBar(5, 1).yOf(4));
    EXPECT_EQ(full->GetNoteCount(), 100);
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_FALSE(document->IsChanged());
}

// A voice-measure lasts a hundred whole notes at most: presses that would
// make it longer are refused with a message naming the limit and change
// nothing, whether they enter a chord or lengthen one; a press within it
// still enters.
TEST_F(NoteEntry, NothingMakesAVoiceMeasureLongerThanADocumentHolds) {
    constexpr int32_t kHalfNoteTool = 4;
    // Nine chords of eleven whole notes each, drawn as quarters, then two
    // quarters: 1536 ticks short of the limit minus a quarter.
    std::vector<std::shared_ptr<clsAccoord>> chords;
    // Each of the nine chords lasts 11 × 1536 = 16896 ticks, 152064 in all; the two quarters bring
    // the measure to 152832, 768 below the 153600 limit.
    for (int32_t i = 0; i < 9; ++i) {
        chords.push_back(addQuarter(5, 1, {4}));
        chords.back()->Duration(11 * 1536);
    }
    addQuarter(5, 1, {4});
    addQuarter(5, 1, {4});
    tick();
    // A refused edit puts the measure's values back, not its chord objects.
    const auto quarter = [&] { return chord(5, 1, 10); };
    // The snapshot count and the chords' drawn spans are taken once, before any press; refused
    // presses must leave the count as it was.
    const int32_t snapshots = session->History.count();
    // The fifth and sixth long chords frame the gap the first press aims at.
    const auto [x1, x2] = chordSpan(chords[4], 5, 1);
    const auto [nextX1, nextX2] = chordSpan(chords[5], 5, 1);
    ASSERT_GT(nextX1, x2 + 2) << "room between the chords";

    struct Press {
        const char* what;
        int32_t tool;
        double x; // 0: on the first quarter
        bool kept;
    };
    // Against the 768 ticks left: a whole note between chords adds 1536 and a quarter made whole
    // adds 1152, so both are refused; a quarter made half adds 384 and is kept.
    const Press presses[] = {
        {"a whole note between two chords", clsCursor::kWholeNote, (x2 + nextX1) / 2, false},
        {"a quarter made whole", clsCursor::kWholeNote, 0, false},
        {"a quarter made half", kHalfNoteTool, 0, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        const Bytes before = written(*document);
        messages.clear();
        tool(p.tool);
        // An x of 0 is read as the first quarter's drawn centre, looked up at press time through
        // the lambda.
        press(p.x != 0 ? p.x : chordX(quarter(), 5, 1), staffBar(5, 1).yOf(6));
        tick();
        if (p.kept) {
            // A kept press doubles the quarter's 384 ticks to 768, shows no message and stores
            // exactly one snapshot.
            EXPECT_EQ(quarter()->Duration(), 768);
            EXPECT_EQ(messages.count(), 0u);
            EXPECT_EQ(session->History.count(), snapshots + 1);
            continue;
        }
        // A refusal leaves written bytes and history count exactly as before and shows one message
        // naming the tick limit.
        EXPECT_EQ(written(*document), before);
        EXPECT_EQ(session->History.count(), snapshots);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_NE(messages.last().text.find("A voice-measure lasts longer than 153600 ticks"), std::string::npos)
            << messages.last().text;
    }
}

// --- a bar wider than its line -----------------------------------------------------

// The benchmarks' large score at zoom 10%, as a user edits it: quarter notes
// pressed at the end of the first staff's full bar 1 until the bar is wider
// than the first line. The bar stays on that line, so every press on the
// first line's staff lands in bar 1 at the position pressed, and the file
// saved and read back holds exactly the chords pressed.
class OverfullBar : public EditingFixture {
protected:
    // Zoom 10% instead of the fixture's 0.5; the large score is put into the new document and
    // drawn before any test body runs.
    OverfullBar() : EditingFixture(0.1f) {
        vl::test::fillLargeScore(*document);
        tick();
    }

    // Each chord of a voice-measure as its list of note positions, in order, so that two measures
    // compare chord by chord.
    std::vector<Positions> chordsOf(const clsMaat& maat) {
        std::vector<Positions> chords;
        for (int32_t i = 1; i <= maat.GetAccoordCount(); ++i) chords.push_back(notesOf(*maat.GetAccoordItem(i)));
        return chords;
    }

    TestFolder files;
};

TEST_F(OverfullBar, PressesIntoAFullFirstBarLandWhereTheyAreDrawnAndTheFileHoldsThem) {
    tool(clsCursor::kQuarterNote);
    // The first staff's y is taken once, before any press, so every later press aims at the first
    // line even if bar 1 were moved.
    const double firstStaffY = staffBar(1, 1).BarY;
    // The loop below runs until bar 1 is more than 2000 units wider than this line width.
    const double lineWidth = document->PageWidth - 500 - 1000;
    std::vector<Positions> pressed = chordsOf(measure(1, 1));
    // Bar 1 starts with the eight chords the large score gives it; each press must append one
    // chord after them.
    ASSERT_EQ(pressed.size(), 8u);

    for (int32_t k = 0; document->Score.GetSyncMaatItem(1)->WUnits() <= lineWidth + 2000; ++k) {
        // Forty presses bound the loop, so a bar that stops growing fails the test instead of
        // looping forever.
        ASSERT_LT(k, 40) << "the bar grows with every quarter";
        // k % 9 cycles positions 0 to 8; for k 10 the note is position 1, pressed (1 - 4) × 35 =
        // 105 units above the first staff's BarY.
        const int32_t NoteNr = k % 9;
        // Where bar 1 is drawn now, on the height of the first line's staff.
        const StaffBar bar = staffBar(1, 1);
        // Twenty units inside the bar's right end, read after each redraw, lies after the last
        // chord, so the new chord must be appended.
        press(bar.BarX + bar.WUnits - 20, firstStaffY + (NoteNr - 4) * 35);
        tick();
        pressed.push_back({NoteNr});
        ASSERT_EQ(chordsOf(measure(1, 1)), pressed) << "press " << k;
    }
    EXPECT_EQ(staffBar(1, 1).BarY, firstStaffY) << "bar 1 stays on the first line";

    // The save dialog is answered with a path in the test folder, and the file is read back from
    // disk rather than from the document in memory.
    session->setSaveDialog([&](const std::string&) { return (files.path() / "large.vl2").string(); });
    ASSERT_TRUE(session->mnuSaveAs_Click());
    std::ifstream in(files.path() / "large.vl2", std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::unique_ptr<ScoreDocument> read = readBack(file);
    // The chords read back from the file must equal every chord pressed, in order, after the large
    // score's own eight.
    EXPECT_EQ(chordsOf(*read->Score.GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1)), pressed);
}

// --- glyph tools ------------------------------------------------------------------

class GlyphTools_ : public EditingFixture {
protected:
    // Bar 3, staff 1, gets three chords in order: one note at 4, three notes at 2, 4 and 6, and a
    // chord with no notes given sign 7 as the rest.
    void SetUp() override {
        single = addQuarter(3, 1, {4});
        triple = addQuarter(3, 1, {2, 4, 6});
        rest = addQuarter(3, 1, {});
        rest->SignNr(7);
        tick();
    }
    // Presses the glyph of a note (or of the rest, -10000).
    void pressNote(const std::shared_ptr<clsAccoord>& on, int32_t NoteNr) {
        const int32_t glyph = glyphOf(on, NoteNr);
        // A rest has no staff position of its own, so its glyph is pressed at the height of
        // position 4.
        pressGlyph(glyph, chordX(on, 3, 1), staffBar(3, 1).yOf(NoteNr == -10000 ? 4 : NoteNr));
    }
    std::shared_ptr<clsAccoord> single, triple, rest;
};

TEST_F(GlyphTools_, EraserAndAccidentalsOnNotesAndRests) {
    struct Case {
        const char* what;
        int32_t tool;
        int which; // 0 single, 1 triple, 2 rest
        int32_t NoteNr;
        int32_t chordsLeft;
        Positions tripleNotes;
        int32_t crossOf6;
        const char* message;
    };
    const Case cases[] = {
        {"eraser on the only note removes the chord", 400, 0, 4, 2, {2, 4, 6}, 0, nullptr},
        {"eraser on one of three notes", 400, 1, 4, 3, {2, 6}, 0, nullptr},
        {"eraser on a rest removes it", 400, 2, -10000, 2, {2, 4, 6}, 0, nullptr},
        {"flat", 413, 1, 6, 3, {2, 4, 6}, 3, nullptr},
        {"double sharp", 412, 1, 6, 3, {2, 4, 6}, 2, nullptr},
        {"an accidental on a rest", 411, 2, -10000, 3, {2, 4, 6}, 0, "Clicked on a rest!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same bar.
        measure(3, 1).ClearAllAccoorden();
        // The same three objects are put back, so single, triple and rest still point at the
        // chords in the bar; triple's notes are reset because an eraser case removes one.
        for (const auto& made : {single, triple, rest}) measure(3, 1).AddAccoord(made);
        triple->ClearNotes();
        for (int32_t n : {2, 4, 6}) triple->InsertNote(n, 0);
        // The restored bar is drawn again, so the glyph layers pressNote finds are current.
        tick();
        messages.clear();

        tool(c.tool);
        pressNote(c.which == 0 ? single : c.which == 1 ? triple : rest, c.NoteNr);
        EXPECT_EQ(measure(3, 1).GetAccoordCount(), c.chordsLeft);
        EXPECT_EQ(notesOf(*triple), c.tripleNotes);
        // The cases expect cross 3 on position 6 after the flat tool and 2 after the double sharp;
        // the other cases leave it 0.
        EXPECT_EQ(triple->GetNoteCross(6), c.crossOf6);
        ASSERT_EQ(messages.count(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.last().text, c.message);
        }
    }

    // The tool that removes accidentals.
    triple->SetNoteCrosses(2, 3);
    tick();
    // SetNoteCrosses put 3 on position 2; tool 410 pressed on that note must set it back to 0.
    tool(410);
    pressNote(triple, 2);
    EXPECT_EQ(triple->GetNoteCross(2), 0);
}

TEST_F(GlyphTools_, TheEraserRemovesAShapeUnderThePointerAndRedrawsAtOnce) {
    tool(clsCursor::kAddRectangle);
    // The rectangle is added at 10% of bar 3's width and y 4000, then drawn by the tick.
    press(staffBar(3, 1).at(0.1), 4000);
    tick();
    ASSERT_EQ(document->Shapes.ShapeCount(), 1);
    // The pointer is reported over the rectangle's layers, so the eraser's press on the note finds
    // the shape.
    pointerOverShapes();
    const int before = redraws;
    tool(clsCursor::kEraser);
    pressNote(single, 4);
    EXPECT_EQ(document->Shapes.ShapeCount(), 0);
    // The redraw happens within the press, without waiting for a tick.
    EXPECT_EQ(redraws, before + 1);
    EXPECT_EQ(notesOf(*single), Positions{4}) << "the shape goes, not the note";
}

// The control tells of a press the root layer (0), the window's background
// (layer 1, which hears every press) and each layer under the pointer, so
// the tools hear one click as several presses, each an edit. Only a press
// that changes the document costs a check: a click writes the document and
// reads it back once at most, and the tick after it stores those bytes.
TEST_F(GlyphTools_, AClickIsCheckedOnceHoweverManyLayersHearIt) {
    struct Case {
        const char* what;
        int32_t tool;
        bool onANote;
        int64_t checks;
        int32_t snapshots;
    };
    // Expected per click: an entered quarter and a flat on a note each cost one write, one
    // read-back and one snapshot; a flat on empty paper costs none.
    const Case cases[] = {
        {"a quarter note entered", 7, false, 1, 1},
        {"a flat on a note", 413, true, 1, 1},
        {"a flat on the paper", 413, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tool(c.tool);
        // A note case aims at position 6 of the triple chord in bar 3; a paper case aims at the
        // middle of bar 1.
        const double x = c.onANote ? chordX(triple, 3, 1) : staffBar(1, 1).at(0.5);
        const double y = c.onANote ? staffBar(3, 1).yOf(6) : staffBar(1, 1).yOf(4);
        // Layers 0 and 1 hear every press; a click on a note is also heard by its glyph layer, so
        // that click arrives as three presses.
        std::vector<int32_t> hearing = {0, 1};
        if (c.onANote) hearing.push_back(glyphOf(triple, 6));
        const DocumentSession::Work before = session->WorkDone();
        const int32_t snapshots = session->History.count();
        // Each layer's press goes straight to the handler, as the control sends them for one
        // click, all before a single tick.
        for (const int32_t layer : hearing) editing->Layrix1_MouseButtonDown(layer, 1, px(x), px(y));
        tick();
        EXPECT_EQ(session->WorkDone().readBacks - before.readBacks, c.checks);
        EXPECT_EQ(session->WorkDone().writes - before.writes, c.checks);
        EXPECT_EQ(session->History.count() - snapshots, c.snapshots);
    }
    // The flat entered by the second case is still on position 6 after the third case's press on
    // paper.
    EXPECT_EQ(triple->GetNoteCross(6), 3);
    EXPECT_EQ(messages.count(), 0u) << messages.last().text;
}

TEST_F(GlyphTools_, SelectDragsANoteUpOrDownItsStaff) {
    // Position 2 carries cross 1 before the drags, so the first drag shows whether the accidental
    // moves with the note.
    triple->SetNoteCrosses(2, 1);
    tool(clsCursor::kSelect);
    struct Drag {
        const char* what;
        int32_t from, to;
        Positions after;
        const char* message;
        bool changes;
    };
    // Positions count down the staff: two steps up is two less.
    const Drag drags[] = {
        {"a sharp moved two steps up stays sharp", 2, 0, {0, 4, 6}, nullptr, true},
        {"onto another note of the chord", 0, 4, {0, 4, 6}, "Can't drag note to another note that exists.", false},
        {"without a move", 6, 6, {0, 4, 6}, nullptr, false},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        // Each drag starts from a fresh redraw, since the drag before may have moved the note or
        // shown its glyph again.
        tick();
        messages.clear();
        const int32_t glyph = glyphOf(triple, d.from);
        const double x = chordX(triple, 3, 1);
        const StaffBar bar = staffBar(3, 1);
        // The press hides the held note's glyph and selects its chord until the release.
        pressNote(triple, d.from);
        EXPECT_EQ(window.visibility[glyph], layrix::LX_VIS_HIDEALL);
        ASSERT_EQ(cursor.SelectedAccoord, triple);
        // A drag to the same position gets no move, only a release, to check that a press and
        // release alone change nothing.
        if (d.to != d.from) moveTo(x + 300, bar.yOf(d.to));
        // The release lies 300 units right of the chord; the expected notes show only the height
        // decides the new position.
        release(x + 300, bar.yOf(d.to));
        EXPECT_EQ(cursor.SelectedAccoord, nullptr);
        EXPECT_EQ(notesOf(*triple), d.after);
        ASSERT_EQ(messages.count(), d.message ? 1u : 0u);
        if (d.message) {
            EXPECT_EQ(messages.last().text, d.message);
        }
        EXPECT_EQ(document->IsChanged(), d.changes);
        if (!d.changes) {
            EXPECT_EQ(window.visibility[glyph], layrix::LX_VIS_INHERIT) << "the hidden glyph shows again";
        }
    }
    // The note moved from 2 to 0 keeps cross 1.
    EXPECT_EQ(triple->GetNoteCross(0), 1);
}

TEST_F(GlyphTools_, ADragFollowsThePointerInAScrolledViewAtItsOwnXAndStaff) {
    // Negative root offsets scroll the view; the drag must still map the pointer back to page
    // positions.
    window.rootX = -1234;
    window.rootY = -40;
    tool(clsCursor::kSelect);
    const StaffBar bar = staffBar(3, 1);
    pressNote(single, 4);
    // Over the other staff the note still follows in its own one.
    const StaffBar below = staffBar(3, 2);
    // The x comes from staff 2 of the same bar and the y from position 1 of the note's own staff;
    // DestNoteNr is counted in the note's staff.
    moveTo(below.at(0.9), bar.yOf(1));
    EXPECT_EQ(cursor.DestNoteNr, 1);
    release(below.at(0.9), bar.yOf(1));
    EXPECT_EQ(notesOf(*single), Positions{1});
}

// A note dragged in its own staff over the staff above keeps to where its
// own staff reaches: one step further, the drop puts it back.
TEST_F(GlyphTools_, ADragEndsOnlyWhereTheNotesStaffReaches) {
    // A note at 4 on staff 2 of bar 3, dragged up over staff 1 above it.
    const std::shared_ptr<clsAccoord> bass = addQuarter(3, 2, {4});
    tick();
    tool(clsCursor::kSelect);
    const StaffBar own = staffBar(3, 2);
    struct Drag {
        int32_t to;
        Positions after;
    };
    // -29 is one step past the highest position, -28, so that drag returns the note to 4 and the
    // -28 drag moves it; both start from 4, since the first drag leaves the note there.
    for (const Drag& d : {Drag{-29, {4}}, Drag{-28, {-28}}}) {
        SCOPED_TRACE(d.to);
        tick();
        const int32_t from = notesOf(*bass)[0];
        const int32_t glyph = glyphOf(bass, from);
        const double x = chordX(bass, 3, 2);
        pressGlyph(glyph, x, own.yOf(from));
        moveTo(x, own.yOf(d.to));
        EXPECT_EQ(cursor.DestNoteNr, d.after[0]) << "the pointer lies over the staff above";
        // The hover group is empty exactly when the target equals the start, that is, when the
        // release will move nothing.
        EXPECT_EQ(liveChildren(layers.HoverGroupID).empty(), d.after[0] == from)
            << "the preview shows only where the release moves the note";
        release(x, own.yOf(d.to));
        EXPECT_EQ(notesOf(*bass), d.after);
        if (d.after[0] == from) {
            EXPECT_EQ(window.visibility[glyph], layrix::LX_VIS_INHERIT) << "the hidden glyph shows again";
        }
    }
}

// A drop shown and then left for a place where none is shown (out of every
// bar, above the staff or beside it in the margin) is no drop: the release
// leaves the note where it was and shows its glyph again.
TEST_F(GlyphTools_, AReleaseWhereNoDropIsShownMovesNothing) {
    tool(clsCursor::kSelect);
    const StaffBar bar = staffBar(3, 1);
    const double x = chordX(single, 3, 1);
    const struct {
        const char* what;
        int32_t shown;
        double awayX, awayY;
    } drags[] = {
        {"from the top of the reach to above every bar", StaffReach::kHighest, x, 10},
        {"from above the staff to the margin beside it", -6, 10, bar.yOf(-6)},
    };
    // First case: StaffReach::kHighest shows a drop, then y 10 lies above every bar; second: -6
    // shows a drop, then x 10 lies in the margin beside the staff.
    for (const auto& d : drags) {
        SCOPED_TRACE(d.what);
        tick();
        const Bytes before = written(*document);
        const int32_t snapshots = session->History.count();
        const int32_t glyph = glyphOf(single, 4);
        pressNote(single, 4);
        moveTo(x, bar.yOf(d.shown));
        ASSERT_FALSE(liveChildren(layers.HoverGroupID).empty()) << "the drop is shown";
        moveTo(d.awayX, d.awayY);
        ASSERT_TRUE(liveChildren(layers.HoverGroupID).empty()) << "no drop is shown";
        release(d.awayX, d.awayY);
        tick();
        // The note is still at 4, the bytes are those from before the press, and the tick stored
        // no snapshot.
        EXPECT_EQ(notesOf(*single), Positions{4});
        EXPECT_EQ(written(*document), before);
        EXPECT_EQ(session->History.count(), snapshots);
        EXPECT_EQ(window.visibility[glyph], layrix::LX_VIS_INHERIT) << "the hidden glyph shows again";
    }
}

// A command given while a note is held first ends the drag: the note stays
// where it was, its glyph shows again, the preview goes, and the release
// after the command changes nothing and stores nothing.
TEST_F(GlyphTools_, ANoteHeldWhenTheDragIsCancelledStaysAndTheReleaseChangesNothing) {
    tool(clsCursor::kSelect);
    const int32_t glyph = glyphOf(triple, 2);
    const double x = chordX(triple, 3, 1);
    const StaffBar bar = staffBar(3, 1);
    const int32_t snapshots = session->History.count();
    // Position 2 of the triple chord is held and moved to -1, so a drop is shown before the
    // cancel.
    pressNote(triple, 2);
    moveTo(x, bar.yOf(-1));
    ASSERT_FALSE(liveChildren(layers.HoverGroupID).empty());
    ASSERT_TRUE(editing->HoldsDrag());

    // CancelDrag alone, with no release, must end the hold, clear the selection, show the glyph
    // and remove the preview.
    editing->CancelDrag();
    EXPECT_FALSE(editing->HoldsDrag());
    EXPECT_EQ(cursor.SelectedAccoord, nullptr);
    EXPECT_EQ(window.visibility[glyph], layrix::LX_VIS_INHERIT);
    EXPECT_TRUE(liveChildren(layers.HoverGroupID).empty());

    // The later release at the shown drop must find no drag, leaving the triple chord, second in
    // the bar, with 2, 4 and 6.
    release(x, bar.yOf(-1));
    tick();
    EXPECT_EQ(notesOf(*chord(3, 1, 2)), (Positions{2, 4, 6}));
    EXPECT_EQ(session->History.count(), snapshots);
    EXPECT_FALSE(document->IsChanged());
}

// The session's own commands end a held drag however they arrive, with no
// window in between: after the command the held note shows where it was,
// and the release has nothing to drop into the document the command left,
// which a second chord never gains a note of.
TEST_F(GlyphTools_, ACommandOfTheSessionWhileANoteIsHeldLeavesTheReleaseNothing) {
    TestFolder files;
    const struct {
        const char* what;
        bool undoneFirst;
        std::function<void()> command;
    } cases[] = {
        {"undo", false, [&] { session->mnuUndo_Click(); }},
        {"redo", true, [&] { session->mnuRedo_Click(); }},
        {"an edit", false, [&] { session->Edit([&] { addQuarter(4, 1, {3}); }); }},
        {"save", false,
         [&] {
             // The save case names the document after a file in the test folder, so mnuSave_Click
             // has a path to write to.
             session->NameAfter((files.path() / "saved.vl2").string());
             session->mnuSave_Click();
         }},
        {"the question before closing", false,
         [&] {
             // The closing question is answered No before QueryUnload asks it.
             messages.queueAnswer(platform::AnswerNo);
             session->QueryUnload();
         }},
    };
    // Every chord of the score, by its notes.
    const auto allChords = [&] {
        std::vector<Positions> chords;
        for (int32_t bar = 1; bar <= document->SyncMaatCount(); ++bar)
            for (int32_t staff = 1; staff <= 2; ++staff)
                for (int32_t i = 1; i <= measure(bar, staff).GetAccoordCount(); ++i)
                    chords.push_back(notesOf(*chord(bar, staff, i)));
        return chords;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again by hand because openNewDocument gives a fresh document without the
        // three chords of bar 3.
        openNewDocument();
        SetUp();
        // The quarter added in bar 2 and drawn gives undo a step; in the redo case it is undone
        // first, so redo has one.
        addQuarter(2, 1, {3});
        tick();
        if (c.undoneFirst) {
            session->mnuUndo_Click();
            tick();
        }
        tool(clsCursor::kSelect);
        const double x = chordX(triple, 3, 1);
        const StaffBar bar = staffBar(3, 1);
        const int32_t glyph = glyphOf(triple, 2);
        pressNote(triple, 2);
        moveTo(x, bar.yOf(-1));
        ASSERT_TRUE(editing->HoldsDrag());

        // The command runs while position 2 is still held over -1.
        c.command();
        EXPECT_FALSE(editing->HoldsDrag());
        EXPECT_EQ(window.visibility[glyph], layrix::LX_VIS_INHERIT) << "the held note shows where it was";
        tick();
        // The state after the command, once drawn, is the baseline for the release: bytes, chords,
        // history count and whether redo is possible.
        const Bytes afterCommand = written(*document);
        const std::vector<Positions> chordsAfterCommand = allChords();
        const int32_t snapshots = session->History.count();
        const bool canRedo = session->History.CanGoForward();

        release(x, bar.yOf(-1));
        tick();
        EXPECT_EQ(written(*document), afterCommand) << "the release changed nothing";
        EXPECT_EQ(allChords(), chordsAfterCommand);
        EXPECT_EQ(session->History.count(), snapshots);
        EXPECT_EQ(session->History.CanGoForward(), canRedo);
    }
}

TEST_F(GlyphTools_, InTheAllVoicesViewNoGlyphIsFound) {
    window.voice = 0;
    document->Score.GetSyncMaatItem(3)->GetDirty()->Change(true);
    tick();
    // The redraw under voice 0 records no note glyphs, so no layer leads back to a chord.
    EXPECT_EQ(pages.Results().ResultNotes().count(), 0);
    tool(clsCursor::kEraser);
    // The eraser pressed on the topmost layer must find nothing and leave the three chords of bar
    // 3.
    editing->Layrix1_MouseButtonDown(canvas.layerCount() - 1, 1, px(1000), px(2000));
    EXPECT_EQ(measure(3, 1).GetAccoordCount(), 3);
}

// --- score commands ----------------------------------------------------------------

class ScoreCommands_ : public EditingFixture {
protected:
    // A press of a score tool in the left or right half of a bar of staff 1.
    void pressBar(int32_t tool_, int32_t MaatNr, bool rightHalf) {
        tool(tool_);
        const StaffBar bar = staffBar(MaatNr, 1);
        // 25% or 75% of the bar's width at position 4 of staff 1, so the score tools see which
        // half of the bar was pressed.
        press(bar.at(rightHalf ? 0.75 : 0.25), bar.yOf(4));
    }
    std::shared_ptr<clsSyncMaat> bar(int32_t MaatNr) { return document->Score.GetSyncMaatItem(MaatNr); }
    int32_t barCount() const {
        // The document's bar count and the score's own must agree every time the count is read.
        EXPECT_EQ(document->SyncMaatCount(), document->Score.GetSyncMaatCount());
        return document->SyncMaatCount();
    }
    // The clefs, key and time signature bar 1 sets.
    std::vector<int32_t> firstBarSignatures() {
        const clsSyncMaat& first = *bar(1);
        return {first.GetMaatGroupItem(1)->clef(), first.GetMaatGroupItem(2)->clef(), first.KeySignatureNr(),
                first.TimeSignatureAbove(), first.TimeSignatureBelow()};
    }
    // The new document's values in the order firstBarSignatures returns them: clef of staff 1,
    // clef of staff 2, key, time above, time below.
    static std::vector<int32_t> newDocumentSignatures() { return {1, 2, 1, 4, 4}; }
};

TEST_F(ScoreCommands_, InsertBarsAtTheNearestBarLine) {
    struct Case {
        const char* answer;
        int32_t MaatNr;
        bool rightHalf;
        int32_t bars;
        int32_t oldBarNowAt; // 0: nothing inserted
    };
    // A left half inserts before the bar (old bar 3 moves to 5), a right half after it (old bar 10
    // stays). "2.5" gives 2 bars and "3.5" gives 4, the counts rounding half to even gives; text,
    // empty, zero and negative answers insert nothing.
    const Case cases[] = {
        {"2", 3, false, 12, 5},   {"2", 10, true, 12, 10}, {"2.5", 3, false, 12, 5}, {"3.5", 3, true, 14, 3},
        {"abc", 3, false, 10, 3}, {"", 3, false, 10, 3},   {"0", 3, false, 10, 3},   {"-2", 3, false, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\" in bar " + std::to_string(c.MaatNr));
        // Each case starts from a new document of 10 bars.
        openNewDocument();
        const std::shared_ptr<clsSyncMaat> old = bar(c.MaatNr);
        messages.queueInput(c.answer);
        pressBar(clsCursor::kInsertBars, c.MaatNr, c.rightHalf);
        // The only message is the input prompt itself; even the answers that insert nothing add no
        // second one.
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, "Enter number of measures to insert.");
        EXPECT_EQ(messages.last().caption, "Insert Measures");
        EXPECT_TRUE(messages.last().isInput);
        messages.clear();
        EXPECT_EQ(barCount(), c.bars);
        EXPECT_EQ(bar(c.oldBarNowAt), old);
        // Every bar, new or old, holds 8 voice-measures: 2 staves × 4 voices.
        for (int32_t m = 1; m <= barCount(); ++m) EXPECT_EQ(bar(m)->GetMaatCount(), 8) << "bar " << m;
        if (c.bars > 10) {
            // Nothing but the whole-bar rest of an empty staff, which the
            // edit's check lays out as the redraw does.
            const int32_t first = c.rightHalf ? c.MaatNr + 1 : c.MaatNr;
            EXPECT_FALSE(bar(first)->GetMaatGroupItem(1)->HasNonFakeAccoord());
        }
        tick();
    }
}

TEST_F(ScoreCommands_, BarCountsPastWhatADocumentHoldsAreRefused) {
    // 10 bars plus 9990 would make 10000, one past the 9999 limit; 1e9 lies far past it and 1e400
    // exceeds even the range of a double.
    for (const char* answer : {"9990", "1e9", "1e400"}) {
        SCOPED_TRACE(answer);
        messages.queueInput(answer);
        pressBar(clsCursor::kInsertBars, 2, false);
        // Two messages: the prompt, then the refusal naming the limit.
        ASSERT_EQ(messages.count(), 2u);
        EXPECT_EQ(messages.last().text, "A document holds at most this number of measures: 9999");
        EXPECT_EQ(barCount(), 10);
        messages.clear();
    }
    messages.queueInput("99999");
    // Deleting 99999 bars is refused the same way, and the document stays unchanged.
    pressBar(clsCursor::kDeleteBars, 2, false);
    EXPECT_EQ(messages.count(), 2u);
    EXPECT_EQ(barCount(), 10);
    EXPECT_FALSE(document->IsChanged());
}

TEST_F(ScoreCommands_, BarsInsertedBeforeTheFirstBarTakeOverItsSignatures) {
    const std::shared_ptr<clsSyncMaat> old = bar(1);
    messages.queueInput("2");
    pressBar(clsCursor::kInsertBars, 1, false);
    ASSERT_EQ(barCount(), 12);
    EXPECT_EQ(bar(3), old);
    EXPECT_EQ(firstBarSignatures(), newDocumentSignatures());
    // The old first bar, now third, has its own key, lower time value and staff 2 clef at 0, since
    // the new bar 1 carries them.
    EXPECT_EQ(old->KeySignatureNr(), 0);
    EXPECT_EQ(old->TimeSignatureBelow(), 0);
    EXPECT_EQ(old->GetMaatGroupItem(2)->clef(), 0);
    // Lookups that walk back through earlier bars still find clef 2 on staff 2 and a lower time
    // value of 4 at bars 1, 3 and 12.
    for (int32_t m : {1, 3, 12}) {
        EXPECT_EQ(document->Score.GetClefRecursive(m, 2), 2);
        EXPECT_EQ(document->Score.GetTimeSignatureBelowRecursive(m), 4);
    }
}

TEST_F(ScoreCommands_, DeleteBarsFromThePressedBarNeverTheLast) {
    struct Case {
        const char* answer;
        int32_t MaatNr;
        int32_t bars;
    };
    // The cases run on one document: 10 bars become 8, stay 8 on a text answer, become 6, then 99
    // from bar 1 leaves a single bar.
    const Case cases[] = {{"5", 9, 8}, {"x", 3, 8}, {"2", 3, 6}, {"99", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer ") + c.answer);
        messages.queueInput(c.answer);
        // Bars after the first are pressed in their right half, bar 1 in its left.
        pressBar(clsCursor::kDeleteBars, c.MaatNr, c.MaatNr > 1);
        EXPECT_EQ(barCount(), c.bars);
        tick();
    }
    // The last bar keeps what was in force at it; a one-bar score asks nothing.
    EXPECT_EQ(firstBarSignatures(), newDocumentSignatures());
    messages.clear();
    // With one bar left, the delete tool asks nothing and deletes nothing.
    pressBar(clsCursor::kDeleteBars, 1, false);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(barCount(), 1);
}

TEST_F(ScoreCommands_, DeletingTheFirstBarsKeepsWhatWasInForceAtTheNewFirst) {
    // Bar 4 gets key 5 and bar 2 clef 3 on staff 1; deleting three bars from bar 1 makes old bar 4
    // the first.
    bar(4)->KeySignatureNr(5);
    bar(2)->GetMaatGroupItem(1)->clef(3);
    tick();
    messages.queueInput("3");
    pressBar(clsCursor::kDeleteBars, 1, false);
    ASSERT_EQ(barCount(), 7);
    // The new first bar carries clef 3 from old bar 2, staff 2's clef 2, its own key 5 and the 4/4
    // in force.
    EXPECT_EQ(firstBarSignatures(), (std::vector<int32_t>{3, 2, 5, 4, 4}));
}

// Every command that changes the number of bars or staves, an undo and an
// open: the document written after each holds as many bars and staves as
// the score, a staff table row for each staff, and reads back as itself.
TEST_F(ScoreCommands_, BarAndStaffCountsFollowTheScoreThroughEveryChange) {
    // Another new document, cut to 4 bars and given one instrument, written to bytes for the open
    // step.
    const auto oneStaffOfFourBars = [this] {
        auto other = newDocument();
        ChangeMeasures(*other, 4);
        EXPECT_TRUE(ApplyInstrumentsAnswer(*other, {{{2, "Bass", "Ba.", 0, 0, 1, 0}}, {}}));
        return written(*other);
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        int32_t bars, staves;
    };
    // The counts run on from step to step: 10 bars become 12 and then 9; the staves go 2, 3, 2; 14
    // bars; the two undos go back to 9 bars and then to 3 staves.
    const Step steps[] = {
        {"insert two bars before bar 1",
         [&] {
             messages.queueInput("2");
             pressBar(clsCursor::kInsertBars, 1, false);
         },
         12, 2},
        {"delete three bars from bar 2",
         [&] {
             messages.queueInput("3");
             pressBar(clsCursor::kDeleteBars, 2, false);
         },
         9, 2},
        {"three staves",
         [&] {
             messages.queueInput("3");
             AskStaffCount(*document);
         },
         9, 3},
        {"the instruments dialog drops the first staff",
         [&] {
             ApplyInstrumentsAnswer(*document, {{{2, "B", "B.", 0, 0, 1, 0}, {3, "C", "C.", 0, 0, 1, 0}}, {}});
         },
         9, 2},
        {"fourteen measures", [&] { ChangeMeasures(*document, 14); }, 14, 2},
        {"undo", [&] { session->mnuUndo_Click(); }, 9, 2},
        {"undo again", [&] { session->mnuUndo_Click(); }, 9, 3},
        {"open",
         [&] {
             // The bytes are read into the same document, replacing its 9 bars and 2 staves with 4
             // and 1.
             BytesStream file(oneStaffOfFourBars());
             DocumentFile::ReadFrom(*document, file);
         },
         4, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        tick();
        messages.clear();
        EXPECT_EQ(document->SyncMaatCount(), step.bars);
        EXPECT_EQ(document->GroepCount(), step.staves);
        for (int32_t m = 1; m <= document->Score.GetSyncMaatCount(); ++m)
            EXPECT_EQ(bar(m)->GetMaatCount(), step.staves * clsSyncMaat::kVoicesPerStaff) << "bar " << m;
        EXPECT_EQ(document->Instruments.ItemCount(), step.staves);
        const Bytes bytes = written(*document);
        EXPECT_EQ(messages.count(), 0u) << messages.last().text;
        const std::unique_ptr<ScoreDocument> copy = readBack(bytes);
        EXPECT_EQ(copy->SyncMaatCount(), step.bars);
        EXPECT_EQ(copy->GroepCount(), step.staves);
        // Written, read back and written again, the document must give the same bytes.
        EXPECT_EQ(written(*copy), bytes);
    }
}

TEST_F(ScoreCommands_, RepeatSignsOfTheNearestBarLineAtBothEdges) {
    struct Case {
        int32_t MaatNr;
        bool rightHalf;
        int32_t leftBar;
        bool leftEnabled, rightEnabled;
    };
    // Bar 1's left half has no bar before it (left bar 0, left side off); bar 10's right half has
    // none after it; bar 4's right half is the line between bars 4 and 5.
    const Case cases[] = {{1, false, 0, false, true}, {10, true, 10, true, false}, {4, true, 4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bar " + std::to_string(c.MaatNr));
        // The dialog answers left sign 2 and right sign 1; constructed records the arguments the
        // editor built it with.
        ScriptedDialog& dialog = window.queue("FORMMRC", true, {{"GetLeft", int32_t(2)}, {"GetRight", int32_t(1)}});
        pressBar(clsCursor::kRepeatSigns, c.MaatNr, c.rightHalf);
        ASSERT_EQ(dialog.constructed.size(), 6u);
        EXPECT_EQ(dialog.constructed[0].toString(), "ENG");
        EXPECT_EQ(dialog.constructed[3].toBool(), c.leftEnabled);
        EXPECT_EQ(dialog.constructed[4].toBool(), c.rightEnabled);
        EXPECT_EQ(dialog.constructed[5].toLong(), c.leftBar);
        if (c.leftEnabled) {
            // The left answer lands on the bar before the line as its right repeat, the right
            // answer on the bar after it as its left repeat.
            EXPECT_EQ(bar(c.leftBar)->RepeatRight(), 2);
        }
        if (c.rightEnabled) {
            EXPECT_EQ(bar(c.leftBar + 1)->RepeatLeft(), 1);
        }
        tick();
    }
    // No case sets bar 10's left repeat, since bar 10 only ever lies left of the pressed line.
    EXPECT_EQ(bar(10)->RepeatLeft(), 0);
}

TEST_F(ScoreCommands_, ClefKeyTimeAndRepeatBarDialogs) {
    // Cancel applies nothing.
    window.queue("FORMCC", false, {{"ClefNr", int32_t(3)}});
    pressBar(clsCursor::kClef, 3, false);
    EXPECT_FALSE(document->IsChanged());

    // OK with clef 3 sets it on staff 1 of bar 3.
    window.queue("FORMCC", true, {{"ClefNr", int32_t(3)}});
    pressBar(clsCursor::kClef, 3, false);
    EXPECT_EQ(bar(3)->GetMaatGroupItem(1)->clef(), 3);

    // The key already in force leaves the bar without a change of its own.
    ScriptedDialog& same = window.queue("FORMKSC", true, {{"SignatureNr", int32_t(1)}});
    pressBar(clsCursor::kKeySignature, 5, false);
    // The dialog is built with the key in force, 1, and choosing that key leaves bar 5 at 0, with
    // no key of its own.
    EXPECT_EQ(same.constructed[1].toLong(), 1);
    EXPECT_EQ(bar(5)->KeySignatureNr(), 0);
    window.queue("FORMKSC", true, {{"SignatureNr", int32_t(4)}});
    pressBar(clsCursor::kKeySignature, 5, false);
    EXPECT_EQ(bar(5)->KeySignatureNr(), 4);
    // The first bar keeps a key of its own, as a file holds it, so the
    // document saved opens as it was.
    window.queue("FORMKSC", true, {{"SignatureNr", int32_t(0)}});
    pressBar(clsCursor::kKeySignature, 1, false);
    EXPECT_EQ(bar(1)->KeySignatureNr(), KeyNone);
    EXPECT_EQ(written(*readBack(written(*document))), written(*document));

    // Bar 6 gets 3/4 of its own; the answer with CheckVisible off removes it, leaving the lower
    // value 0.
    bar(6)->SetTimeSignature(3, 4);
    window.queue("FORMTC", true, {{"CheckVisible", false}, {"CheckGraphical", true}, {"above", 5}, {"below", 8}});
    pressBar(clsCursor::kTimeSignature, 6, true);
    EXPECT_EQ(bar(6)->TimeSignatureBelow(), 0);
    ScriptedDialog& time =
        window.queue("FORMTC", true, {{"CheckVisible", true}, {"CheckGraphical", false}, {"above", 5}, {"below", 8}});
    // Bar 7 has no time of its own, so the dialog is built with that flag off; with CheckVisible
    // on, the answer 5/8, not graphical, is set.
    pressBar(clsCursor::kTimeSignature, 7, true);
    EXPECT_FALSE(time.constructed[1].toBool()) << "bar 7 sets no time of its own";
    EXPECT_EQ(time.constructed[2].toLong(), 4);
    EXPECT_EQ(bar(7)->TimeSignatureAbove(), 5);
    EXPECT_EQ(bar(7)->TimeSignatureBelow(), 8);
    EXPECT_FALSE(bar(7)->TimeSignatureGraphical());

    window.queue("FORMMRC2", true, {{"GetLinetype", int32_t(3)}, {"GetCaption", "1."}});
    pressBar(clsCursor::kRepeatBar, 8, false);
    EXPECT_EQ(bar(8)->RepeatLineType(), 3);
    EXPECT_EQ(bar(8)->RepeatText(), "1.");
    messages.clear();
    // A caption the document cannot store is refused: the line type stays 3 and one message says
    // so.
    window.queue("FORMMRC2", true, {{"GetLinetype", int32_t(1)}, {"GetCaption", "\xE2\x88\x9A"}});
    pressBar(clsCursor::kRepeatBar, 8, false);
    EXPECT_EQ(bar(8)->RepeatLineType(), 3);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("cannot store"), std::string::npos);
}

TEST_F(ScoreCommands_, LyricsWalkTheChordsWithTabUpToTheLast) {
    const std::shared_ptr<clsAccoord> first = addQuarter(10, 1, {4});
    const std::shared_ptr<clsAccoord> last = addQuarter(10, 1, {5});
    tick();
    // The redraw count is taken after the tick, so any redraw during the lyric loop would show.
    const int before = redraws;
    // Three dialogs are queued in order: the first is only centred, never shown; the next two
    // answer la and lo with Tab, walking from the first chord to the last.
    ScriptedDialog& centred = window.queue("FORML", false);
    ScriptedDialog& one = window.queue("FORML", true, {{"GetLyric", "la"}, {"DidTab", true}});
    ScriptedDialog& two = window.queue("FORML", true, {{"GetLyric", "lo"}, {"DidTab", true}});
    // The modal dialogs give the timer its chances; it must not redraw the
    // records the loop walks.
    one.whileShown = two.whileShown = [this] { tick(); };
    tool(clsCursor::kLyrics);
    press(chordX(first, 10, 1), staffBar(10, 1).yOf(4));
    EXPECT_EQ(centred.centred, 1);
    EXPECT_FALSE(centred.shown);
    EXPECT_EQ(one.constructed[1].toString(), "");
    EXPECT_EQ(first->Lyrics(), "la");
    EXPECT_EQ(last->Lyrics(), "lo");
    EXPECT_EQ(redraws, before);
    EXPECT_EQ(window.ensured.size(), 2u);
    EXPECT_TRUE(liveChildren(layers.PlaybackGroupID).empty()) << "the highlight goes with the loop";

    // OK ends the loop; a lyric a document cannot hold is refused.
    window.queue("FORML", false);
    window.queue("FORML", true, {{"GetLyric", "\xE2\x88\x9A"}, {"DidTab", false}});
    messages.clear();
    press(chordX(first, 10, 1), staffBar(10, 1).yOf(4));
    // The unstorable lyric leaves la in place and shows one message.
    EXPECT_EQ(first->Lyrics(), "la");
    EXPECT_EQ(messages.count(), 1u);
}

// --- shapes ------------------------------------------------------------------------

class ShapeTools_ : public EditingFixture {
protected:
    const Shape& onlyShape() {
        EXPECT_EQ(document->Shapes.ShapeCount(), 1);
        return *document->Shapes.ShapeItem(1);
    }
    // The top left corner of the first shape, a rectangle.
    std::pair<double, double> corner() {
        const auto& rect = dynamic_cast<const clsShapeRect&>(*document->Shapes.ShapeItem(1));
        return {rect.X1(), rect.Y1()};
    }
    // The select tool picks up the rectangle drawn at (1000, 4000) and
    // carries it 400 units right and 200 down.
    void holdTheRectangleCarried() {
        pointerOverShapes();
        tool(clsCursor::kSelect);
        moveTo(1100, 4100);
        // The highest layer the pointer is over is pressed, the top of the rectangle's drawing.
        pressGlyph(*canvas.pointerOver.rbegin(), 1100, 4100);
        moveTo(1500, 4300);
        // A carry of 400 right and 200 down moves the corner from 1000, 4000 to 1400, 4200.
        ASSERT_EQ(corner(), std::pair(1400.0, 4200.0));
    }
};

TEST_F(ShapeTools_, EachToolAddsItsShapeAtThePressOnThePageShown) {
    struct Case {
        int32_t tool;
        const char* type;
        int32_t lastField; // border, bitmap or sign
    };
    // For a stretched image the last field is the index into DocBitmapIDs, so 502, 503, 505 and
    // 506 take bitmaps 2 to 5.
    const Case cases[] = {{500, "vl3.clsShapeImage", 8},         {501, "vl3.clsShapeRect", 8},
                          {502, "vl3.clsShapeStrechedImage", 2}, {503, "vl3.clsShapeStrechedImage", 3},
                          {505, "vl3.clsShapeStrechedImage", 4}, {506, "vl3.clsShapeStrechedImage", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        document->Shapes.Clear();
        tool(c.tool);
        press(1000, 2000);
        const Shape& shape = onlyShape();
        EXPECT_EQ(shape.ShapeTypeName(), c.type);
        if (auto* rect = dynamic_cast<const clsShapeRect*>(&shape)) {
            EXPECT_EQ(std::vector<double>({rect->X1(), rect->Y1(), rect->X2(), rect->Y2()}),
                      std::vector<double>({1000, 2000, 1300, 2200}));
            EXPECT_EQ(rect->BorderSize(), c.lastField);
            EXPECT_EQ(rect->PageNr(), 1);
        } else if (auto* image = dynamic_cast<const clsShapeStrechedImage*>(&shape)) {
            EXPECT_EQ(image->X2(), 1300);
            EXPECT_EQ(image->SourceBitmap(), layers.DocBitmapIDs[size_t(c.lastField)]);
        } else {
            EXPECT_EQ(dynamic_cast<const clsShapeImage&>(shape).SignNr(), c.lastField);
        }
        tick();
    }

    // In the scroll view the same press must give page number 0 instead of 1.
    window.page = ViewState::kScrollView;
    document->Shapes.Clear();
    tool(501);
    press(1000, 2000);
    EXPECT_EQ(dynamic_cast<const clsShapeRect&>(onlyShape()).PageNr(), 0);
}

TEST_F(ShapeTools_, TheTextToolAddsWhatTheDialogAnswers) {
    tool(clsCursor::kAddText);
    // The first dialog is cancelled and adds nothing.
    window.queue("FORMETS", false);
    press(1000, 2000);
    EXPECT_EQ(document->Shapes.ShapeCount(), 0);

    ScriptedDialog& dialog = window.queue(
        "FORMETS", true, {{"MyText", "[Text]"}, {"MyFontFace", "Arial"}, {"MyFontSize", int32_t(100)}, {"MyMode", 2}});
    press(1000, 2000);
    // constructed[1] to [4] hold face, size, text and mode, expected to equal the answers this
    // dialog gives.
    ASSERT_EQ(dialog.constructed.size(), 5u);
    EXPECT_EQ(dialog.constructed[1].toString(), "Arial");
    EXPECT_EQ(dialog.constructed[2].toLong(), 100);
    EXPECT_EQ(dialog.constructed[3].toString(), "[Text]");
    EXPECT_EQ(dialog.constructed[4].toLong(), 2);
    const auto& text = dynamic_cast<const clsShapeText&>(onlyShape());
    EXPECT_EQ(text.TextString(), "[Text]");
    EXPECT_EQ(text.TextFontFace(), "Arial");
    EXPECT_EQ(text.TextSize(), 100);
    EXPECT_EQ(text.TextMode(), 2);

    window.queue("FORMETS", true,
                 {{"MyText", "\xE2\x88\x9A"}, {"MyFontFace", "Arial"}, {"MyFontSize", 100}, {"MyMode", 2}});
    messages.clear();
    // A text the document cannot store is refused: the shape count stays 1 and one message shows.
    press(1500, 2000);
    EXPECT_EQ(document->Shapes.ShapeCount(), 1);
    EXPECT_EQ(messages.count(), 1u);
}

TEST_F(ShapeTools_, TheRightButtonOpensTheMenuOnATextOnly) {
    tool(clsCursor::kAddRectangle);
    press(1000, 4000);
    tick();
    pointerOverShapes();
    tool(clsCursor::kSelect);
    // Button 2 over the rectangle opens no menu.
    press(1100, 4100, 2);
    EXPECT_EQ(window.popups, 0);

    document->Shapes.Clear();
    tool(clsCursor::kAddText);
    window.queue("FORMETS", true, {{"MyText", "Hi"}, {"MyFontFace", "Arial"}, {"MyFontSize", 100}, {"MyMode", 1}});
    press(1000, 4000);
    tick();
    pointerOverShapes();
    tool(clsCursor::kSelect);
    // On the text, button 1 opens no menu; button 2 opens one and selects the text.
    press(1010, 4010, 1);
    EXPECT_EQ(window.popups, 0) << "the left button";
    press(1010, 4010, 2);
    EXPECT_EQ(window.popups, 1);
    EXPECT_EQ(editing->SelectedShape(), document->Shapes.ShapeItem(1));

    window.queue("FORMETS", true, {{"MyText", "Ho"}, {"MyFontFace", "Arial"}, {"MyFontSize", 120}, {"MyMode", 3}});
    const int before = redraws;
    // Editing from the menu applies the next dialog's answers and redraws once.
    editing->mnuShapeEdit_Click();
    const auto& text = dynamic_cast<const clsShapeText&>(onlyShape());
    EXPECT_EQ(text.TextString(), "Ho");
    EXPECT_EQ(text.TextSize(), 120);
    EXPECT_EQ(redraws, before + 1);
}

TEST_F(ShapeTools_, DraggingAShapeInAScrolledViewStoresOneSnapshot) {
    tool(clsCursor::kAddRectangle);
    press(1000, 4000);
    tick();
    const int32_t snapshots = session->History.count();
    // The view is scrolled after the rectangle is drawn, so the pointer must be mapped through the
    // offsets.
    window.rootX = -2000;
    window.rootY = -60;
    pointerOverShapes();
    tool(clsCursor::kSelect);
    moveTo(1100, 4100);
    EXPECT_EQ(window.pointer, pointer::kMove);
    const int32_t main = *canvas.pointerOver.rbegin();
    pressGlyph(main, 1100, 4100);
    // Five moves of 40 and 20 reach 1300, 4200: 200 right and 100 down from the press, so the
    // corner goes to 1200, 4100.
    for (int step = 1; step <= 5; ++step) moveTo(1100 + 40 * step, 4100 + 20 * step);
    release(1300, 4200);
    tick();
    // Two ticks after the release must still store one snapshot for the whole drag.
    tick();
    const auto& rect = dynamic_cast<const clsShapeRect&>(onlyShape());
    EXPECT_EQ(rect.X1(), 1200);
    EXPECT_EQ(rect.Y1(), 4100);
    EXPECT_EQ(session->History.count(), snapshots + 1);
}

// A drag that moves a shape past what a document holds goes back, in the
// document and as drawn, whichever edit ends it: the release, or the next
// press when the release went astray.
TEST_F(ShapeTools_, ADragPastWhatADocumentHoldsGoesBackAtTheEditThatEndsIt) {
    // 200,001,100 units right, past what a document holds.
    const double far = 1100 + 200'000'000.0;
    const struct {
        const char* end;
        std::function<void()> ending;
    } cases[] = {{"release", [&] { release(far, 4100); }}, {"next press", [&] { press(500, 500); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        document->Shapes.Clear();
        tool(clsCursor::kAddRectangle);
        press(1000, 4000);
        tick();
        pointerOverShapes();
        tool(clsCursor::kSelect);
        moveTo(1100, 4100);
        pressGlyph(*canvas.pointerOver.rbegin(), 1100, 4100);
        moveTo(far, 4100);
        messages.clear();
        c.ending();
        tick();

        EXPECT_EQ(messages.count(), 1u);
        const auto& rect = dynamic_cast<const clsShapeRect&>(onlyShape());
        // The corner is back at 1000, 4000, and DocumentFile::Unreadable finds nothing wrong with
        // the document.
        EXPECT_EQ(std::pair(rect.X1(), rect.Y1()), std::pair(1000.0, 4000.0));
        EXPECT_EQ(DocumentFile::Unreadable(*document), std::nullopt);
        bool drawnBack = false;
        // Drawn back means some shape layer under the page group sits at x 500, the corner's 1000
        // at zoom 0.5.
        for (int32_t layer : liveChildren(layers.PageGroupID))
            drawnBack = drawnBack || (layer >= shapeLayersFrom && canvas.layer(layer).x == 500);
        EXPECT_TRUE(drawnBack);
    }
}

// A command given while a shape is held first ends the drag: the shape goes
// back where the press found it, in the document and as drawn, and the
// release after the command changes nothing and stores nothing.
TEST_F(ShapeTools_, AShapeHeldWhenTheDragIsCancelledGoesBackAndTheReleaseChangesNothing) {
    tool(clsCursor::kAddRectangle);
    press(1000, 4000);
    tick();
    const int32_t snapshots = session->History.count();
    holdTheRectangleCarried();
    ASSERT_TRUE(editing->HoldsDrag());

    editing->CancelDrag();
    EXPECT_FALSE(editing->HoldsDrag());
    EXPECT_EQ(corner(), std::pair(1000.0, 4000.0));
    bool drawnBack = false;
    // As in the drag past the limit, x 500 is the corner's 1000 at zoom 0.5.
    for (int32_t layer : liveChildren(layers.PageGroupID))
        drawnBack = drawnBack || (layer >= shapeLayersFrom && canvas.layer(layer).x == 500);
    EXPECT_TRUE(drawnBack);

    // A move and release after the cancel must find no drag: corner, history and change flag stay
    // as they were.
    moveTo(1700, 4400);
    release(1700, 4400);
    tick();
    EXPECT_EQ(corner(), std::pair(1000.0, 4000.0));
    EXPECT_EQ(session->History.count(), snapshots);
    EXPECT_FALSE(document->IsChanged());
    EXPECT_EQ(messages.count(), 0u);
}

// So do the session's own commands: the shape goes back where the press
// found it before the command acts, and the release finds no drag to end.
TEST_F(ShapeTools_, AShapeHeldWhenTheSessionTakesACommandGoesBackFirst) {
    const struct {
        const char* what;
        std::function<void()> command;
        std::pair<double, double> after;
    } cases[] = {
        {"undo", [&] { session->mnuUndo_Click(); }, {1000, 4000}},
        {"an edit", [&] { session->Edit([&] { addQuarter(4, 1, {3}); }); }, {1000, 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openNewDocument();
        tool(clsCursor::kAddRectangle);
        press(1000, 4000);
        tick();
        // The quarter in bar 2 gives undo a step that leaves the rectangle in the document.
        addQuarter(2, 1, {3});
        tick();
        holdTheRectangleCarried();

        // The command comes while the rectangle is carried to 1400, 4200.
        c.command();
        EXPECT_FALSE(editing->HoldsDrag());
        EXPECT_EQ(corner(), std::pair(1000.0, 4000.0));
        tick();
        const Bytes afterCommand = written(*document);
        const int32_t snapshots = session->History.count();

        moveTo(1700, 4400);
        release(1700, 4400);
        tick();
        EXPECT_EQ(corner(), std::pair(1000.0, 4000.0));
        EXPECT_EQ(written(*document), afterCommand) << "the release changed nothing";
        EXPECT_EQ(session->History.count(), snapshots);
    }
}

TEST_F(ShapeTools_, OtherToolsLeaveThePointerAlone) {
    tool(clsCursor::kAddRectangle);
    press(1000, 4000);
    tick();
    pointerOverShapes();
    tool(clsCursor::kQuarterNote);
    moveTo(1100, 4100);
    // With the quarter-note tool over the rectangle the pointer shape is left unset, at -1.
    EXPECT_EQ(window.pointer, -1);
}

// --- hover --------------------------------------------------------------------------

class Hover : public EditingFixture {
protected:
    std::vector<int32_t> hoverLayers() { return liveChildren(layers.HoverGroupID); }
    bool hoverHasColour(int32_t colour) {
        // True if any live hover layer has that colour.
        for (int32_t layer : hoverLayers())
            if (canvas.layer(layer).color == colour) return true;
        return false;
    }
};

TEST_F(Hover, TheNoteUnderThePointerInTheVoiceColourWithItsName) {
    tool(clsCursor::kQuarterNote);
    // The colour expected for each voice, indexed by voice 0 to 4.
    const int32_t colours[] = {0x000000, 0x0000FF, 0xFF00FF, 0x008000, 0xFF8000};
    for (int32_t voice = 0; voice <= 4; ++voice) {
        SCOPED_TRACE(voice);
        window.voice = voice;
        const StaffBar bar = staffBar(2, 1);
        moveTo(bar.at(0.5), bar.yOf(4));
        // The tooltip at position 4 of staff 1 is the same in every voice.
        EXPECT_EQ(editing->hover().tooltip(), "B-4");
        EXPECT_TRUE(hoverHasColour(colours[voice]));
    }
    // Scrolled 700 to the left; the move must still map to staff 2's position 4.
    window.rootX = -700;
    const StaffBar bass = staffBar(2, 2);
    moveTo(bass.at(0.5), bass.yOf(4));
    EXPECT_EQ(editing->hover().tooltip(), "D-2") << "the F clef's middle line, in a scrolled view";
    EXPECT_EQ(cursor.DestNoteNr, 4);

    const int refreshes = window.refreshes;
    // Leaving the control clears the hover and refreshes once.
    editing->Layrix1_MouseLeave(0);
    EXPECT_TRUE(hoverLayers().empty());
    EXPECT_EQ(window.refreshes, refreshes + 1);

    // x 100 lies beside every bar, so the hover clears and the window refreshes a second time.
    moveTo(100, 3000);
    EXPECT_TRUE(hoverLayers().empty()) << "beside every bar";
    EXPECT_EQ(window.refreshes, refreshes + 2);
}

TEST_F(Hover, TheInsertSignMovesWithTheHalfOfTheBar) {
    tool(clsCursor::kInsertBars);
    const StaffBar bar = staffBar(3, 1);
    // In the left half the sign sits at the bar's left line, with one layer for each of the two
    // staves.
    moveTo(bar.at(0.25), bar.yOf(4));
    const std::vector<int32_t> left = hoverLayers();
    ASSERT_EQ(left.size(), 2u) << "one sign a staff";
    const int32_t leftX = canvas.layer(left[0]).x;
    EXPECT_EQ(canvas.layer(left[0]).color, 0x0000FF);
    moveTo(bar.at(0.75), bar.yOf(4));
    const std::vector<int32_t> right = hoverLayers();
    ASSERT_EQ(right.size(), 2u);
    // The right half moves it to the right line: the bar's width in page units times 0.5, within
    // one pixel.
    EXPECT_NEAR(canvas.layer(right[0]).x - leftX, bar.WUnits * kZoom, 1);
}

TEST_F(Hover, ToolsWithoutAPreviewDrawNothing) {
    const StaffBar bar = staffBar(2, 1);
    // Tool codes that draw no hover preview.
    for (int32_t code : {400, 410, 413, 420, 600, 500, 504}) {
        SCOPED_TRACE(code);
        tool(code);
        moveTo(bar.at(0.5), bar.yOf(4));
        EXPECT_TRUE(hoverLayers().empty());
    }
    // Tool codes that draw one.
    for (int32_t code : {401, 403, 404, 405, 407, 408, 206}) {
        SCOPED_TRACE(code);
        tool(code);
        moveTo(bar.at(0.5), bar.yOf(4));
        EXPECT_FALSE(hoverLayers().empty());
    }
}
