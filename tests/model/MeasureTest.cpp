/*
 * Tests for clsMaat, the chord list of one voice in a bar. It places chords by identity, removes,
 * resizes and clears them, answers whole-rest and duration questions, and keeps a fake rest. The
 * tests check which of these raise the measure's change flag, and that chords added through the
 * measure are bound to that same flag. The fixture binds a new measure to a flag, which flag()
 * reads.
 */
#include <gtest/gtest.h>

#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/clsMaat.h"

using namespace vl;
using vl::test::addChord;
using vl::test::errorNumberOf;

namespace {

class Measure : public ::testing::Test {
protected:
    std::shared_ptr<clsMaat> maat = test::boundMeasure();
    clsSyncMaatChange& flag() { return *maat->GetDirty(); }
};

} // namespace

TEST_F(Measure, AddAccoordAfterPlacesByIdentityAndBindsTheFlag) {
    auto a = addChord(*maat, 384);
    auto b = addChord(*maat, 384);
    auto foreign = test::boundChord();

    auto first = std::make_shared<clsAccoord>();
    // foreign is not in the measure, so the chord goes in first, as it does after nullptr. The
    // final order is alsoFirst, first, a, b, last.
    maat->AddAccoordAfter(first, foreign);
    auto last = std::make_shared<clsAccoord>();
    maat->AddAccoordAfter(last, b);
    auto alsoFirst = std::make_shared<clsAccoord>();
    maat->AddAccoordAfter(alsoFirst, nullptr);

    ASSERT_EQ(maat->GetAccoordCount(), 5);
    EXPECT_EQ(maat->GetAccoordItem(1), alsoFirst);
    EXPECT_EQ(maat->GetAccoordItem(2), first);
    EXPECT_EQ(maat->GetAccoordItem(5), last);

    flag().Change(false);
    last->Duration(192); // the new chord now carries the bar flag
    EXPECT_TRUE(flag().Change());
}

TEST_F(Measure, RemoveAccoordFlagsEvenWhenTheChordIsForeign) {
    auto a = addChord(*maat, 384);
    flag().Change(false);
    // Removing a chord that is not in the measure leaves the count at 1 but still raises the flag.
    maat->RemoveAccoord(test::boundChord());
    EXPECT_EQ(maat->GetAccoordCount(), 1);
    EXPECT_TRUE(flag().Change());
    maat->RemoveAccoord(a);
    EXPECT_TRUE(maat->IsEmpty());
}

TEST_F(Measure, MustHaveAccCountShrinksQuietlyAndGrowsWithTheFlag) {
    for (int i = 0; i < 5; ++i) addChord(*maat, 96);
    auto one = maat->GetAccoordItem(1);
    auto two = maat->GetAccoordItem(2);
    flag().Change(false);
    // Shrinking keeps the first chords as the same objects and raises nothing. Growing adds chords
    // with sign -1 and duration 0 that are bound to the flag, and it flags.
    maat->MustHaveAccCount(2);
    ASSERT_EQ(maat->GetAccoordCount(), 2);
    EXPECT_EQ(maat->GetAccoordItem(1), one);
    EXPECT_EQ(maat->GetAccoordItem(2), two);
    EXPECT_FALSE(flag().Change());

    maat->MustHaveAccCount(4);
    ASSERT_EQ(maat->GetAccoordCount(), 4);
    EXPECT_TRUE(flag().Change());
    auto fresh = maat->GetAccoordItem(4);
    EXPECT_EQ(fresh->SignNr(), -1);
    EXPECT_EQ(fresh->Duration(), 0);
    flag().Change(false);
    fresh->Duration(384);
    EXPECT_TRUE(flag().Change());

    // A negative count is refused with ErrInvalidCall.
    EXPECT_EQ(errorNumberOf([&] { maat->MustHaveAccCount(-1); }), platform::ErrInvalidCall);
}

TEST_F(Measure, ClearedChordsCannotBeReachedAnyMore) {
    addChord(*maat, 384);
    flag().Change(false);
    maat->ClearAllAccoorden();
    EXPECT_TRUE(flag().Change());
    EXPECT_TRUE(maat->IsEmpty());
    EXPECT_EQ(errorNumberOf([&] { maat->GetAccoordItem(1); }), platform::ErrSubscriptOutOfRange);
}

TEST_F(Measure, WholeRestAndDuration) {
    EXPECT_EQ(maat->TotalDuration(), 0);
    auto rest = addChord(*maat, 1536, 10);
    // A whole rest is a single sign-10 rest of 1536 ticks that is not a tuplet. Making it a tuplet
    // or adding a second chord ends that.
    EXPECT_TRUE(maat->IsWholeRest());
    rest->IsTuplet(true);
    EXPECT_FALSE(maat->IsWholeRest());
    rest->IsTuplet(false);
    addChord(*maat, 384);
    EXPECT_FALSE(maat->IsWholeRest());

    auto other = test::boundMeasure();
    addChord(*other, 384);
    addChord(*other, 384);
    addChord(*other, 768);
    // TotalDuration adds up the chords: 384 + 384 + 768 = 1536.
    EXPECT_EQ(other->TotalDuration(), 1536);
}

TEST_F(Measure, FakeRestComesAndGoes) {
    flag().Change(false);
    // The fake is a sign-10 rest of 1536 ticks and width 600, and adding it flags.
    maat->AddFake();
    EXPECT_TRUE(flag().Change());
    EXPECT_TRUE(maat->HasFakeAccoord());
    EXPECT_TRUE(maat->IsWholeRest());
    EXPECT_FALSE(maat->HasNonFakeAccoord());
    EXPECT_EQ(maat->TotalDuration(), 1536);
    const auto& rest = *maat->GetAccoordItem(1);
    EXPECT_EQ(rest.WunitsInMeasure(), 600);
    EXPECT_EQ(rest.SignNr(), 10);

    addChord(*maat, 384);
    maat->AddFake();
    flag().Change(false);
    // RemoveFake takes away only the fake, leaves the real chord, and raises nothing.
    maat->RemoveFake();
    EXPECT_FALSE(flag().Change());
    ASSERT_EQ(maat->GetAccoordCount(), 1);
    EXPECT_FALSE(maat->GetAccoordItem(1)->IsFake());
}

TEST_F(Measure, ClefFlagsOnlyOnAChange) {
    flag().Change(false);
    maat->clef(2);
    EXPECT_TRUE(flag().Change());
    flag().Change(false);
    maat->clef(2);
    EXPECT_FALSE(flag().Change());
    EXPECT_EQ(maat->clef(), 2);
}

TEST_F(Measure, StickDirOverwriteReachesEveryChordWithoutFlag) {
    addChord(*maat, 384);
    addChord(*maat, 384);
    flag().Change(false);
    // Every chord gets the stem override without a flag being raised.
    maat->AccoordenStickDirOverwrite(1);
    EXPECT_EQ(maat->GetAccoordItem(2)->StickDirOverwritten(), 1);
    EXPECT_FALSE(flag().Change());
}
