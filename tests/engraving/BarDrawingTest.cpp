/*
 * Tests how BarDrawing draws one bar of a one-bar score. It checks which stem directions it forces
 * on the voices, which background colour it paints from the voices' lengths in each mode, which
 * voice's chords it records and colours, and that a changed bar is laid out before it is drawn.
 * The fixture gives the score a clsCalcMaatSync and four measures in bar 1, reached as voices 1 to
 * 4 through GetMaatGroupItemEx(1, v). Each draw takes a canvas mark first, so only the layers of
 * that draw are searched for the background.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/BarDrawing.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vl;
using namespace vl::test;

namespace {

// Passed to every RenderTo call and expected back from draw when every voice is full; BarDrawing's
// own kTooLong and kTooShort are expected when a voice is over- or under-filled.
constexpr int32_t kDefault = 0xC0C0C0;

} // namespace

// One bar of one staff in a score with its synchroniser.
class BarDrawingTest : public LayoutFixture {
protected:
    // The synchroniser goes in through Constructor before the bar is asked for, and the bar gets
    // four measures so that voice(1) to voice(4) all exist.
    void SetUp() override {
        LayoutFixture::SetUp();
        score.Constructor(std::make_shared<clsCalcMaatSync>());
        score.WantSyncMaatCount(1);
        score.EverySyncMaatMustHaveMatenCount(4);
    }

    clsSyncMaat& bar() { return *score.GetSyncMaatItem(1); }
    clsMaat& voice(int32_t v) { return *bar().GetMaatGroupItemEx(1, v); }

    // Draws the staff and answers the bar background's colour, or -1 when
    // none was painted.
    int32_t draw(int32_t mode) {
        // Layers added by earlier draws in the same test come before this mark, so an old tint is
        // never returned.
        const int32_t mark = canvas.mark();
        // The same RecordingResults fills both pointer arguments, so results.chords gathers
        // whatever RenderTo reports through either of them.
        BarDrawing(bar()).RenderTo(sharedCanvas(), kit(), &results, &results, kParent, 1, 1000, 2000, 1, mode,
                                   bar().WUnits(), kWhole, kDefault, kQuarter);
        // Takes the first layer since the mark whose bitmap is labelled "measure tint"; in mode 0
        // no such layer is made, and draw answers -1.
        for (int32_t id = mark; id < canvas.layerCount(); ++id)
            if (canvas.bitmap(canvas.layer(id).bitmap).label == "measure tint") return canvas.layer(id).color;
        return -1;
    }

    // Gives voice v one chord per duration at note position 4 + v, so voice 1 sits at 5, voice 2
    // at 6 and voice 3 at 7.
    void fill(int32_t v, std::initializer_list<int32_t> durations) {
        for (int32_t d : durations) addNotes(voice(v), {4 + v}, d);
    }

    clsSyncMaatGroep score;
    RecordingResults results;
};

// With a single voice the stem setting stays 0. Once voice 3 has a chord, voice 1 is set to -1 and
// voice 2 to 1, which the test's name pairs with up and down.
TEST_F(BarDrawingTest, SeveralVoicesForceVoiceOneUpAndVoiceTwoDown) {
    fill(1, {kHalf, kHalf});
    draw(0);
    EXPECT_EQ(voice(1).GetAccoordItem(1)->StickDirOverwritten(), 0) << "one voice: automatic";

    fill(3, {kWhole});
    // Set by hand before drawing; the drawing leaves this 1 alone while it overwrites voices 1 and
    // 2.
    voice(3).GetAccoordItem(1)->StickDirOverwritten(1);
    draw(0);
    EXPECT_EQ(voice(1).GetAccoordItem(1)->StickDirOverwritten(), -1);
    EXPECT_EQ(voice(3).GetAccoordItem(1)->StickDirOverwritten(), 1) << "voice 3 keeps its stems";

    fill(2, {kWhole});
    draw(0);
    EXPECT_EQ(voice(2).GetAccoordItem(1)->StickDirOverwritten(), 1);
}

TEST_F(BarDrawingTest, TheBackgroundJudgesTheVoicesLengths) {
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> voices; // durations of voices 1 to 4
        int32_t mode;
        int32_t color;
    };
    // The first case mixes a voice that is too long with one that is too short, and mode 2 still
    // reports kTooLong. Mode 0 paints no tint layer, so -1 is expected.
    const std::vector<Case> cases = {
        {"voice 1 too long decides over voice 2 too short", {{kWhole, kQuarter}, {kHalf}}, 2, BarDrawing::kTooLong},
        {"a full voice 1, voice 3 too short", {{kWhole}, {}, {kHalf}}, 1, BarDrawing::kTooShort},
        {"every voice full", {{kHalf, kHalf}, {kWhole}}, 1, kDefault},
        {"all voices shown: no background", {{kHalf}}, 0, -1},
    };
    for (const Case& c : cases) {
        // Empties the bar before each case, so the durations of one case are not added to those of
        // the next.
        bar().ClearAllAccoorden();
        for (size_t v = 0; v < c.voices.size(); ++v)
            for (int32_t d : c.voices[v]) addNotes(voice(int32_t(v) + 1), {4}, d);
        EXPECT_EQ(draw(c.mode), c.color) << c.what;
    }
}

TEST_F(BarDrawingTest, AWholeBarRestIsAFullBar) {
    // Called on an empty bar, this leaves voice 1 holding a whole-bar rest; in mode 3 that counts
    // as a full voice, and the background stays kDefault.
    bar().HandleFakeRests();
    EXPECT_EQ(draw(3), kDefault) << "voice 1 a whole-bar rest, the other voices empty";

    addRest(voice(3), sign::kHalfRest, kHalf);
    const int32_t mark = canvas.mark();
    // A half rest alone leaves voice 3 short of the bar. The string below pins the sign number,
    // position, size and colour exactly, so any change in how rests are placed or coloured makes
    // it fail.
    EXPECT_EQ(draw(3), BarDrawing::kTooShort) << "voice 3 is judged by its length";
    const std::vector<std::string> drawn = drawnSince(mark);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "sign 9 at 1100,2000 size 40x60 colour 0x018000"), drawn.end())
        << "the edited voice shows its rests";
}

// Mode 2 records only voice 2, here its whole note and its quarter rest, and draws that rest in
// the colour checked below. Resetting results and drawing in mode 0 then records nothing.
TEST_F(BarDrawingTest, OnlyTheEditedVoiceIsRecordedAndColoured) {
    fill(1, {kHalf, kHalf});
    fill(2, {kWhole});
    addRest(voice(2), sign::kQuarterRest, kQuarter);
    const int32_t mark = canvas.mark();
    draw(2);
    EXPECT_EQ(results.chords.size(), 2u) << "voice 2's note and rest";
    const std::vector<std::string> drawn = drawnSince(mark);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "sign 7 at 1900,2000 size 40x60 colour 0xFF00FF"), drawn.end())
        << "voice 2's rest in magenta";

    results = {};
    draw(0);
    EXPECT_TRUE(results.chords.empty()) << "nothing is recorded while all voices are shown";
}

// RenderTo accepts null for both recorders. Afterwards the dirty flag is cleared and the second
// half note has an x of 500, which only the synchroniser assigns, so the layout ran inside the
// draw.
TEST_F(BarDrawingTest, AChangedBarIsLaidOutBeforeItIsDrawn) {
    fill(1, {kHalf, kHalf});
    BarDrawing(bar()).RenderTo(sharedCanvas(), kit(), nullptr, nullptr, kParent, 1, 1000, 2000, 1, 0, 1000, kWhole,
                               kDefault, kQuarter);
    EXPECT_FALSE(bar().GetDirty()->Change());
    EXPECT_EQ(voice(1).GetAccoordItem(2)->XunitsInMeasure(), 500);
}
