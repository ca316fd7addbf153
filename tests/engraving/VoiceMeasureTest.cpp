/*
 * Tests how one voice-measure's chords are grouped under beams and then drawn: which flagged
 * chords join a group, what a chord still holds after leaving one, and where chords, rests and
 * tuplet marks land. The helpers build measures of one-note chords, read group sizes back from
 * MeasureEngraving, and record each chord's stem end, overwritten direction and flag state. The
 * fixture wraps CalcBeams and RenderTo with fixed arguments. Each test groups first and reads the
 * results afterwards. Before each render it marks the canvas, so drawnSince returns only that
 * render's signs.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/MeasureBeams.h"
#include "velmora/engraving/MeasureDrawing.h"
#include "velmora/engraving/MeasureEngraving.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vl;
using namespace vl::test;

namespace {

// A chord's duration and the flag count passed to addNotes.
struct Value {
    int32_t duration, flags;
};

// Chords of one note each, placed 300 apart.
std::shared_ptr<clsMaat> measureOf(std::initializer_list<Value> values) {
    auto maat = boundMeasure();
    // The chords stand at 100, 400, 700 and so on, each one note at position 6.
    int32_t x = 100;
    for (const Value& v : values) {
        addNotes(*maat, {6}, v.duration, v.flags)->XunitsInMeasure(x);
        x += 300;
    }
    return maat;
}

std::vector<int32_t> groupSizes(clsMaat& maat) {
    std::vector<int32_t> sizes;
    // Empty slots in beamGroups are skipped, so only the groups that exist are counted, in their
    // stored order.
    for (const auto& group : MeasureEngraving::of(maat).beamGroups)
        if (group) sizes.push_back(group->GetAccoordCount());
    return sizes;
}

// What a grouping leaves on a chord: stem end, direction and flags shown.
struct BeamedLook {
    double stemEnd;
    int32_t direction;
    bool flags;
    bool operator==(const BeamedLook&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const BeamedLook& look) {
        return out << "stem end " << look.stemEnd << " direction " << look.direction << " flags "
                   << (look.flags ? "shown" : "hidden");
    }
};

std::vector<BeamedLook> beamedLooksOf(const clsMaat& maat) {
    std::vector<BeamedLook> looks;
    // Chords are numbered from 1 up to and including the count.
    for (int32_t i = 1; i <= maat.GetAccoordCount(); ++i) {
        const clsAccoord& chord = *maat.GetAccoordItem(i);
        looks.push_back({chord.EndOfStickY(), chord.StickDirOverwritten(), chord.ShowFlags()});
    }
    return looks;
}

} // namespace

class VoiceMeasure : public LayoutFixture {
protected:
    // An ovDir of 0 leaves directions automatic; a forced voice passes 1.
    void calcBeams(clsMaat& maat, int32_t ovDir = 0) {
        MeasureBeams(maat).CalcBeams(sharedCanvas(), kParent, 1, 1000, 2000, 1, ovDir, kQuarter);
    }
    void render(clsMaat& maat, bool showRests, double hstretch = 1, double WUnits = 2000) {
        MeasureDrawing(maat).RenderTo(kit(), nullptr, nullptr, kParent, 1000, 2000, 0, 0, hstretch, showRests, WUnits);
    }
};

TEST_F(VoiceMeasure, FlaggedChordsAreBeamedWithinOneBeat) {
    struct Case {
        const char* what;
        std::shared_ptr<clsMaat> maat;
        std::vector<int32_t> groups;
    };
    // Groups never cross a beat: four eighths make two pairs, and eighths kept apart by a quarter
    // make no group at all.
    const std::vector<Case> cases = {
        {"four eighths", measureOf({{kEighth, 1}, {kEighth, 1}, {kEighth, 1}, {kEighth, 1}}), {2, 2}},
        {"eighth, quarter, eighth", measureOf({{kEighth, 1}, {kQuarter, 0}, {kEighth, 1}}), {}},
        {"dotted eighth and sixteenth", measureOf({{288, 1}, {kSixteenth, 2}}), {2}},
        {"an eighth and a dotted eighth crossing the beat",
         measureOf({{kEighth, 1}, {288, 1}, {kEighth, 1}, {kEighth, 1}}),
         {2, 2}},
        {"triplet eighths", measureOf({{kTripletEighth, 1}, {kTripletEighth, 1}, {kTripletEighth, 1}}), {3}},
    };
    for (const Case& c : cases) {
        calcBeams(*c.maat);
        EXPECT_EQ(groupSizes(*c.maat), c.groups) << c.what;
        for (int32_t i = 1; i <= c.maat->GetAccoordCount(); ++i) {
            const clsAccoord& chord = *c.maat->GetAccoordItem(i);
            // A chord counts as beamed when the grouping gave it a stem end; its flags must then
            // be hidden, and shown otherwise.
            const bool beamed = chord.EndOfStickY() != 0;
            EXPECT_EQ(chord.ShowFlags(), !beamed) << c.what << ", chord " << i;
        }
    }
}

TEST_F(VoiceMeasure, AChordThatLosesItsBeamLosesItsStemEnd) {
    // Three sixteenths whose middle one lifts the beam 210 above the outer
    // chords' natural stem ends.
    auto maat = boundMeasure();
    int32_t x = 100;
    for (int32_t position : {8, 2, 8}) {
        addNotes(*maat, {position}, kSixteenth, 2)->XunitsInMeasure(x);
        x += 300;
    }
    calcBeams(*maat);
    clsAccoord& first = *maat->GetAccoordItem(1);
    // The exact stem end and the upward direction show that the first chord really sits in the
    // group before the edit.
    ASSERT_EQ(first.EndOfStickY(), -154.5);
    ASSERT_EQ(first.StickDirOverwritten(), -1);

    // The first becomes a quarter: no flags, so it leaves the group.
    first.FlagCount(0);
    first.Duration(kQuarter);
    calcBeams(*maat);
    EXPECT_EQ(groupSizes(*maat), std::vector<int32_t>{2});
    // Once out of the group, the chord's stem end goes back to 0, which means a natural stem.
    EXPECT_EQ(first.EndOfStickY(), 0);
    EXPECT_EQ(first.StickDirOverwritten(), 0) << "the old group's direction goes with it";

    const int32_t mark = canvas.mark();
    render(*maat, false);
    // The second sign drawn is the first chord's stem, which uses its own length instead of
    // reaching the old beam.
    EXPECT_EQ(drawnSince(mark)[1], "sign 104 at 1188,2055 size 8x210 colour 0x000000") << "a natural stem";

    // A chord that arrives with a stem end from elsewhere (a copy of a
    // beamed chord) and forms no group here keeps none either.
    auto copied = addNotes(*maat, {4}, kQuarter);
    // The stem end is set directly, as if it had come with a copied beamed chord.
    copied->EndOfStickY(-300);
    calcBeams(*maat);
    EXPECT_EQ(copied->EndOfStickY(), 0);
}

// The groups may go with the drawing that showed them: the chords then
// carry what the next grouping needs, which must come out as if the groups
// had been held.
TEST_F(VoiceMeasure, AGroupingAfterTheGroupsWentActsAsIfTheyWereHeld) {
    std::vector<BeamedLook> afterEdit[2];
    std::vector<std::string> drawn[2];
    std::vector<int32_t> beamPixels[2];
    // The same edit runs twice, and its results are stored at index 0 when the groups are held and
    // at index 1 when they are released.
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "groups released" : "groups held");
        auto maat = boundMeasure();
        int32_t x = 100;
        for (int32_t position : {8, 2, 8, 4}) {
            addNotes(*maat, {position}, kSixteenth, 2)->XunitsInMeasure(x);
            x += 300;
        }
        calcBeams(*maat);
        const std::vector<BeamedLook> beamed = beamedLooksOf(*maat);
        if (released) {
            // The beam bitmap's handle is taken before Release, so the test can then check that
            // the bitmap was removed.
            const int32_t beams = MeasureEngraving::of(*maat).beamGroups.front()->beamBitmap();
            MeasureBeams(*maat).Release();
            EXPECT_TRUE(canvas.bitmap(beams).removed);
            EXPECT_EQ(maat->Engraving().get(), nullptr) << "nothing stays with the voice-measure";
            EXPECT_EQ(beamedLooksOf(*maat), beamed) << "the chords stay as the grouping left them";
        }
        // The first becomes a quarter and leaves the group.
        maat->GetAccoordItem(1)->FlagCount(0);
        maat->GetAccoordItem(1)->Duration(kQuarter);
        const int32_t mark = canvas.mark();
        calcBeams(*maat);
        EXPECT_EQ(groupSizes(*maat), std::vector<int32_t>{3});
        afterEdit[released] = beamedLooksOf(*maat);
        render(*maat, false);
        drawn[released] = drawnSince(mark);
        // Both runs must produce the same beam pixels as well as the same signs.
        beamPixels[released] = canvas.bitmap(MeasureEngraving::of(*maat).beamGroups.front()->beamBitmap()).pixels;
    }
    EXPECT_EQ(afterEdit[1], afterEdit[0]);
    EXPECT_EQ(afterEdit[1].front(), (BeamedLook{0, 0, true})) << "the chord that left keeps nothing of the beam";
    EXPECT_EQ(drawn[1], drawn[0]);
    EXPECT_EQ(beamPixels[1], beamPixels[0]);
}

TEST_F(VoiceMeasure, ALoneEighthTakesTheAutomaticDirectionInAForcedVoice) {
    auto maat = measureOf({{kQuarter, 0}, {kEighth, 1}, {kQuarter, 0}});
    // Every chord is forced upward before grouping.
    maat->AccoordenStickDirOverwrite(1);
    calcBeams(*maat, 1);
    // The quarters keep the forced direction, while the lone eighth shows 0, its automatic
    // direction.
    EXPECT_EQ(maat->GetAccoordItem(1)->StickDirOverwritten(), 1);
    EXPECT_EQ(maat->GetAccoordItem(2)->StickDirOverwritten(), 0);
    EXPECT_EQ(maat->GetAccoordItem(3)->StickDirOverwritten(), 1);
}

TEST_F(VoiceMeasure, ChordsStandAtTheirStretchedPlaces) {
    auto maat = boundMeasure();
    addNotes(*maat, {6})->XunitsInMeasure(200);
    const int32_t mark = canvas.mark();
    render(*maat, false, 1.5);
    // Position 200 stretched by 1.5 gives 300, which with the 1000 passed to RenderTo puts the
    // note head at x 1300.
    EXPECT_EQ(drawnSince(mark)[0].substr(0, 21), "sign 102 at 1300,2163");
}

TEST_F(VoiceMeasure, AWholeBarRestIsCentredAndAlwaysShown) {
    auto maat = boundMeasure();
    maat->AddFake();
    maat->GetAccoordItem(1)->XunitsInMeasure(100);
    const int32_t mark = canvas.mark();
    // showRests is false, yet the whole-bar rest is still the only sign drawn.
    render(*maat, false, 1, 1000);
    EXPECT_EQ(drawnSince(mark), std::vector<std::string>{"sign 10 at 1460,2000 size 40x60 colour 0x000000"});
}

TEST_F(VoiceMeasure, HiddenRestsNeitherShowNorBreakATupletRun) {
    auto maat = boundMeasure();
    int32_t x = 100;
    // A value of -1 makes a note chord; the third chord is a quarter rest, and all four are tuplet
    // triplet quarters.
    for (int32_t signNr : {-1, -1, sign::kQuarterRest, -1}) {
        auto chord = signNr == -1 ? addNotes(*maat, {6}, kTripletQuarter) : addRest(*maat, signNr, kTripletQuarter);
        chord->IsTuplet(true);
        // x is increased before it is used, so the first chord stands at 400.
        chord->XunitsInMeasure(x += 300);
    }
    int32_t mark = canvas.mark();
    render(*maat, false);
    std::vector<std::string> drawn = drawnSince(mark);
    EXPECT_EQ(drawn.size(), 3u * 2 + 5) << "three heads and stems, one bracket of five layers";

    mark = canvas.mark();
    render(*maat, true);
    drawn = drawnSince(mark);
    // Showing the rest adds its own sign. The last note is then marked alone, adding one more
    // sign, and the final sign drawn is sign 44.
    EXPECT_EQ(drawn.size(), 3u * 2 + 1 + 5 + 1) << "the rest shown joins the run; the last note is marked alone";
    EXPECT_EQ(drawn.back().substr(0, 7), "sign 44");
}
