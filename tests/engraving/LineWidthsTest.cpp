/*
 * Checks how a staff line of bars is measured and walked. PaginaNotenbalkWidths2 splits a line
 * into a fixed part for clefs, keys, time signatures, bar lines and joins, plus the bars' own
 * widths. It then derives the stretch that makes the bars fill the space left over. StaffLineWalk
 * places each sign in the order it is drawn at a given stretch, and the last test checks that its
 * end agrees with that measure.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/BarLineKind.h"
#include "velmora/engraving/PaginaNotenbalkWidths2.h"
#include "velmora/engraving/StaffLineWalk.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vl;
using namespace vl::test;

namespace {

// A score of empty bars (100 units wide each) with no key in force.
std::unique_ptr<clsSyncMaatGroep> emptyScore(int32_t bars, int32_t staves) {
    auto score = emptyBars(bars, staves);
    // Bar 1 gets key number 1, and the bars after it take that key.
    score->GetSyncMaatItem(1)->KeySignatureNr(1);
    return score;
}

} // namespace

class LineWidths : public LayoutFixture {};

TEST_F(LineWidths, TheFixedPartCountsWhatIsDrawnAtItsNaturalSize) {
    // The key change width depends on the kit's glyphs, so it is read from the kit rather than
    // written as a number.
    const int32_t keyChange = kit().GetKeySignature2Width(1, 2);
    struct Case {
        const char* what;
        int32_t bars, staves, start, end;
        std::function<void(clsSyncMaatGroep&)> setUp;
        int32_t fixed;
    };
    auto bar = [](clsSyncMaatGroep& score, int32_t m) -> clsSyncMaat& { return *score.GetSyncMaatItem(m); };
    // Each case gives the fixed width of bars start to end. The clef is 230 and two sharps add
    // 160. Joined staves add 20 and a closing bar line adds 185, or 50 for a double line. A time
    // signature adds 140 and a left repeat 185, or 127 right after a right repeat. A key change
    // between the repeats brings 20 on each side and restores the full 185.
    const Case cases[] = {
        {"a plain bar: the clef", 2, 1, 1, 1, [](clsSyncMaatGroep&) {}, 230},
        {"two sharps in force", 2, 1, 1, 1, [&](clsSyncMaatGroep& s) { bar(s, 1).KeySignatureNr(3); }, 230 + 160},
        {"two staves are joined", 2, 2, 1, 1, [](clsSyncMaatGroep&) {}, 20 + 230},
        {"the last bar closes the score", 2, 1, 2, 2, [](clsSyncMaatGroep&) {}, 230 + 185},
        {"the last bar with a double bar line", 2, 1, 2, 2, [&](clsSyncMaatGroep& s) { bar(s, 2).RepeatRight(2); },
         230 + 50},
        {"the last bar with a right repeat only", 2, 1, 2, 2, [&](clsSyncMaatGroep& s) { bar(s, 2).RepeatRight(1); },
         230 + 185},
        {"a time signature and a left repeat at the start", 2, 1, 1, 1,
         [&](clsSyncMaatGroep& s) {
             bar(s, 1).SetTimeSignature(4, 4);
             bar(s, 1).RepeatLeft(1);
         },
         230 + 140 + 185},
        {"a left repeat right after a right repeat is narrower", 6, 1, 3, 4,
         [&](clsSyncMaatGroep& s) {
             bar(s, 3).RepeatRight(1);
             bar(s, 4).RepeatLeft(1);
         },
         230 + 185 + 127},
        {"unless a key change stands between them", 6, 1, 3, 4,
         [&](clsSyncMaatGroep& s) {
             bar(s, 3).RepeatRight(1);
             bar(s, 4).RepeatLeft(1);
             bar(s, 4).KeySignatureNr(2);
         },
         230 + 185 + 20 + keyChange + 20 + 185},
        {"changes in the bar after the line count in the line", 3, 2, 1, 1,
         [&](clsSyncMaatGroep& s) {
             s.GetSyncMaatItem(2)->GetMaatGroupItem(1)->clef(2);
             s.GetSyncMaatItem(2)->GetMaatGroupItem(2)->clef(1);
             bar(s, 2).SetTimeSignature(3, 4);
         },
         20 + 230 + 230 + 140},
    };
    // Each case builds its own score and widths, so no setting carries over from one case to the
    // next.
    for (const Case& test : cases) {
        auto score = emptyScore(test.bars, test.staves);
        test.setUp(*score);
        PaginaNotenbalkWidths2 widths;
        widths.RedrawEx(*score, kit(), test.start, test.end, test.bars, test.staves);
        EXPECT_EQ(widths.GetConstWidth(), test.fixed) << test.what;
        // Every bar here is empty and 100 units wide, so the bars' width is 100 times the number
        // of bars in the range.
        EXPECT_EQ(widths.GetMeasuresWidth(), 100 * (test.end - test.start + 1)) << test.what;
    }
}

TEST_F(LineWidths, TheBarsStretchToFillTheLine) {
    auto score = emptyScore(4, 1);
    auto chord = addNotes(*score->GetSyncMaatItem(2)->GetMaatGroupItem(1), {4}, kQuarter, 0, 700);
    PaginaNotenbalkWidths2 widths;
    widths.RedrawEx(*score, kit(), 1, 3, 4, 1);
    EXPECT_EQ(widths.GetMeasuresWidth(), 100 + 800 + 100) << "a changed bar is laid out before it is measured";
    // The fixed part is the clef's 230 and the bars measure 1000, so 1730 gives (1730-230)/1000 =
    // 1.5 and 730 gives 500/1000 = 0.5.
    EXPECT_DOUBLE_EQ(widths.GetMeasuresScale(1730), 1.5);
    EXPECT_DOUBLE_EQ(widths.GetMeasuresScale(730), 0.5);
    EXPECT_DOUBLE_EQ(PaginaNotenbalkWidths2().GetMeasuresScale(5000), 1) << "a line without bars keeps its size";

    // Modes 1, 10 and 12 take 185 and mode 2 takes 127. Mode 13 takes 50, while modes 11 and 0
    // take nothing.
    for (auto [mode, width] : {std::pair{1, 185}, {2, 127}, {10, 185}, {11, 0}, {12, 185}, {13, 50}, {0, 0}})
        EXPECT_EQ(PaginaNotenbalkWidths2::MaatDrawWUnits(mode), width) << mode;
}

// The walk that measures a line is the walk that draws it: each sign
// stands right after what precedes it, the bars take their stretched
// widths, and the line ends where its measure puts it at that stretch.
TEST_F(LineWidths, TheWalkPlacesEverySignAfterWhatPrecedesIt) {
    auto score = emptyScore(3, 2);
    clsSyncMaat& first = *score->GetSyncMaatItem(1);
    first.SetTimeSignature(3, 4);
    first.RepeatLeft(1);
    score->GetSyncMaatItem(2)->RepeatRight(1);
    clsSyncMaat& third = *score->GetSyncMaatItem(3);
    third.GetMaatGroupItem(2)->clef(1);
    third.KeySignatureNr(2);
    const int32_t key = kit().GetKeySignatureWidth(1), keyChange = kit().GetKeySignature2Width(1, 2);

    // The walk covers bars 1 to 2 of 3 on two staves, starting at x 1000 with the bars stretched
    // by 2.
    StaffLineWalk walk(*score, kit(), 1, 2, 3, 2, 1000, 2);
    const StaffLineBeginning& beginning = walk.beginning();
    EXPECT_TRUE(beginning.joined);
    EXPECT_EQ(beginning.clefX, 1000 + 20);
    EXPECT_EQ(beginning.keyX, 1020 + 230);
    ASSERT_TRUE(beginning.timeSignature);
    // The time signature takes 140 to where the bar starts, but its glyph is drawn 20 inside that
    // space.
    EXPECT_EQ(beginning.timeX, 1250 + key + 20) << "the glyphs within their margins";
    const double firstBar = 1250 + key + 140;

    ASSERT_TRUE(walk.next());
    const StaffLineBar one = walk.bar();
    EXPECT_EQ(one.nr, 1);
    EXPECT_EQ(one.lineBefore, 1000) << "the first bar's record covers the line's beginning";
    EXPECT_EQ(one.start, firstBar);
    EXPECT_EQ(one.opening, barline::kLeftRepeat);
    EXPECT_EQ(one.music, firstBar + 185);
    // Each empty bar is 100 units wide, stretched by 2.
    EXPECT_EQ(one.musicWidth, 200);
    EXPECT_FALSE(one.clefChange);
    EXPECT_EQ(one.closing, 0);
    EXPECT_EQ(one.end, firstBar + 185 + 200);
    EXPECT_EQ(one.keyTo, 0);
    EXPECT_FALSE(one.timeChange);

    ASSERT_TRUE(walk.next());
    const StaffLineBar two = walk.bar();
    EXPECT_EQ(two.lineBefore, one.end);
    EXPECT_EQ(two.start, one.end);
    EXPECT_EQ(two.opening, 0);
    EXPECT_EQ(two.music, two.start);
    // The clef change in bar 3 is drawn at the end of bar 2, before its closing right repeat.
    EXPECT_TRUE(two.clefChange) << "a clef changes in the bar after the line";
    EXPECT_EQ(two.clefX, two.music + 200);
    EXPECT_EQ(two.closing, barline::kRightRepeat);
    EXPECT_EQ(two.closingX, two.clefX + 230);
    EXPECT_EQ(two.end, two.closingX + 185);
    EXPECT_EQ(two.keyFrom, 1);
    EXPECT_EQ(two.keyTo, 2);
    // The key change follows the closing bar line after a margin of 20 and adds another 20 after
    // itself.
    EXPECT_EQ(two.keyX, two.end + 20);
    EXPECT_FALSE(walk.next());

    EXPECT_EQ(walk.x(), two.keyX + keyChange + 20);
    EXPECT_EQ(walk.barsWidth(), 200);
    // The bars measure 200 before stretching, so at stretch 2 they take 400 in the line's end.
    EXPECT_EQ(walk.x(), 1000 + walk.fixedWidth() + 2 * walk.barsWidth()) << "where the measure puts the line's end";
}
