/*
 * Tests for the bar type clsSyncMaat. They cover how a bar gets its duration from a time signature
 * and from its content, and how it keeps fake rests in step with each staff's voices. They also
 * check which setters raise the bar's change flag, how measures are indexed by staff and voice,
 * and how a width read goes through a synchroniser only while the bar is flagged. Most tests clear
 * the flag with Change(false) right before the step whose flagging they check, so a flag raised
 * while the bar was being built cannot pass for one raised by that step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/lang/MessageService.h"
#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/clsDuration.h"
#include "velmora/model/clsSyncMaat.h"

using namespace vl;
using vl::test::addChord;
using vl::test::barWithStaves;

namespace {

// Counts its SyncBar calls and answers a width of 1234. It clears the bar's flag at the end, which
// is what lets a second width read skip the sync in ReadingTheWidthLaysOutAChangedBarFirst.
struct CountingSynchroniser : BarSynchroniser {
    int calls = 0;
    void SyncBar(clsSyncMaat& bar) override {
        ++calls;
        bar.WUnits(1234);
        bar.GetDirty()->Change(false);
    }
};

} // namespace

TEST(Bar, DurationFromTimeSignature) {
    struct Case {
        int32_t above, below, ticks;
    };
    // A whole note is 1536 ticks, so a beat is 1536 / below: 3/4 is 3 × 384 = 1152, 5/16 is 5 × 96
    // = 480 and 9/64 is 9 × 24 = 216. A lower number of 0, 3 or -4 gives 1536 whatever the upper
    // number is.
    const std::vector<Case> cases = {{3, 4, 1152}, {6, 8, 1152}, {2, 2, 1536}, {5, 16, 480}, {4, 1, 6144},
                                     {9, 64, 216}, {3, 0, 1536}, {7, 3, 1536}, {2, -4, 1536}};
    for (const auto& c : cases)
        EXPECT_EQ(clsDuration::GetDurationFromTimeSignature(c.above, c.below), c.ticks) << c.above << "/" << c.below;
}

TEST(Bar, FakeRestsFollowTheContentOfEachStaff) {
    auto bar = barWithStaves(2);
    EXPECT_EQ(bar->Duration(), 0);
    EXPECT_FALSE(bar->DurationIsValid());

    // A bar with no content gets one fake rest in voice 1 of each staff, and those fakes leave the
    // duration at 0 and not valid.
    bar->HandleFakeRests();
    for (int32_t staff = 1; staff <= 2; ++staff) {
        ASSERT_EQ(bar->GetMaatGroupItem(staff)->GetAccoordCount(), 1);
        EXPECT_TRUE(bar->GetMaatGroupItem(staff)->HasFakeAccoord());
    }
    EXPECT_EQ(bar->Duration(), 0);
    EXPECT_FALSE(bar->DurationIsValid());

    // Staff 2 voice 3 gets real content, so the next pass drops the fake from voice 1 of staff 2
    // while staff 1 keeps its own. The bar then takes its 384 ticks as a valid duration.
    addChord(*bar->GetMaatGroupItemEx(2, 3), 384);
    bar->GetDirty()->Change(false);
    bar->HandleFakeRests();
    EXPECT_FALSE(bar->GetDirty()->Change()); // taking a fake rest away raises nothing
    EXPECT_TRUE(bar->GetMaatGroupItem(2)->IsEmpty());
    EXPECT_TRUE(bar->GetMaatGroupItem(1)->HasFakeAccoord());
    EXPECT_EQ(bar->Duration(), 384);
    EXPECT_TRUE(bar->DurationIsValid());

    // Emptying that voice again brings the fake back, and that addition raises the flag where the
    // removal above did not.
    bar->GetMaatGroupItemEx(2, 3)->ClearAllAccoorden();
    bar->GetDirty()->Change(false);
    bar->HandleFakeRests();
    EXPECT_TRUE(bar->GetDirty()->Change()); // adding one does
    EXPECT_TRUE(bar->GetMaatGroupItem(2)->HasFakeAccoord());
}

TEST(Bar, UserRestCountsAsContent) {
    auto bar = barWithStaves(1);
    // Sign 7 is a rest the user entered. It counts as content, so no fake is added and voice 1
    // stays empty.
    addChord(*bar->GetMaatGroupItemEx(1, 2), 384, 7);
    bar->HandleFakeRests();
    EXPECT_TRUE(bar->GetMaatGroupItem(1)->IsEmpty());
}

TEST(Bar, DurationIsTheLongestRealContent) {
    auto bar = barWithStaves(1);
    addChord(*bar->GetMaatGroupItemEx(1, 1), 1536);
    addChord(*bar->GetMaatGroupItemEx(1, 2), 1152);
    // The bar's duration is its longest voice, not a sum. A sign-10 rest that is not a tuplet is
    // left out, so the 2048-tick rest counts only once it is marked as a tuplet: 1536 first, then
    // 2048.
    auto tupletRest = addChord(*bar->GetMaatGroupItemEx(1, 3), 2048, 10);
    EXPECT_EQ(bar->Duration(), 1536);
    tupletRest->IsTuplet(true);
    EXPECT_EQ(bar->Duration(), 2048);
}

TEST(Bar, AttributesFlagOnlyOnAChange) {
    auto bar = barWithStaves(1);
    const std::vector<std::pair<const char*, std::function<void(clsSyncMaat&)>>> setters = {
        {"KeySignatureNr", [](clsSyncMaat& b) { b.KeySignatureNr(3); }},
        {"TimeSignatureAbove", [](clsSyncMaat& b) { b.TimeSignatureAbove(3); }},
        {"TimeSignatureBelow", [](clsSyncMaat& b) { b.TimeSignatureBelow(8); }},
        {"TimeSignatureGraphical", [](clsSyncMaat& b) { b.TimeSignatureGraphical(false); }},
        {"RepeatLeft", [](clsSyncMaat& b) { b.RepeatLeft(1); }},
        {"RepeatRight", [](clsSyncMaat& b) { b.RepeatRight(2); }},
        {"RepeatLineType", [](clsSyncMaat& b) { b.RepeatLineType(3); }},
        {"RepeatText", [](clsSyncMaat& b) { b.RepeatText("1."); }},
    };
    // Each setter is run twice. The first run changes the value and must flag; the second stores
    // the same value and must not.
    for (const auto& [name, set] : setters) {
        bar->GetDirty()->Change(false);
        set(*bar);
        EXPECT_TRUE(bar->GetDirty()->Change()) << name;
        bar->GetDirty()->Change(false);
        set(*bar);
        EXPECT_FALSE(bar->GetDirty()->Change()) << name << " again";
    }
    bar->RepeatText("Fine");
    bar->GetDirty()->Change(false);
    bar->RepeatText("FINE"); // texts compare with their case
    EXPECT_TRUE(bar->GetDirty()->Change());
}

TEST(Bar, SetTimeSignatureAlwaysFlags) {
    auto bar = barWithStaves(1);
    // Unlike the attribute setters above, both time-signature calls flag even when they store the
    // same 3/4. SetTimeSignature also turns the graphical form back on after SetTimeSignatureEx
    // turned it off.
    bar->SetTimeSignatureEx(3, 4, false);
    bar->GetDirty()->Change(false);
    bar->SetTimeSignatureEx(3, 4, false);
    EXPECT_TRUE(bar->GetDirty()->Change());
    bar->GetDirty()->Change(false);
    bar->SetTimeSignature(3, 4);
    EXPECT_TRUE(bar->GetDirty()->Change());
    EXPECT_TRUE(bar->TimeSignatureGraphical());
    EXPECT_EQ(bar->TimeSignatureAbove(), 3);
    EXPECT_EQ(bar->TimeSignatureBelow(), 4);
}

TEST(Bar, MeasuresByStaffAndVoice) {
    clsSyncMaat bar;
    bar.MustHaveMatenCount(12);
    std::vector<std::shared_ptr<clsMaat>> before;
    for (int32_t i = 1; i <= 12; ++i) before.push_back(bar.GetMaatItem(i));
    // The indexes fit four voices per staff. Staff 2 voice 3 is measure (2 − 1) × 4 + 3 = 7, which
    // is before[6], and GetMaatGroupItem(3) is voice 1 of staff 3, measure 9.
    EXPECT_EQ(bar.GetMaatGroupItemEx(2, 3), before[6]);
    EXPECT_EQ(bar.GetMaatGroupItem(3), before[8]);
    EXPECT_TRUE(bar.TestDirtys());

    // Shrinking keeps the first eight measures as the same objects.
    bar.MustHaveMatenCount(8);
    ASSERT_EQ(bar.GetMaatCount(), 8);
    for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(bar.GetMaatItem(i), before[std::size_t(i - 1)]);

    bar.AddMaat(std::make_shared<clsMaat>());
    // Nine measures give two groups, so a part-filled fifth measure in a group of four does not
    // count as a group.
    EXPECT_EQ(bar.GetMaatGroupCount(), 2); // nine measures
    EXPECT_TRUE(bar.TestDirtys());
    bar.GetMaatItem(9)->Constructor(std::make_shared<clsSyncMaatChange>());
    EXPECT_FALSE(bar.TestDirtys());

    bar.GetDirty()->Change(false);
    bar.ClearMaten();
    EXPECT_EQ(bar.GetMaatCount(), 0);
    EXPECT_TRUE(bar.GetDirty()->Change());
}

TEST(Bar, MustHaveMatenCountBelowZeroEmptiesAndReports) {
    platform::RecordingMessageService messages;
    auto bar = barWithStaves(1);
    // A negative count empties the bar and shows exactly one message naming the method.
    bar->MustHaveMatenCount(-4);
    EXPECT_EQ(bar->GetMaatCount(), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "vl.clsSyncMaat method MustHaveMatenCount() failed");
}

TEST(Bar, ReadingTheWidthLaysOutAChangedBarFirst) {
    auto synchroniser = std::make_shared<CountingSynchroniser>();
    auto bar = barWithStaves(1);
    // The new bar is flagged, so the first width read runs SyncBar. SyncBar clears the flag, so
    // the second read returns 1234 without a further call.
    bar->Constructor(synchroniser, std::make_shared<clsSyncMaatGroepChange>());
    EXPECT_EQ(bar->WUnits(), 1234);
    EXPECT_EQ(bar->WUnits(), 1234);
    EXPECT_EQ(synchroniser->calls, 1);

    // Storing a width leaves the flag down, so the stored 50 is read back as it is. Changing the
    // key signature flags the bar, so the next read syncs again and gives 1234 on the second call.
    bar->WUnits(50); // storing a width raises nothing
    EXPECT_EQ(bar->WUnits(), 50);
    bar->KeySignatureNr(4);
    EXPECT_EQ(bar->WUnits(), 1234);
    EXPECT_EQ(synchroniser->calls, 2);
}

// The engraving code keeps its own state with a model object; the state is
// made on first use and stays with that object.
TEST(Bar, EngravingStateStaysWithItsObject) {
    struct Layout : EngravingState {
        int columns = 0;
    };
    struct Other : EngravingState {};
    auto bar = barWithStaves(1);
    EXPECT_EQ(bar->Engraving().get(), nullptr);
    // as<Layout>() creates the state on first use and then hands back the same object, so the 3
    // stays. A measure inside the bar keeps its own separate, still empty state.
    bar->Engraving().as<Layout>().columns = 3;
    EXPECT_EQ(bar->Engraving().as<Layout>().columns, 3);
    EXPECT_EQ(bar->GetMaatItem(1)->Engraving().get(), nullptr);

    bar->Engraving().as<Other>(); // another kind of state replaces it
    // Asking for a different type drops the Layout, so asking for Layout again builds a new one
    // with columns at 0.
    EXPECT_EQ(bar->Engraving().as<Layout>().columns, 0);
}
