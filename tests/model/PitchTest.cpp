/*
 * Checks the pitch helpers against hand-worked values. ConvertNoteNrToMIDINoteNr and
 * GetNoteNameFromNoteNr turn a staff position under a clef into a MIDI number or a note name.
 * GetPitchInForce gives the MIDI number a note sounds, checked here after clsLayoutCrossesEtc has
 * worked out which accidentals a measure shows. Positions count down the staff one step per
 * number, so seven steps make an octave. The test helpers build the measures and turn raised
 * errors into their numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/PitchConversion.h"
#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/PitchInForce.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsLayoutCrossesEtc.h"

using namespace vl;
using common::ConvertNoteNrToMIDINoteNr;
using common::GetNoteNameFromNoteNr;
using vl::test::errorNumberOf;

// Position 0 under the G clef is 77, and each step down goes to the next natural: 8 gives 64 and
// 10 gives 60. Clef values that are none of the three clefs, such as ClefNoChange, 7 or -1, read
// as the G clef.
TEST(Pitch, MidiNumbersByClef) {
    struct Case {
        int32_t noteNr, clef, midi;
    };
    const std::vector<Case> cases = {
        {0, ClefG, 77}, {8, ClefG, 64},        {10, ClefG, 60},        {-2, ClefG, 81}, {4, ClefG, 71},
        {0, ClefF, 57}, {8, ClefF, 43},        {2, ClefF, 53},         {4, ClefC, 60},  {0, ClefC, 67},
        {8, ClefC, 53}, {0, ClefNoChange, 77}, {10, ClefNoChange, 60}, {0, 7, 77},      {0, -1, 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertNoteNrToMIDINoteNr(c.noteNr, c.clef), c.midi) << c.noteNr << " clef " << c.clef;
}

// Octave numbers change between G and A, not between B and C: 11 is B-3, 12 is A-3 and 13 is G-2.
TEST(Pitch, NoteNamesCountOctavesFromA) {
    struct Case {
        int32_t noteNr, clef;
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, ClefG, "F-4"},  {8, ClefG, "E-3"},  {10, ClefG, "C-3"},       {11, ClefG, "B-3"}, {12, ClefG, "A-3"},
        {13, ClefG, "G-2"}, {-2, ClefG, "A-5"}, {6, ClefG, "G-3"},        {5, ClefG, "A-4"},  {0, ClefF, "A-3"},
        {2, ClefF, "F-2"},  {4, ClefC, "C-3"},  {0, ClefNoChange, "F-4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNoteNameFromNoteNr(c.noteNr, c.clef, 5), c.name) << c.noteNr << " clef " << c.clef;
    // For position 0 under the G clef, the third argument gives the same name at 1 and at 15.
    EXPECT_EQ(GetNoteNameFromNoteNr(0, ClefG, 1), GetNoteNameFromNoteNr(0, ClefG, 15));
}

// Far from the staff the octave rule still holds: seven steps up adds 12 to the MIDI number, keeps
// the letter and adds one to the octave digits after the dash.
TEST(Pitch, FarPositionsFollowTheSameRule) {
    for (int32_t clef : {ClefG, ClefF, ClefC}) {
        for (int32_t noteNr : {-700, -71, 93, 7000}) {
            EXPECT_EQ(ConvertNoteNrToMIDINoteNr(noteNr - 7, clef), ConvertNoteNrToMIDINoteNr(noteNr, clef) + 12);
            const std::string name = GetNoteNameFromNoteNr(noteNr, clef, 0);
            const std::string higher = GetNoteNameFromNoteNr(noteNr - 7, clef, 0);
            EXPECT_EQ(name[0], higher[0]);
            EXPECT_EQ(std::stoi(higher.substr(2)), std::stoi(name.substr(2)) + 1);
        }
    }
    // INT32_MIN cannot become a MIDI number and raises ErrOverflow, yet a name is still made for
    // it and starts with A.
    EXPECT_EQ(errorNumberOf([] { ConvertNoteNrToMIDINoteNr(INT32_MIN, ClefG); }), platform::ErrOverflow);
    EXPECT_EQ(GetNoteNameFromNoteNr(INT32_MIN, ClefG, 0).substr(0, 2), "A-");
}

// What is heard is what is drawn: the natural pitch under the clef, moved by
// the accidental drawn before the note, else by what is in force there.
TEST(Pitch, PitchInForceAgreesWithTheShownAccidentals) {
    struct Note {
        int32_t position, entered, shown, midi;
    };
    struct Case {
        const char* name;
        int32_t key, clef;
        std::vector<Note> notes;
    };
    const std::vector<Case> cases = {
        {"one sharp, G clef", 2, ClefG, {{0, 1, 0, 78}, {0, 0, 5, 77}, {0, 0, 0, 77}, {0, 1, 1, 78}, {7, 1, 0, 66}}},
        {"one flat, G clef", 9, ClefG, {{4, 3, 0, 70}, {4, 0, 5, 71}, {11, 3, 0, 58}}},
        {"no key, accidentals carry at their position",
         1,
         ClefG,
         {{5, 3, 3, 68}, {5, 3, 0, 68}, {12, 3, 3, 56}, {5, 2, 2, 71}, {5, 1, 1, 70}}},
        {"one sharp, F clef", 2, ClefF, {{2, 1, 0, 54}, {2, 0, 5, 53}, {0, 0, 0, 57}}},
        {"two sharps, C clef", 3, ClefC, {{1, 1, 0, 66}, {4, 1, 0, 61}, {4, 0, 5, 60}}},
        {"clef 0 plays as the G clef", 2, ClefNoChange, {{0, 1, 0, 78}, {10, 0, 0, 60}}},
    };
    for (const auto& c : cases) {
        auto maat = test::boundMeasure();
        test::addChord(*maat, 384, 7); // a rest first changes nothing
        for (const Note& note : c.notes) test::addChord(*maat, 384)->AddNoteEx(note.position, note.entered);

        clsLayoutCrossesEtc layout;
        layout.KeySignatureNr = c.key;
        layout.ClefNr = c.clef;
        // ShowCross is read only after CalcCrossesMoles has gone through the measure with the
        // case's key and clef.
        layout.CalcCrossesMoles(*maat);
        for (size_t i = 0; i < c.notes.size(); ++i) {
            // Chord 1 is the leading rest, so note i sits in chord i + 2, and note 1 of that chord
            // is the one checked.
            const int32_t accIndex = static_cast<int32_t>(i) + 2;
            EXPECT_EQ(maat->GetAccoordItem(accIndex)->ShowCross(1), c.notes[i].shown) << c.name << " note " << i;
            EXPECT_EQ(GetPitchInForce(*maat, accIndex, 1, c.key, c.clef), c.notes[i].midi) << c.name << " note " << i;
        }
    }
}

// Both notes sit at position 0 in one chord. The first, entered with 1, sounds 78, while the
// second, entered with 0, sounds 77, so the first note's accidental does not carry to the second.
// The planted 99 survives, so GetPitchInForce reads the chord without writing to it. A third note
// number is out of range.
TEST(Pitch, PitchInForceWithinOneChordAndWithoutTouchingIt) {
    auto maat = test::boundMeasure();
    auto chord = test::addChord(*maat, 384);
    chord->AddNoteEx(0, 1);
    chord->AddNoteEx(0, 0);
    chord->ShowCross(1, 99);
    EXPECT_EQ(GetPitchInForce(*maat, 1, 1, 1, ClefG), 78);
    EXPECT_EQ(GetPitchInForce(*maat, 1, 2, 1, ClefG), 77);
    EXPECT_EQ(chord->ShowCross(1), 99);
    EXPECT_EQ(errorNumberOf([&] { GetPitchInForce(*maat, 1, 3, 1, ClefG); }), platform::ErrSubscriptOutOfRange);
}
