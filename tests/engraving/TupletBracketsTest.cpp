/*
 * Tests clsMaatTuplets, which gathers tuplet chords as they are added, each with an x and two y
 * values, and draws a run once it closes. A closed run gets its figure, plus a bracket when its
 * chords are unflagged. A run closes after three like chords, when the next chord differs in dots,
 * duration or tuplet mark, or on Finish. Start binds the kit and parent layer before any chord is
 * added. tupletDBCount reports the chords still pending.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/clsMaatTuplets.h"

#include <gtest/gtest.h>

using namespace vl;
using namespace vl::test;

namespace {

std::shared_ptr<clsAccoord> tupletChord(int32_t duration, int32_t flags, int32_t stickDir = 0) {
    // One note at position 4 with the tuplet mark set; stickDir forces the stem direction, and 0
    // leaves it unsettled.
    auto chord = looseNotes({4}, duration, flags);
    chord->IsTuplet(true);
    chord->StickDirOverwritten(stickDir);
    return chord;
}

} // namespace

class TupletBrackets : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        tuplets.Start(kit(), kParent);
        // The mark is taken after Start, so that only tuplet layers are compared.
        mark = canvas.mark();
    }

    clsMaatTuplets tuplets;
    int32_t mark = 0;
};

TEST_F(TupletBrackets, ThreeUnflaggedChordsGetABracketWithTheFigureInItsGap) {
    tuplets.AddTuplet(tupletChord(kTripletQuarter, 0), 100, 500, 900);
    tuplets.AddTuplet(tupletChord(kTripletQuarter, 0), 400, 450, 900);
    EXPECT_EQ(tuplets.tupletDBCount(), 2);
    tuplets.AddTuplet(tupletChord(kTripletQuarter, 0), 700, 480, 900);
    EXPECT_EQ(tuplets.tupletDBCount(), 0) << "the third closes the run";
    // The bracket at y 450 is drawn in two pieces, 100–360 and 440–700, leaving a gap for the
    // figure at x 374, with 70-unit hooks at both ends.
    const std::vector<std::string> expected = {
        "sign 41 at 374,400 size 46x93 colour 0x000000",  "bitmap 1 at 100,450 size 260x8 colour 0x000000",
        "bitmap 1 at 440,450 size 260x8 colour 0x000000", "bitmap 1 at 100,450 size 8x70 colour 0x000000",
        "bitmap 1 at 700,450 size 8x70 colour 0x000000",
    };
    EXPECT_EQ(drawnSince(mark), expected);
}

TEST_F(TupletBrackets, BracketLinesAreEightUnitsRoundedAndAtLeastOnePixel) {
    renderedAt(0.1f);
    // Started again after the render at 0.1, so 260 → 26, 70 → 7, and the 8-unit thickness, 0.8,
    // becomes 1.
    tuplets.Start(kit(), kParent);
    const int32_t from = canvas.mark();
    for (double x : {100.0, 400.0, 700.0}) tuplets.AddTuplet(tupletChord(kTripletQuarter, 0), x, 500, 900);
    const std::vector<std::string> drawn = drawnSince(from);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[1], "bitmap 1 at 10,50 size 26x1 colour 0x000000");
    EXPECT_EQ(drawn[4], "bitmap 1 at 70,50 size 1x7 colour 0x000000");
}

TEST_F(TupletBrackets, BeamedRunsShowTheFigureAtTheMiddleStemEnd) {
    struct Case {
        int32_t stickDir;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {-1, {"sign 41 at 374,450 size 46x93 colour 0x000000"}},
        {1, {"sign 41 at 374,900 size 46x93 colour 0x000000"}},
        {0, {}}, // a run whose beam direction is not settled gets no figure
    };
    for (const Case& c : cases) {
        const int32_t from = canvas.mark();
        for (double x : {100.0, 400.0, 700.0})
            tuplets.AddTuplet(tupletChord(kTripletEighth, 1, c.stickDir), x, x == 400 ? 450 : 500, 900);
        EXPECT_EQ(drawnSince(from), c.drawn) << "direction " << c.stickDir;
    }
}

TEST_F(TupletBrackets, RunsCloseOnAnotherKindOfChord) {
    // Two triplet eighths, then a plain quarter: each of the two is marked (3)
    // in red; the quarter starts nothing.
    tuplets.AddTuplet(tupletChord(kTripletEighth, 1), 100, 500, 900);
    tuplets.AddTuplet(tupletChord(kTripletEighth, 1), 300, 510, 900);
    tuplets.AddTuplet(looseNotes({4}), 500, 520, 900);
    EXPECT_EQ(tuplets.tupletDBCount(), 0);
    // Each mark sits 26 units left of its chord's x, at the chord's y.
    const std::vector<std::string> expected = {
        "sign 44 at 74,500 size 138x93 colour 0x0000FF",
        "sign 44 at 274,510 size 138x93 colour 0x0000FF",
    };
    EXPECT_EQ(drawnSince(mark), expected);

    // A triplet eighth followed by triplet quarters: the change of value
    // closes the first run and the quarters start a new one.
    int32_t from = canvas.mark();
    tuplets.AddTuplet(tupletChord(kTripletEighth, 1), 100, 500, 900);
    tuplets.AddTuplet(tupletChord(kTripletQuarter, 0), 300, 500, 900);
    EXPECT_EQ(drawnSince(from).size(), 1u);
    EXPECT_EQ(tuplets.tupletDBCount(), 1);
    // Finish draws the run that the quarter chords left open.
    tuplets.Finish();
    EXPECT_EQ(drawnSince(from).size(), 2u) << "the final Finish marks the run still open";

    // Six in a row make two runs.
    from = canvas.mark();
    // Three chords close each run, so six give two figures.
    for (int i = 0; i < 6; ++i) tuplets.AddTuplet(tupletChord(kTripletEighth, 1, -1), 100.0 + 200 * i, 500, 900);
    EXPECT_EQ(drawnSince(from).size(), 2u);
}

TEST_F(TupletBrackets, ChordsCompareByDotsDurationAndTupletMark) {
    auto a = tupletChord(kTripletEighth, 1);
    auto b = tupletChord(kTripletEighth, 2);
    // b has two flags against a's one yet compares equal; an added dot or a cleared tuplet mark
    // makes the chords differ.
    EXPECT_TRUE(clsMaatTuplets::CompareAcc(*a, *b)) << "flags do not count";
    b->PeriodCount(1);
    EXPECT_FALSE(clsMaatTuplets::CompareAcc(*a, *b));
    auto c = tupletChord(kTripletEighth, 1);
    c->IsTuplet(false);
    EXPECT_FALSE(clsMaatTuplets::CompareAcc(*a, *c));
}
