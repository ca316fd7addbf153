/*
 * Checks the layers ChordDrawing puts on the canvas for one chord at (1000, 2000), and the records
 * it hands to the result recorder: heads, dots, stems, flags, accidentals, ledger lines, rests,
 * lyrics and tuplet marks. The fixture's draw marks the canvas and renders through RenderTo3, or
 * through RenderTo2 when lyrics are off. It returns only the layers added since the mark, so each
 * call's output is compared on its own while the recorder keeps gathering records across calls.
 * Expected layers read as sign number, top-left position, size and colour. Heads and rests take
 * the note colour, accidentals the second colour, and dots and stems stay black.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/ChordDrawing.h"
#include "velmora/engraving/clsMaatTuplets.h"

#include <gtest/gtest.h>

using namespace vl;
using namespace vl::test;

namespace {

// kNoteRed is passed as the chord colour and kDarkGreen as the accidental colour, which is how the
// expected layers tell heads from accidentals.
constexpr int32_t kNoteRed = 0x0000FF, kDarkGreen = 0x007F00;
// Every chord is drawn from this origin, and the expected positions are offsets from it.
constexpr double kX = 1000, kY = 2000;

} // namespace

// Adds a draw helper over LayoutFixture's canvas, plus one result recorder for all the draws in a
// test.
class ChordDrawingTest : public LayoutFixture {
protected:
    // The layers one chord draws at (kX, kY) with the results recorded.
    std::vector<std::string> draw(const std::shared_ptr<clsAccoord>& chord, bool lyrics = true) {
        // Layers drawn before this mark are left out of the returned list, so earlier draws in the
        // same test do not show up.
        const int32_t mark = canvas.mark();
        // The recorder fills the second slot, and the fourth only when lyrics are wanted; the
        // third slot takes a tuplet collector only in the tuplet test.
        ChordDrawing drawing({kit(), &results, nullptr, lyrics ? &results : nullptr});
        if (lyrics)
            drawing.RenderTo3(chord, kParent, kX, kY, kNoteRed, kDarkGreen);
        else
            drawing.RenderTo2(chord, kParent, kX, kY, kNoteRed, kDarkGreen);
        return drawnSince(mark);
    }

    // It is shared by every draw in a test, so records from several draws add up; later checks
    // count them or read them from the back.
    RecordingResults results;
};

TEST_F(ChordDrawingTest, ASecondWithDotsAndAnUpwardStem) {
    // Positions 5 and 6 form a second. A head's top is kY + 35 × position − 47, so position 5
    // gives 2128 and position 6 gives 2163.
    auto chord = looseNotes({5, 6});
    chord->PeriodCount(1);
    const std::vector<std::string> expected = {
        "sign 102 at 1083,2128 size 96x84 colour 0x0000FF", // NoteNr 5, moved right of the stem
        "sign 8 at 1216,2153 size 40x60 colour 0x000000", // dots start at x + 166 + 50
        "sign 102 at 1000,2163 size 96x84 colour 0x0000FF", "sign 8 at 1216,2188 size 40x60 colour 0x000000",
        "sign 104 at 1088,1950 size 8x245 colour 0x000000", // 210 above the upper head's attachment
    };
    EXPECT_EQ(draw(chord), expected);
    ASSERT_EQ(results.chords.size(), 1u);
    EXPECT_EQ(results.chords[0].xL, 1000);
    EXPECT_EQ(results.chords[0].xR, 1166);
    ASSERT_EQ(results.notes.size(), 2u);
    EXPECT_EQ(results.notes[0].noteNr, 5);
    // The second head is followed by its dot and the stem, so its layer sits three below the layer
    // count.
    EXPECT_EQ(results.notes[1].layer, canvas.layerCount() - 3) << "each head is recorded with its layer";
}

TEST_F(ChordDrawingTest, StemsEndOnTheBeamOrCarryTheirFlags) {
    struct Case {
        const char* what;
        int32_t note;
        int32_t forced;
        double beamEnd;
        bool showFlags;
        int32_t flags;
        std::vector<std::string> stemAndFlags;
    };
    // Stems start at x + 88 going up and at x + 5 going down. An up stem beamed at −100 starts at
    // row 1900, and each further up flag sits 50 rows lower.
    const std::vector<Case> cases = {
        {"beamed up, flags hidden", {6}, -1, -100, false, 2, {"sign 104 at 1088,1900 size 8x295 colour 0x000000"}},
        {"beamed up, flags shown",
         {6},
         -1,
         -100,
         true,
         2,
         {"sign 104 at 1088,1900 size 8x295 colour 0x000000", "sign 100 at 1088,1900 size 40x60 colour 0x000000",
          "sign 100 at 1088,1950 size 40x60 colour 0x000000"}},
        {"unbeamed down with a flag",
         {2},
         0,
         0,
         true,
         1,
         {"sign 104 at 1005,2091 size 8x210 colour 0x000000", "sign 101 at 1005,2091 size 40x60 colour 0x000000"}},
        {"beamed down", {2}, 0, 400, false, 1, {"sign 104 at 1005,2091 size 8x308 colour 0x000000"}},
    };
    for (const Case& c : cases) {
        auto chord = looseNotes({c.note}, kEighth, c.flags);
        chord->StickDirOverwritten(c.forced);
        chord->EndOfStickY(c.beamEnd);
        chord->ShowFlags(c.showFlags);
        std::vector<std::string> drawn = draw(chord);
        drawn.erase(drawn.begin()); // the head
        EXPECT_EQ(drawn, c.stemAndFlags) << c.what;
    }
}

TEST_F(ChordDrawingTest, AccidentalsStandInColumnsLeftOfTheHeads) {
    auto sharps = looseNotes({2, 4});
    // ShowCross takes the note's 1-based index and a shown code; both notes get code 1 here.
    sharps->ShowCross(1, 1);
    sharps->ShowCross(2, 1);
    const std::vector<std::string> drawn = draw(sharps);
    // A sharp's staff position lies 60 below its top.
    EXPECT_EQ(drawn[1], "sign 0 at 900,2010 size 40x60 colour 0x007F00");
    // Positions 2 and 4 are a third apart, so the second sharp moves to column 2 at x − 200. In
    // the layer list, each head is followed by its accidental.
    EXPECT_EQ(drawn[3], "sign 0 at 800,2080 size 40x60 colour 0x007F00");

    // The mean position 4.5 rounds to 4, so the stem goes down and the lower head, at position 5,
    // moves 83 left to 917.
    auto down = looseNotes({4, 5});
    down->ShowCross(2, 3);
    const std::vector<std::string> shifted = draw(down);
    EXPECT_EQ(shifted[1], "sign 102 at 917,2128 size 96x84 colour 0x0000FF");
    EXPECT_EQ(shifted[2], "sign 2 at 817,2075 size 40x60 colour 0x007F00") << "the column starts at x - 83";
    EXPECT_EQ(results.chords.back().xL, 917);
}

TEST_F(ChordDrawingTest, LedgerLinesFollowEachHead) {
    const std::vector<std::string> drawn = draw(looseNotes({-2}));
    // Position −2 lies above the staff: the head's top is 2000 − 70 − 47 = 1883.
    EXPECT_EQ(drawn[0], "sign 102 at 1000,1883 size 96x84 colour 0x0000FF");
    EXPECT_EQ(drawn[1].substr(0, 17), "sign 105 at 975,1") << "one ledger line from x - 25";
}

TEST_F(ChordDrawingTest, ARestWithADotAndALyric) {
    // The rest glyph is 40 wide, which puts the chord's right edge at 1040 and its dot at 1060.
    auto rest = addRest(*boundMeasure(), sign::kQuarterRest, kQuarter);
    rest->PeriodCount(1);
    rest->Lyrics("la");
    const std::vector<std::string> expected = {
        "sign 7 at 1000,2000 size 40x60 colour 0x0000FF",
        "sign 8 at 1060,2090 size 40x60 colour 0x000000", // x + w + 20, y + 90
    };
    EXPECT_EQ(draw(rest), expected);
    ASSERT_EQ(results.notes.size(), 1u);
    EXPECT_EQ(results.notes[0].noteNr, ChordResults::kRestNoteNr);
    ASSERT_EQ(results.chords.size(), 1u);
    EXPECT_EQ(results.chords[0].xR, 1040);
    ASSERT_EQ(results.texts.size(), 1u);
    const RecordingResults::TextRecord& lyric = results.texts[0];
    EXPECT_EQ(lyric.txt, "la");
    EXPECT_EQ(lyric.font, "Times New Roman");
    EXPECT_EQ(lyric.size, 80);
    EXPECT_EQ(lyric.x, 1020) << "centred on the glyph";
    EXPECT_EQ(lyric.y, 2402);
    EXPECT_EQ(lyric.mode, 1);
    EXPECT_EQ(lyric.color, kNoteRed);
}

TEST_F(ChordDrawingTest, ANoteLyricIsCentredOnTheHeadsAndThePreviewDrawsNone) {
    auto chord = looseNotes({4, 5});
    chord->Lyrics("la");
    // RenderTo2 gets no text recorder, so this preview records no text even though the chord has a
    // lyric.
    draw(chord, false);
    EXPECT_TRUE(results.texts.empty());
    draw(chord);
    ASSERT_EQ(results.texts.size(), 1u);
    EXPECT_EQ(results.texts[0].x, 1000) << "(917 + 1083) \\ 2";
}

TEST_F(ChordDrawingTest, WhatDrawsNothing) {
    // The first two cases draw nothing and record no chord. The third case, below, still records
    // its chord.
    auto sign = addRest(*boundMeasure(), -2, kQuarter);
    EXPECT_TRUE(draw(sign).empty()) << "a sign number below -1";
    EXPECT_TRUE(draw(looseNotes({})).empty()) << "a note chord without notes";
    EXPECT_TRUE(results.chords.empty());

    // Sign 45 has no bitmap in the glyph set, so drawing it reports one message and adds no layer
    // or note record.
    auto missing = addRest(*boundMeasure(), 45, kQuarter);
    EXPECT_TRUE(draw(missing).empty());
    EXPECT_EQ(messages.count(), 1u) << "the missing glyph is reported";
    EXPECT_TRUE(results.notes.empty()) << "no record of a layer that does not exist";
    EXPECT_EQ(results.chords.size(), 1u);
}

TEST_F(ChordDrawingTest, AStemlessTupletOffersItsHeadRange) {
    auto chord = looseNotes({4});
    chord->UseStick(false);
    chord->IsTuplet(true);
    chord->FlagCount(1);
    clsMaatTuplets tuplets;
    tuplets.Start(kit(), kParent);
    const int32_t mark = canvas.mark();
    // No result recorder is given here. Finish is called before the layers are read, so anything
    // the collector draws is included.
    ChordDrawing({kit(), nullptr, &tuplets, nullptr}).RenderTo3(chord, kParent, kX, kY, kNoteRed, kDarkGreen);
    tuplets.Finish();
    const std::vector<std::string> drawn = drawnSince(mark);
    ASSERT_EQ(drawn.size(), 2u) << "no stem, no flag";
    EXPECT_EQ(drawn[1], "sign 44 at 1062,1943 size 138x93 colour 0x0000FF") << "(3) at x + 88 - 26, head top - 150";
}

TEST_F(ChordDrawingTest, RecordsDoNotKeepADeletedChord) {
    auto chord = looseNotes({4});
    draw(chord);
    // Dropping the last owner must expire the weak references held in both kinds of record.
    chord.reset();
    ASSERT_EQ(results.chords.size(), 1u);
    EXPECT_TRUE(results.chords[0].chord.expired());
    EXPECT_TRUE(results.notes[0].chord.expired());
}
