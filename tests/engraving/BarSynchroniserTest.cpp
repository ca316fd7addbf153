/*
 * Tests clsCalcMaatSync, which lines up the chords of several measures in one bar so that chords
 * starting at the same time share an x, and BarLayout, which runs it on a bar when needed and
 * decides which accidentals are shown. addSpaced builds chords of a chosen width, sync resets the
 * synchroniser, adds the measures, runs DoSync and answers SyncWidth, and placed reads back each
 * chord's x and time. In the traced numbers the first column starts at x 100, and an empty bar is
 * 100 wide.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

using namespace vl;
using namespace vl::test;

namespace {

// A chord of the given length and width, with an accidental shown when
// asked.
std::shared_ptr<clsAccoord> addSpaced(clsMaat& maat, int32_t duration, int32_t width, bool accidental = false) {
    // The chord sits at note position 4 and is exactly width units wide. ShowCross(1, 1) shows an
    // accidental on note 1, which widens the chord's column by 100 in the cases below.
    auto chord = addNotes(maat, {4}, duration, 0, width);
    if (accidental) chord->ShowCross(1, 1);
    return chord;
}

// Defaulted == and the << below let EXPECT_EQ compare whole vectors and print any that differ.
struct PlacedChord {
    int32_t x, time;
    bool operator==(const PlacedChord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlacedChord& p) { return out << "x " << p.x << " time " << p.time; }

std::vector<PlacedChord> placed(const clsMaat& maat) {
    std::vector<PlacedChord> all;
    for (int32_t i = 1; i <= maat.GetAccoordCount(); ++i)
        all.push_back({maat.GetAccoordItem(i)->XunitsInMeasure(), maat.GetAccoordItem(i)->TimeInMeasure()});
    return all;
}

// Reset runs first because one synchroniser is reused for every case; without it, measures from
// the previous call would be laid out again.
int32_t sync(clsCalcMaatSync& synchroniser, std::initializer_list<std::shared_ptr<clsMaat>> measures) {
    synchroniser.Reset();
    for (const auto& m : measures) synchroniser.AddMaat(m);
    synchroniser.DoSync();
    return synchroniser.SyncWidth;
}

} // namespace

// Widths traced: one chord 300 wide at x 100 gives 100 + 300 = 400. With an accidental it moves to
// 200 and the bar becomes 500. A half (200) against two quarters (150 each): the second quarter
// starts at time 384, the first quarter's duration, at 100 + 150 = 250, and the bar ends at 250 +
// 150 = 400. Quarters of 500 and 300 against a half of 150: 100 + 500 = 600, then 600 + 300 = 900.
TEST(BarSynchroniser, ChordsThatStartTogetherShareOneX) {
    clsCalcMaatSync synchroniser;

    auto empty = boundMeasure();
    EXPECT_EQ(sync(synchroniser, {empty, boundMeasure()}), 100) << "an empty bar";

    auto single = boundMeasure();
    addSpaced(*single, kQuarter, 300);
    EXPECT_EQ(sync(synchroniser, {single}), 400);
    EXPECT_EQ(placed(*single), (std::vector<PlacedChord>{{100, 0}}));
    single->GetAccoordItem(1)->ShowCross(1, 1);
    EXPECT_EQ(sync(synchroniser, {single}), 500) << "an accidental column moves the chord right";
    EXPECT_EQ(placed(*single), (std::vector<PlacedChord>{{200, 0}}));

    auto plain = boundMeasure(), sharp = boundMeasure();
    addSpaced(*plain, kQuarter, 300);
    addSpaced(*sharp, kQuarter, 300, true);
    sync(synchroniser, {plain, sharp});
    EXPECT_EQ(placed(*plain), (std::vector<PlacedChord>{{200, 0}})) << "the widest column moves the whole column";

    auto half = boundMeasure(), quarters = boundMeasure();
    addSpaced(*half, kHalf, 200);
    addSpaced(*quarters, kQuarter, 150);
    addSpaced(*quarters, kQuarter, 150);
    EXPECT_EQ(sync(synchroniser, {half, quarters}), 400);
    EXPECT_EQ(placed(*half), (std::vector<PlacedChord>{{100, 0}}));
    EXPECT_EQ(placed(*quarters), (std::vector<PlacedChord>{{100, 0}, {250, 384}}));

    auto wide = boundMeasure(), narrow = boundMeasure();
    addSpaced(*wide, kQuarter, 500);
    addSpaced(*wide, kQuarter, 300);
    addSpaced(*narrow, kHalf, 150);
    EXPECT_EQ(sync(synchroniser, {wide, narrow}), 900) << "the right edge of the last chord";
    EXPECT_EQ(placed(*wide), (std::vector<PlacedChord>{{100, 0}, {600, 384}}));
}

// A zero-length chord gives the next chord the same time, 0, but a new x, 200. Chords of 600000
// ticks reach time 1200000.
TEST(BarSynchroniser, EndsWhateverTheDurations) {
    // Times past a million ticks, chords of no length and chords of negative
    // length: every pass places at least one chord.
    clsCalcMaatSync synchroniser;
    auto longValues = boundMeasure(), odd = boundMeasure();
    for (int i = 0; i < 3; ++i) addSpaced(*longValues, 600000, 100);
    addSpaced(*odd, 0, 100);
    addSpaced(*odd, -500, 100);
    addSpaced(*odd, kQuarter, 100);
    sync(synchroniser, {longValues, odd});
    EXPECT_EQ(placed(*longValues), (std::vector<PlacedChord>{{100, 0}, {300, 600000}, {400, 1200000}}));
    EXPECT_EQ(placed(*odd), (std::vector<PlacedChord>{{100, 0}, {200, 0}, {300, -500}}));

    auto overlong = boundMeasure();
    // Two chords of 2000000000 give times 0 and 2000000000, which fit in 32 bits; the third
    // chord's time, 4000000000, does not, so DoSync raises ErrOverflow.
    for (int i = 0; i < 3; ++i) addSpaced(*overlong, 2000000000, 100);
    synchroniser.Reset();
    synchroniser.AddMaat(overlong);
    EXPECT_EQ(errorNumberOf([&] { synchroniser.DoSync(); }), platform::ErrOverflow)
        << "a time past 32 bits is refused, not wrapped";
}

// The bar has 30 staves' worth of measures, and only measure 120 gets a chord, 700 wide. NeedsSync
// is true until WUnits is read; that read lays the bar out, giving 100 + 700 = 800, and clears the
// flag.
TEST(BarSynchroniser, HoldsEveryVoiceOfAnyNumberOfStaves) {
    clsSyncMaatGroep score;
    auto synchroniser = std::make_shared<clsCalcMaatSync>();
    score.Constructor(synchroniser);
    score.WantSyncMaatCount(1);
    clsSyncMaat& bar = *score.GetSyncMaatItem(1);
    bar.MustHaveMatenCount(30 * clsSyncMaat::kVoicesPerStaff);
    addSpaced(*bar.GetMaatItem(120), kQuarter, 700);
    BarLayout layout(bar);
    EXPECT_TRUE(layout.NeedsSync());
    EXPECT_EQ(bar.WUnits(), 800) << "reading the width lays a changed bar out";
    EXPECT_FALSE(layout.NeedsSync());
    EXPECT_EQ(bar.GetMaatItem(120)->GetAccoordItem(1)->XunitsInMeasure(), 100);
}

// This bar was never given a synchroniser through clsSyncMaatGroep::Constructor, so Sync raises
// ErrObjectNotSet.
TEST(BarSynchroniser, ABarWithoutASynchroniserCannotBeLaidOut) {
    clsSyncMaat bar;
    EXPECT_EQ(errorNumberOf([&] { BarLayout(bar).Sync(); }), platform::ErrObjectNotSet);
}

TEST(BarLayout, ShownAccidentalsFollowTheKeyAndTheClefOfEachStaff) {
    // One sharp in the key, a G-clef staff over an F-clef staff. The key's
    // sharp stands on the top line in the G clef (F) and on the second line
    // in the F clef (F again).
    clsSyncMaatGroep score;
    score.Constructor(std::make_shared<clsCalcMaatSync>());
    score.WantSyncMaatCount(1);
    score.EverySyncMaatMustHaveMatenCount(8);
    clsSyncMaat& bar = *score.GetSyncMaatItem(1);
    bar.KeySignatureNr(2);
    bar.GetMaatGroupItemEx(1, 1)->clef(1);
    bar.GetMaatGroupItemEx(2, 1)->clef(2);
    auto treble = addNotes(*bar.GetMaatGroupItemEx(1, 1), {0}, kQuarter);
    auto bassF = addNotes(*bar.GetMaatGroupItemEx(2, 1), {2}, kQuarter);
    auto bassA = addNotes(*bar.GetMaatGroupItemEx(2, 1), {0}, kQuarter);
    // The note at position 2 on the F-clef staff already carries the key's sharp, so no accidental
    // is shown for it; position 0 on that staff also shows none.
    bassF->SetNoteCrosses(2, 1); // F sharp, as the key says

    // Lays out every changed bar of the score, which sets each chord's shown accidentals and
    // clears NeedsSync, as the last two checks confirm.
    layOutChangedBars(score);
    EXPECT_EQ(treble->ShowCross(1), 5) << "F without its sharp shows a natural";
    EXPECT_EQ(bassF->ShowCross(1), 0);
    EXPECT_EQ(bassA->ShowCross(1), 0);
    EXPECT_FALSE(BarLayout(bar).NeedsSync());
    // The natural takes a column 100 wide, as the accidental did in
    // ChordsThatStartTogetherShareOneX, so the chord moves from 100 to 200.
    EXPECT_EQ(treble->XunitsInMeasure(), 200) << "the natural's column is reserved";
}
