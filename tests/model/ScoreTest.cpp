/*
 * Checks clsSyncMaatGroep, a list of clsSyncMaat bars numbered from 1, each holding measures
 * grouped by staff. The tests cover how bars are added, cut, swapped, inserted and removed, how
 * edits reach the score's changed flag, and how the key, time signature and clef in force at a bar
 * are looked up. The fixture's makeBars gives every bar four measures per staff and clears the
 * flag. The last test edits one score step by step and, after each step, compares every lookup
 * with a plain scan from bar 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/lang/MessageService.h"
#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/clsSyncMaatGroep.h"

using namespace vl;
using vl::test::addChord;

namespace {

class Score : public ::testing::Test {
protected:
    clsSyncMaatGroep score;

    // ClearChanged comes last because giving bars measures sets the score's flag.
    void makeBars(int32_t bars, int32_t staves = 1) {
        score.WantSyncMaatCount(bars);
        score.EverySyncMaatMustHaveMatenCount(staves * 4);
        score.ClearChanged();
    }
    clsSyncMaat& bar(int32_t maatNr) { return *score.GetSyncMaatItem(maatNr); }
};

} // namespace

TEST_F(Score, NewScore) {
    EXPECT_EQ(score.GetSyncMaatCount(), 0);
    EXPECT_FALSE(score.IsChanged());
    EXPECT_EQ(score.GetKeySignatureRecursive(0), 0);
    EXPECT_EQ(score.GetTimeSignatureAboveRecursive(0), 0);
    // An empty score answers 0 for key, numerator and clef, but true for whether the time
    // signature is graphical.
    EXPECT_TRUE(score.GetTimeSignatureGraphicalRecursive(0));
    EXPECT_EQ(score.GetClefRecursive(0, 1), 0);
}

// Creating bars alone leaves them empty and the flag clear; only giving them measures sets it.
TEST_F(Score, NewBarsShowUpOnceTheyGetMeasures) {
    score.WantSyncMaatCount(10);
    EXPECT_EQ(score.GetSyncMaatCount(), 10);
    EXPECT_EQ(bar(10).GetMaatCount(), 0);
    EXPECT_FALSE(score.IsChanged());
    score.EverySyncMaatMustHaveMatenCount(8);
    EXPECT_EQ(bar(7).GetMaatCount(), 8);
    EXPECT_TRUE(score.IsChanged());
}

// Cutting to three bars drops bars 4 and 5 and keeps bar 3 as the same object.
TEST_F(Score, ShrinkingRemovesFromTheEndAndFlags) {
    makeBars(5);
    auto three = score.GetSyncMaatItem(3);
    score.WantSyncMaatCount(3);
    EXPECT_EQ(score.GetSyncMaatCount(), 3);
    EXPECT_EQ(score.GetSyncMaatItem(3), three);
    EXPECT_TRUE(score.IsChanged());
}

// A negative count leaves no bars and is reported once through the message service.
TEST_F(Score, NegativeBarCountReportsInsteadOfLooping) {
    platform::RecordingMessageService messages;
    makeBars(2);
    score.WantSyncMaatCount(-1);
    EXPECT_EQ(score.GetSyncMaatCount(), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "vl.clsSyncMaatGroep method WantSyncMaatCount() failed");
}

// Bar 2's own flag is cleared first, so the chord added to its measure shows that the edit reaches
// the score. ClearChanged then clears the score's flag but not the bar's.
TEST_F(Score, ChordEditsReachTheScoreFlagAndClearingLeavesBarFlags) {
    makeBars(2);
    bar(2).GetDirty()->Change(false);
    addChord(*bar(2).GetMaatItem(1), 384);
    EXPECT_TRUE(score.IsChanged());
    score.ClearChanged();
    EXPECT_FALSE(score.IsChanged());
    EXPECT_TRUE(bar(2).GetDirty()->Change());
}

TEST_F(Score, SwapInsertAndRemoveBars) {
    makeBars(5);
    auto two = score.GetSyncMaatItem(2);
    auto five = score.GetSyncMaatItem(5);
    score.SwapSyncMaat(2, 5);
    EXPECT_EQ(score.GetSyncMaatItem(2), five);
    EXPECT_EQ(score.GetSyncMaatItem(5), two);
    EXPECT_TRUE(score.IsChanged());
    score.ClearChanged();
    // Swapping a bar with itself still sets the flag.
    score.SwapSyncMaat(2, 2);
    EXPECT_TRUE(score.IsChanged());

    score.ClearChanged();
    auto three = score.GetSyncMaatItem(3);
    // The two new bars come in at 3 and 4 with no measures, pushing the old bar 3 to 5. Inserting
    // alone leaves the flag clear, while removing sets it.
    score.InsertSyncMaten(3, 2);
    EXPECT_EQ(score.GetSyncMaatCount(), 7);
    EXPECT_EQ(score.GetSyncMaatItem(5), three);
    EXPECT_EQ(score.GetSyncMaatItem(3)->GetMaatCount(), 0);
    EXPECT_FALSE(score.IsChanged());

    score.RemoveSyncMaat(3);
    EXPECT_EQ(score.GetSyncMaatCount(), 6);
    EXPECT_TRUE(score.IsChanged());
}

// A bar inserted into the score still reports to it: giving it measures sets the score's flag.
TEST_F(Score, InsertedBarsJoinTheScoreFlag) {
    makeBars(2);
    score.InsertSyncMaten(1, 1);
    bar(1).MustHaveMatenCount(4);
    EXPECT_TRUE(score.IsChanged());
}

TEST_F(Score, BarTakenInTwiceReportsTheSecondLink) {
    platform::RecordingMessageService messages;
    auto twice = std::make_shared<clsSyncMaat>();
    score.AddSyncMaat(twice);
    score.AddSyncMaat(twice);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "vl.clsSyncMaatChange AddChange can't do it more than once.");
}

TEST_F(Score, KeysInForceAndRedundantKeys) {
    makeBars(6);
    // A key of 0 means the bar has none of its own and takes the last nonzero key before it, so
    // bar 2 has 1 in force.
    const std::vector<int32_t> keys = {1, 0, 3, 3, 1, 1};
    for (int32_t i = 1; i <= 6; ++i) bar(i).KeySignatureNr(keys[std::size_t(i - 1)]);
    const std::vector<int32_t> inForce = {1, 1, 3, 3, 1, 1};
    for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(score.GetKeySignatureRecursive(i), inForce[std::size_t(i - 1)]) << i;

    for (int32_t i = 1; i <= 6; ++i) bar(i).GetDirty()->Change(false);
    // UndoRedundantKeySignatures clears a key that equals the one already in force, here bar 4's 3
    // and bar 6's 1, and flags only those bars. Bar 5's 1 differs from the 3 in force and stays.
    // The keys in force do not change.
    score.UndoRedundantKeySignatures();
    const std::vector<int32_t> after = {1, 0, 3, 0, 1, 0};
    const std::vector<bool> flagged = {false, false, false, true, false, true};
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(bar(i).KeySignatureNr(), after[std::size_t(i - 1)]) << i;
        EXPECT_EQ(bar(i).GetDirty()->Change(), flagged[std::size_t(i - 1)]) << i;
        EXPECT_EQ(score.GetKeySignatureRecursive(i), inForce[std::size_t(i - 1)]) << i;
    }
}

TEST_F(Score, NumeratorAndDenominatorAreLookedUpIndependently) {
    makeBars(6);
    bar(1).SetTimeSignatureEx(4, 4, false);
    bar(3).SetTimeSignatureEx(3, 8, true);
    bar(4).TimeSignatureAbove(2); // numerator only
    bar(5).TimeSignatureBelow(2); // denominator only, keeps graphical True
    bar(6).SetTimeSignatureEx(0, 0, false); // no time signature of its own

    struct Row {
        int32_t above, below;
        bool graphical;
    };
    // Bar 4 takes its numerator 2 from itself but its denominator 8 and graphical true from bar 3.
    // Bar 5 adds denominator 2 to bar 4's numerator. Bar 6, with zeros, shows bar 5's values, and
    // its false graphical is ignored.
    const std::vector<Row> expected = {{4, 4, false}, {4, 4, false}, {3, 8, true},
                                       {2, 8, true},  {2, 2, true},  {2, 2, true}};
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(score.GetTimeSignatureAboveRecursive(i), expected[std::size_t(i - 1)].above) << i;
        EXPECT_EQ(score.GetTimeSignatureBelowRecursive(i), expected[std::size_t(i - 1)].below) << i;
        EXPECT_EQ(score.GetTimeSignatureGraphicalRecursive(i), expected[std::size_t(i - 1)].graphical) << i;
    }
    // Graphical comes from the last bar with a denominator, not with a numerator.
    bar(4).TimeSignatureGraphical(false);
    EXPECT_TRUE(score.GetTimeSignatureGraphicalRecursive(4));
}

// Past the last bar the lookups give the last bar's values in force; below bar 1 they give 0, as
// for an empty score.
TEST_F(Score, LookupsPastTheLastBarGiveTheLastBarsValues) {
    makeBars(3);
    bar(2).KeySignatureNr(5);
    bar(3).SetTimeSignature(6, 8);
    EXPECT_EQ(score.GetKeySignatureRecursive(1000), 5);
    EXPECT_EQ(score.GetTimeSignatureBelowRecursive(4), 8);
    EXPECT_EQ(score.GetKeySignatureRecursive(-2), 0);
}

// Each staff's clef is read from its voice 1 measure. Staff 2's clef from bar 1 stays in force
// through bar 4, although bar 3's voice 2 measure sets 3.
TEST_F(Score, ClefInForceComesFromVoiceOneOnly) {
    makeBars(4, 2);
    bar(1).GetMaatGroupItem(1)->clef(1);
    bar(1).GetMaatGroupItem(2)->clef(2);
    bar(3).GetMaatGroupItemEx(2, 2)->clef(3); // voice 2 carries no clef
    bar(3).GetMaatGroupItem(1)->clef(2);
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 2}, {1, 2}, {2, 2}, {2, 2}};
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(score.GetClefRecursive(i, 1), expected[std::size_t(i - 1)].first) << i;
        EXPECT_EQ(score.GetClefRecursive(i, 2), expected[std::size_t(i - 1)].second) << i;
    }
    EXPECT_EQ(score.GetClefRecursive(4, 3), 0); // no such staff
}

// Constructor keeps the synchroniser for bars that come later: bar 1, made before, has none, while
// bar 2, made after, takes it.
TEST_F(Score, BarsTakeTheSynchroniserHeldWhenTheyComeIn) {
    struct NoSync : BarSynchroniser {
        void SyncBar(clsSyncMaat&) override {}
    };
    score.WantSyncMaatCount(1);
    auto synchroniser = std::make_shared<NoSync>();
    score.Constructor(synchroniser);
    score.WantSyncMaatCount(2);
    EXPECT_EQ(bar(1).GetSynchroniser(), nullptr);
    EXPECT_EQ(bar(2).GetSynchroniser(), synchroniser);
}

TEST_F(Score, ClearAllAccoordenEmptiesEveryMeasure) {
    makeBars(2);
    addChord(*bar(1).GetMaatItem(2), 384);
    addChord(*bar(2).GetMaatItem(4), 384);
    // The flag is cleared first, so only ClearAllAccoorden itself can set it.
    score.ClearChanged();
    score.ClearAllAccoorden();
    EXPECT_TRUE(bar(1).GetMaatItem(2)->IsEmpty());
    EXPECT_TRUE(bar(2).GetMaatItem(4)->IsEmpty());
    EXPECT_TRUE(score.IsChanged());
}

namespace {

// The values in force as the scan from bar 1 finds them.
struct InForce {
    // Graphical uses -1 for true and 0 for false, so the default matches a new score's true.
    int32_t key = 0, above = 0, below = 0, graphical = -1;
    std::vector<int32_t> clefs;
    bool operator==(const InForce&) const = default;
};

// Walks bars 1 to maatNr, stopping at the last bar, and keeps each nonzero value it meets.
// Graphical moves only with a denominator. Clefs are read for as many staves as a bar has, up to
// staves, so missing staves stay 0. For maatNr below 1 no bar is read and every value stays at its
// default.
InForce scannedValuesAt(const clsSyncMaatGroep& score, int32_t maatNr, int32_t staves) {
    InForce found;
    found.clefs.assign(static_cast<size_t>(staves), 0);
    for (int32_t i = 1; i <= std::min(maatNr, score.GetSyncMaatCount()); ++i) {
        const clsSyncMaat& bar = *score.GetSyncMaatItem(i);
        if (bar.KeySignatureNr() != 0) found.key = bar.KeySignatureNr();
        if (bar.TimeSignatureAbove() != 0) found.above = bar.TimeSignatureAbove();
        if (bar.TimeSignatureBelow() != 0) {
            found.below = bar.TimeSignatureBelow();
            found.graphical = bar.TimeSignatureGraphical() ? -1 : 0;
        }
        for (int32_t g = 1; g <= std::min(staves, bar.GetMaatGroupCount()); ++g)
            if (int32_t clef = bar.GetMaatGroupItem(g)->clef()) found.clefs[static_cast<size_t>(g - 1)] = clef;
    }
    return found;
}

// Asks the score's own lookups for the same values, with graphical mapped to -1 or 0 as in the
// scan.
InForce lookedUpValuesAt(const clsSyncMaatGroep& score, int32_t maatNr, int32_t staves) {
    InForce found{score.GetKeySignatureRecursive(maatNr),
                  score.GetTimeSignatureAboveRecursive(maatNr),
                  score.GetTimeSignatureBelowRecursive(maatNr),
                  score.GetTimeSignatureGraphicalRecursive(maatNr) ? -1 : 0,
                  {}};
    for (int32_t g = 1; g <= staves; ++g) found.clefs.push_back(score.GetClefRecursive(maatNr, g));
    return found;
}

// Makes a two-staff bar with its key set and a clef on staff 2 only, for the edits that bring in
// bars.
std::shared_ptr<clsSyncMaat> barWithKeyAndClef(int32_t key, int32_t clef) {
    auto bar = test::barWithStaves(2);
    bar->KeySignatureNr(key);
    bar->GetMaatGroupItem(2)->clef(clef);
    return bar;
}

} // namespace

// The lookups come from a table kept between changes; after every kind of
// change that can move a value in force they still give what a scan gives.
TEST_F(Score, ValuesInForceFollowEveryChangeThatCanMoveThem) {
    makeBars(6, 2);
    bar(1).KeySignatureNr(2);
    bar(1).SetTimeSignatureEx(4, 4, false);
    bar(1).GetMaatGroupItem(1)->clef(1);
    bar(1).GetMaatGroupItem(2)->clef(2);
    auto laterMeasure = std::make_shared<clsMaat>();
    laterMeasure->clef(3);
    // The edits run in order, each on the score the earlier ones left, so later edits meet bars
    // that were already inserted, swapped or removed.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"nothing", [] {}},
        {"key", [&] { bar(3).KeySignatureNr(4); }},
        {"numerator", [&] { bar(2).TimeSignatureAbove(3); }},
        {"denominator", [&] { bar(4).TimeSignatureBelow(8); }},
        {"graphical", [&] { bar(4).TimeSignatureGraphical(true); }},
        {"time signature", [&] { bar(5).SetTimeSignatureEx(2, 2, false); }},
        {"clef", [&] { bar(2).GetMaatGroupItem(2)->clef(3); }},
        {"clef of voice 2", [&] { bar(2).GetMaatGroupItemEx(1, 2)->clef(3); }},
        {"key taken back", [&] { bar(3).KeySignatureNr(0); }},
        {"bar inserted first", [&] { score.InsertSyncMaat(1, barWithKeyAndClef(9, 1)); }},
        {"bar appended", [&] { score.AddSyncMaat(barWithKeyAndClef(6, 3)); }},
        {"bars swapped", [&] { score.SwapSyncMaat(1, 5); }},
        {"bar removed", [&] { score.RemoveSyncMaat(2); }},
        {"staff added",
         [&] {
             // Twelve measures give bar 3 a third staff, whose clef the lookups must now report.
             bar(3).MustHaveMatenCount(12);
             bar(3).GetMaatGroupItem(3)->clef(2);
         }},
        {"clef in the first bar", [&] { bar(1).GetMaatGroupItem(1)->clef(2); }},
        {"measure removed", [&] { bar(1).RemoveMaat(1); }},
        {"measure added",
         [&] {
             for (int i = 0; i < 3; ++i) bar(4).CreateAndAddMaat();
             bar(4).AddMaat(laterMeasure);
         }},
        {"measures cleared", [&] { bar(2).ClearMaten(); }},
        {"bars cut", [&] { score.WantSyncMaatCount(4); }},
        {"bars inserted", [&] { score.InsertSyncMaten(2, 2); }},
    };
    // Bars -1 to one past the end, with four staves (more than any bar has), cover lookups below,
    // past and beside the bars. ASSERT stops at the first mismatch, naming the edit and the bar.
    for (const auto& [name, edit] : edits) {
        edit();
        for (int32_t maatNr = -1; maatNr <= score.GetSyncMaatCount() + 1; ++maatNr)
            ASSERT_EQ(lookedUpValuesAt(score, maatNr, 4), scannedValuesAt(score, maatNr, 4))
                << "after " << name << ", bar " << maatNr;
    }
}
