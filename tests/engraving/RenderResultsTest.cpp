/*
 * Tests clsRenderResults and its companions against a hand-built page of two bars and two staves.
 * DrawnPage records bars with AddLine and chords with AddAccoord and AddNote, each under the bar
 * and staff last set by AddSelectMeasureAndGroupNr. The tests then check how Select_ maps a point
 * to a bar, a staff and chords, how SelectNextAcc and SelectAcc move the selection, and that
 * records read as empty once their chord is released. They also check how ResultNotes turns a
 * layer id back into a note, how clsRenderResultsMeasure finds a bar's page, and what signs,
 * fillers and text bitmaps leave on the LayoutFixture canvas.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/clsRenderResults.h"
#include "velmora/engraving/clsRenderResultsMeasure.h"
#include "velmora/engraving/clsRenderTextResults.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

using namespace vl;
using namespace vl::test;

namespace {

// Two bars of two staves on one line: bar 1 from 0 to 1000, bar 2 from
// 1000 to 2000; staff 1's middle line at 1140, staff 2's at 1540. Voice
// chords of staff 1: two in bar 1, one in bar 2; of staff 2: one in bar 1.
struct DrawnPage {
    clsRenderResults results;
    // The results do not keep these chords alive: resetting one of these pointers makes its
    // records read as none, which ARecordNeverOutlivesItsChord relies on.
    std::shared_ptr<clsAccoord> a = looseNotes({4}), b = looseNotes({4}), c = looseNotes({4}), low = looseNotes({4});

    // For bar b and staff s the line starts at x 1000·(b−1), has its middle line at y 1140 +
    // 400·(s−1) and is 1000 wide; bar 2 of staff 2, for example, gives AddLine(1000, 1540, 1000,
    // 2, 2).
    DrawnPage() {
        for (int32_t bar = 1; bar <= 2; ++bar) {
            const double barX = 1000.0 * (bar - 1);
            for (int32_t staff = 1; staff <= 2; ++staff) {
                // This must come before the line and the chords, because they are filed under the
                // bar and staff set here. The chord low is found in bar 1, staff 2 only because of
                // this call.
                results.AddSelectMeasureAndGroupNr(bar, staff);
                results.AddLine(barX, 1140 + 400.0 * (staff - 1), 1000, bar, staff);
                if (bar == 1 && staff == 1) {
                    chord(a, 200, 283);
                    chord(b, 600, 683);
                }
                if (bar == 1 && staff == 2) chord(low, 200, 283);
                if (bar == 2 && staff == 1) chord(c, 1200, 1283);
            }
        }
    }
    // The head's layer id is 100 plus the chord count after AddAccoord. In drawing order a gets
    // 101, b 102, low 103 and c 104, the ids the note tests select.
    void chord(const std::shared_ptr<clsAccoord>& acc, double xL, double xR) {
        results.AddAccoord(acc, xL, xR);
        results.AddNote(acc, 4, 100 + results.chordCount());
    }
};

// Gathers every value a selection reports, so that one defaulted comparison checks a whole case.
// acc is the chord under the point; near is the last chord of the bar at or left of the point, as
// the cases show.
struct Selection {
    int32_t maatNr, groepNr;
    double barX, barY;
    const clsAccoord *acc, *near;
    bool operator==(const Selection&) const = default;
};

// Lets gtest print a failing Selection field by field; the chords print as addresses.
std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << "bar " << s.maatNr << " staff " << s.groepNr << " at " << s.barX << "," << s.barY << " acc " << s.acc
               << " near " << s.near;
}

Selection selectionOf(const clsRenderResults& r) {
    return {r.GetMaatNr(), r.GetGroepNr(), r.GetBarX(), r.GetBarY(), r.GetAcc().get(), r.GetAccNear().get()};
}

} // namespace

TEST(RenderResults, APointSelectsTheBarOfTheNearestStaffThatSpansItAndTheChordsThere) {
    DrawnPage page;
    // Building the page leaves the last AddSelectMeasureAndGroupNr in force, bar 2 of staff 2.
    EXPECT_EQ(page.results.GetMaatNr(), 2) << "after drawing: the last bar and staff drawn";
    EXPECT_EQ(page.results.GetGroepNr(), 2);

    struct Case {
        const char* what;
        double x, y;
        Selection expected;
    };
    const clsAccoord *a = page.a.get(), *b = page.b.get(), *c = page.c.get();
    // The middle lines are at 1140 and 1540, so y 1340 (halfway) goes to the upper staff and 1341
    // to the lower. A chord's right edge (683) still hits it, and x 1000 belongs to the bar on its
    // left. The upper staff reaches up to 1140 − 32·35 = 20, the lower down to 1540 + 25·35 =
    // 2415.
    const Case cases[] = {
        {"on a chord", 250, 1100, {1, 1, 0, 1140, a, a}},
        {"between two chords", 400, 1100, {1, 1, 0, 1140, nullptr, a}},
        {"on the second chord's right edge", 683, 1140, {1, 1, 0, 1140, b, b}},
        {"left of the first chord", 100, 1140, {1, 1, 0, 1140, nullptr, nullptr}},
        {"on the boundary of two bars: the left one", 1000, 1140, {1, 1, 0, 1140, nullptr, b}},
        {"halfway between two staves: the upper one", 1250, 1340, {2, 1, 1000, 1140, c, c}},
        {"nearer the lower staff", 250, 1341, {1, 2, 0, 1540, page.low.get(), page.low.get()}},
        {"the highest position the upper staff reaches", 1500, 1140 - 32 * 35, {2, 1, 1000, 1140, nullptr, c}},
        {"the lowest position the lower staff reaches", 1500, 1540 + 25 * 35, {2, 2, 1000, 1540, nullptr, nullptr}},
    };
    // Each case selects afresh, so the order of the cases does not matter.
    for (const Case& test : cases) {
        page.results.Select_(test.x, test.y);
        EXPECT_EQ(selectionOf(page.results), test.expected) << test.what;
    }

    // A point lands only in a bar drawn where it lies: beyond a staff's
    // reach, or beside the bars of the staff nearest to it, it lands in
    // none, however near a bar of another line may be.
    struct Miss {
        const char* what;
        double x, y;
    };
    // One step of 35 past each reach (y −15 and 2450) misses. x 2500 lies right of both bars,
    // which end at 2000.
    const Miss misses[] = {
        {"a step above the upper staff's reach", 1500, 1140 - 33 * 35},
        {"a step below the lower staff's reach", 1500, 1540 + 26 * 35},
        {"far below", 1500, 9000},
        {"beside every bar", 2500, 1100},
    };
    // A miss clears the bar, the staff and the chord.
    const auto expectMiss = [&](const Miss& miss) {
        page.results.Select_(miss.x, miss.y);
        EXPECT_EQ(page.results.GetMaatNr(), 0) << miss.what;
        EXPECT_EQ(page.results.GetGroepNr(), 0) << miss.what;
        EXPECT_EQ(page.results.GetAcc(), nullptr) << miss.what;
    };
    for (const Miss& miss : misses) expectMiss(miss);
    // A next line, whose bar 3 begins further left and ends further right.
    page.results.AddLine(-500, 1140 + 1820, 3000, 3, 1);
    // Staff 2 of the first line (1540) is nearest, and its bars end at 2000, so the point misses
    // although bar 3 covers x 2200.
    expectMiss({"right of the staff's last bar, above the next line's bar", 2200, 1540});
    // Staff 1 at 1140 is nearest, and its first bar starts at 0.
    expectMiss({"left of the staff's first bar, above the next line's bar", -200, 1140});
    // y 2560 is 1020 from staff 2 at 1540 but 400 from the new line at 2960, and x 2200 lies
    // within −500 to 2500.
    page.results.Select_(2200, 1140 + 1820 - 400);
    EXPECT_EQ(page.results.GetMaatNr(), 3) << "nearer the next line";

    // A hit on chord a, then a miss: the miss clears bar and staff but keeps bar x 0, bar y 1140
    // and a's extent 200 to 283.
    page.results.Select_(250, 1100);
    page.results.Select_(2500, 1100);
    EXPECT_EQ(selectionOf(page.results), (Selection{0, 0, 0, 1140, nullptr, nullptr}))
        << "a miss selects no bar and keeps the old positions";
    EXPECT_EQ(page.results.GetAccBarX1(), 200);
    EXPECT_EQ(page.results.GetAccBarX2(), 283);
}

TEST(RenderResults, SteppingAndSelectingByChord) {
    DrawnPage page;
    page.results.Select_(250, 1140);
    // The step stays on staff 1 and takes the next chord drawn there, b.
    page.results.SelectNextAcc();
    EXPECT_EQ(page.results.GetAcc(), page.b);
    // Stepping across a bar also moves the bar number, bar x and chord extent to c's bar 2 and c's
    // 1200.
    page.results.SelectNextAcc();
    EXPECT_EQ(page.results.GetAcc(), page.c) << "into the next bar, past the other staff's chord";
    EXPECT_EQ(page.results.GetMaatNr(), 2);
    EXPECT_EQ(page.results.GetBarX(), 1000);
    EXPECT_EQ(page.results.GetAccBarX1(), 1200);
    // Past the staff's last chord the chord goes, but the bar stays 2.
    page.results.SelectNextAcc();
    EXPECT_EQ(page.results.GetAcc(), nullptr) << "after the staff's last chord";
    EXPECT_EQ(page.results.GetMaatNr(), 2);
    page.results.SelectNextAcc();
    EXPECT_EQ(page.results.GetAcc(), nullptr) << "with none selected";

    page.results.SelectAcc(page.low);
    EXPECT_EQ(page.results.GetAcc(), page.low);
    EXPECT_EQ(page.results.GetMaatNr(), 1);
    EXPECT_EQ(page.results.GetGroepNr(), 1) << "selecting by chord keeps the staff";
    // looseNotes makes a fresh chord never passed to AddAccoord.
    page.results.SelectAcc(looseNotes({4}));
    EXPECT_EQ(page.results.GetAcc(), nullptr) << "a chord not drawn";
    EXPECT_EQ(page.results.GetMaatNr(), 1) << "leaves the bar";

    // Bar 2 of staff 2 was drawn with its middle line at 1540.
    EXPECT_EQ(page.results.ConvertMeasureNrGroupNrToBarY(2, 2), 1540);
    EXPECT_EQ(page.results.GetBarYByMaatNrGroepNr(3, 1), 0) << "a bar not drawn";
}

TEST(RenderResults, ARecordNeverOutlivesItsChord) {
    DrawnPage page;
    page.results.Select_(250, 1140);
    // Drops the last owner shown of chord a, which was selected.
    page.a.reset();
    EXPECT_EQ(page.results.GetAcc(), nullptr) << "a deleted chord reads as none";
    page.results.Select_(250, 1140);
    EXPECT_EQ(page.results.GetAcc(), nullptr);
    EXPECT_EQ(page.results.GetAccNear(), nullptr);
    page.results.SelectNextAcc();
    EXPECT_EQ(page.results.GetAcc(), nullptr) << "no step from a chord that has gone";

    clsRenderResultsNotes& notes = page.results.ResultNotes();
    notes.SelectNothing();
    // Layer 101 is a's head: the layer id is still taken, but its chord reads as none.
    notes.Select_(101);
    EXPECT_EQ(notes.GetLID(), 101);
    EXPECT_EQ(notes.GetAcc(), nullptr);
}

TEST(RenderResults, NoteResultsTurnALayerBackIntoANote) {
    DrawnPage page;
    clsRenderResultsNotes& notes = page.results.ResultNotes();
    // One head per chord call: a, b, low and c.
    EXPECT_EQ(notes.count(), 4);
    // Layer 103 is low's head, added third, in bar 1 of staff 2 with note number 4.
    notes.Select_(103);
    EXPECT_EQ(notes.GetAcc(), page.low);
    EXPECT_EQ(notes.GetMaatNr(), 1);
    EXPECT_EQ(notes.GetGroepNr(), 2);
    EXPECT_EQ(notes.GetNoteNr(), 4);
    // An unknown layer keeps whatever was selected before, so it reads 0 only after SelectNothing.
    notes.Select_(999);
    EXPECT_EQ(notes.GetLID(), 103) << "a layer of no head leaves the selection";
    notes.SelectNothing();
    notes.Select_(999);
    EXPECT_EQ(notes.GetLID(), 0);

    // Clear empties notes and lines alike, so the point that hit chord a now finds no bar.
    page.results.Clear();
    EXPECT_EQ(notes.count(), 0);
    EXPECT_EQ(page.results.lineCount(), 0);
    page.results.Select_(250, 1140);
    EXPECT_EQ(page.results.GetMaatNr(), 0);
}

TEST(RenderResults, MeasureResultsGiveTheLastLinesPage) {
    clsRenderResultsMeasure measures;
    EXPECT_EQ(measures.GetPageNrByMeasure(1), 0) << "before any layout";
    // Each call gives a first bar, a last bar and a page.
    measures.AddMeasures(1, 4, 1);
    measures.AddMeasures(5, 4, 1); // an empty line holds no bar
    measures.AddMeasures(5, 9, 2);
    // Bars 1 to 4 lie on page 1 and 5 to 9 on page 2; bar 10 and bar 0 were never laid out.
    for (auto [bar, page] : {std::pair{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 0}, {0, 0}})
        EXPECT_EQ(measures.GetPageNrByMeasure(bar), page) << "bar " << bar;
}

class RenderResultsDrawing : public LayoutFixture {};

TEST_F(RenderResultsDrawing, SignsAndFillersCoverEveryStaffOfADrawnBar) {
    DrawnPage page;
    int32_t mark = canvas.mark();
    page.results.DrawSignMaat(kit(), kParent, 102, 2, 0xFF, 30);
    EXPECT_EQ(drawnSince(mark),
              (std::vector<std::string>{"sign 102 at 1030,1000 size 96x84 colour 0x0000FF",
                                        "sign 102 at 1030,1400 size 96x84 colour 0x0000FF"}));
    mark = canvas.mark();
    page.results.DrawFillerMaat(kit(), kParent, 1, 1, 0xFF00);
    // Bar 1 has two staves, so two layers.
    EXPECT_EQ(drawnSince(mark).size(), 2u);
    mark = canvas.mark();
    page.results.DrawSignMaat(kit(), kParent, 102, 3, 0, 0);
    page.results.DrawFillerMaat(kit(), kParent, 1, 3, 0);
    EXPECT_TRUE(drawnSince(mark).empty()) << "a bar not drawn";
}

TEST_F(RenderResultsDrawing, TextBitmapsLiveUntilTheNextRedraw) {
    clsRenderTextResults texts;
    // Before the first Clear there is no canvas to draw on, so adding text fails.
    EXPECT_EQ(errorNumberOf([&] { texts.AddText("1", "Arial", 75, 0, 0, 0, 0); }), platform::ErrObjectNotSet);

    auto shared = sharedCanvas();
    // Clear hands over the canvas, kit and parent layer for later texts and removes the bitmaps of
    // the previous round.
    texts.Clear(shared, kit(), kParent);
    EXPECT_EQ(canvas.callCount("RemoveBitmap"), 0) << "the first clear removes nothing";
    texts.AddText("Piano", "Arial", 100, 500, 1140, 5, 0);
    // An empty text makes no bitmap, so only "Piano" and "12" are listed.
    texts.AddText("", "Arial", 100, 500, 1140, 5, 0);
    texts.AddText("12", "Arial", 75, 0, 900, 0, 0);
    ASSERT_EQ(texts.bitmaps().size(), 2u) << "an empty text leaves nothing to delete";
    const std::vector<int32_t> drawn = texts.bitmaps();

    const int removedBefore = canvas.callCount("RemoveBitmap");
    // This Clear removes exactly the two listed bitmaps and forgets them.
    texts.Clear(shared, kit(), kParent);
    EXPECT_EQ(canvas.callCount("RemoveBitmap"), removedBefore + 2);
    for (int32_t bitmap : drawn) EXPECT_TRUE(canvas.bitmap(bitmap).removed);
    EXPECT_FALSE(canvas.bitmap(0).removed) << "the paper stays";
    texts.Clear(shared, kit(), kParent);
    EXPECT_EQ(canvas.callCount("RemoveBitmap"), removedBefore + 2) << "a redraw without texts leaves nothing";
}
