#include <gtest/gtest.h>

#include <vector>

#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsLayoutCrossesEtc.h"

using namespace vl;

namespace {

struct Note {
    int32_t position;
    int32_t entered;
};

// Runs the layout over a voice-measure of single-note chords (a rest where
// position is kRest) and answers the shown codes of the notes.
constexpr int32_t kRest = -1000;

std::vector<int32_t> shownCodes(int32_t key, int32_t clef, const std::vector<Note>& notes) {
    auto maat = test::boundMeasure();
    for (const Note& note : notes) {
        auto chord = test::addChord(*maat, 384, note.position == kRest ? 7 : -1);
        chord->AddNoteEx(note.position == kRest ? 3 : note.position, note.entered);
        chord->ShowCross(1, 99);
    }
    clsLayoutCrossesEtc layout;
    layout.KeySignatureNr = key;
    layout.ClefNr = clef;
    layout.CalcCrossesMoles(*maat);
    std::vector<int32_t> shown;
    for (int32_t i = 1; i <= maat->GetAccoordCount(); ++i) {
        const auto& chord = *maat->GetAccoordItem(i);
        if (chord.IsNote()) shown.push_back(chord.ShowCross(1));
        EXPECT_EQ(chord.GetCrossItem(1), notes[std::size_t(i - 1)].entered); // entered codes stay
    }
    return shown;
}

} // namespace

TEST(Accidentals, KeySignatureClassesInTheGClef) {
    struct Case {
        int32_t key;
        std::vector<int32_t> positions;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {3, {0, 7, -7, 3}, CrossSharp},
        {3, {6, 1, 4}, CrossNone},
        {9, {4, 11, -3}, CrossFlat},
        {9, {1, 0}, CrossNone},
        {15, {0, 1, 2, 3, 4, 5, 6, -1}, CrossFlat},
        {8, {0, 1, 2, 3, 4, 5, 6, -1}, CrossSharp},
        {1, {0, 3, 4}, CrossNone},
        {0, {0, 3, 4}, CrossNone},
        {16, {0, 4}, CrossNone},
    };
    for (const auto& c : cases) {
        clsLayoutCrossesEtc layout;
        layout.KeySignatureNr = c.key;
        for (int32_t position : c.positions)
            EXPECT_EQ(layout.GetMoleCrossByNoteNr(position), c.code) << "key " << c.key << " position " << position;
    }
}

TEST(Accidentals, ShownSequences) {
    struct Case {
        const char* name;
        int32_t key;
        int32_t clef;
        std::vector<Note> notes;
        std::vector<int32_t> shown;
    };
    const std::vector<Case> cases = {
        {"sharp key: sharp, none, none, sharp", 2, ClefG, {{0, 1}, {0, 0}, {0, 0}, {0, 1}}, {0, 5, 0, 1}},
        {"flats stay in force at their position only", 1, ClefG, {{5, 3}, {5, 3}, {12, 3}}, {3, 0, 3}},
        {"double sharp over a key sharp", 2, ClefG, {{0, 2}, {0, 1}}, {2, 1}},
        {"a rest changes nothing", 1, ClefG, {{5, 1}, {kRest, 0}, {5, 1}}, {1, 0}},
        {"clef 0 counts as the G clef", 2, 0, {{0, 0}, {2, 1}}, {5, 1}},
        // The F clef draws its key signature two positions lower: one sharp
        // is on position 2 (its F), not on the top line.
        {"F clef, one sharp", 2, ClefF, {{2, 0}, {0, 0}, {9, 1}, {2, 1}}, {5, 0, 0, 1}},
        {"F clef, one flat", 9, ClefF, {{6, 3}, {4, 0}, {-1, 3}}, {0, 0, 0}},
        // The C clef draws it one position lower.
        {"C clef, two sharps", 3, ClefC, {{1, 1}, {4, 1}, {0, 1}}, {0, 0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(shownCodes(c.key, c.clef, c.notes), c.shown) << c.name;
}

// A voice-measure can hold accidentals at more staff positions than a fixed
// table of 100 would take; each position keeps its own.
TEST(Accidentals, MoreThanAHundredPositionsKeepTheirAccidentals) {
    std::vector<Note> notes;
    std::vector<int32_t> expected;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t position = -75; position < 75; ++position) {
            notes.push_back({position, CrossSharp});
            expected.push_back(pass == 0 ? CrossSharp : CrossNone);
        }
    }
    EXPECT_EQ(shownCodes(1, ClefG, notes), expected);
}

TEST(Accidentals, ChordsOfSeveralNotesInOrder) {
    auto maat = test::boundMeasure();
    auto first = test::addChord(*maat, 384);
    first->AddNoteEx(0, 1);
    first->AddNoteEx(0, 0); // same position later in the same chord
    auto second = test::addChord(*maat, 384);
    second->AddNoteEx(0, 0);
    clsLayoutCrossesEtc layout;
    layout.KeySignatureNr = 1;
    layout.CalcCrossesMoles(*maat);
    EXPECT_EQ(first->ShowCross(1), CrossSharp);
    EXPECT_EQ(first->ShowCross(2), CrossNatural);
    EXPECT_EQ(second->ShowCross(1), CrossNone);
    EXPECT_STREQ(layout.ClassTypeName(), "clsLayoutCrossesEtc");
}
