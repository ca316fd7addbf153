#include "LayoutFixture.h"

#include "velmora/engraving/PaginaNotenbalkWidths2.h"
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
    score->GetSyncMaatItem(1)->KeySignatureNr(1);
    return score;
}

} // namespace

class LineWidths : public LayoutFixture {};

TEST_F(LineWidths, TheFixedPartCountsWhatIsDrawnAtItsNaturalSize) {
    const int32_t keyChange = kit().GetKeySignature2Width(1, 2);
    struct Case {
        const char* what;
        int32_t bars, staves, start, end;
        std::function<void(clsSyncMaatGroep&)> setUp;
        int32_t fixed;
    };
    auto bar = [](clsSyncMaatGroep& score, int32_t m) -> clsSyncMaat& { return *score.GetSyncMaatItem(m); };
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
    for (const Case& test : cases) {
        auto score = emptyScore(test.bars, test.staves);
        test.setUp(*score);
        PaginaNotenbalkWidths2 widths;
        widths.RedrawEx(*score, kit(), test.start, test.end, test.bars, test.staves);
        EXPECT_EQ(widths.GetConstWidth(), test.fixed) << test.what;
        EXPECT_EQ(widths.GetMeasuresWidth(), 100 * (test.end - test.start + 1)) << test.what;
    }
}

TEST_F(LineWidths, TheBarsStretchToFillTheLine) {
    auto score = emptyScore(4, 1);
    auto chord = addNotes(*score->GetSyncMaatItem(2)->GetMaatGroupItem(1), {4}, kQuarter, 0, 700);
    PaginaNotenbalkWidths2 widths;
    widths.RedrawEx(*score, kit(), 1, 3, 4, 1);
    EXPECT_EQ(widths.GetMeasuresWidth(), 100 + 800 + 100) << "a changed bar is laid out before it is measured";
    EXPECT_DOUBLE_EQ(widths.GetMeasuresScale(1730), 1.5);
    EXPECT_DOUBLE_EQ(widths.GetMeasuresScale(730), 0.5);
    EXPECT_DOUBLE_EQ(PaginaNotenbalkWidths2().GetMeasuresScale(5000), 1) << "a line without bars keeps its size";

    for (auto [mode, width] : {std::pair{1, 185}, {2, 127}, {10, 185}, {11, 0}, {12, 185}, {13, 50}, {0, 0}})
        EXPECT_EQ(PaginaNotenbalkWidths2::MaatDrawWUnits(mode), width) << mode;
}
