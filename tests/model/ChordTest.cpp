/*
 * Tests for clsAccoord, the chord. It holds a list of notes, each with a staff position, an
 * entered accidental code and a shown code. The tests cover sorted insertion against plain
 * appending, 1-based index checks, which setters raise the bound change flag, half-to-even width
 * rounding, the messages shown when no flag is bound, the 100-note limit, and a long random run
 * checked against a plain vector. notesOf turns a chord into NoteRow values, and the operator== on
 * them lets whole chords be compared with one EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/lang/MessageService.h"
#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/clsAccoord.h"

using namespace vl;
using vl::test::errorNumberOf;

namespace {

// One note as seen from outside: position from GetNoteItem, entered code from GetCrossItem and
// shown code from ShowCross.
struct NoteRow {
    int32_t position;
    int32_t entered;
    int32_t shown;
};

std::vector<NoteRow> notesOf(const clsAccoord& chord) {
    std::vector<NoteRow> rows;
    for (int32_t i = 1; i <= chord.GetNoteCount(); ++i)
        rows.push_back({chord.GetNoteItem(i), chord.GetCrossItem(i), chord.ShowCross(i)});
    return rows;
}

bool operator==(const NoteRow& a, const NoteRow& b) {
    return a.position == b.position && a.entered == b.entered && a.shown == b.shown;
}

struct FlagCase {
    const char* name;
    std::function<void(clsAccoord&)> write;
};

// Gives each test a chord bound to its own flag, so the test can read that flag directly.
class ChordFlag : public ::testing::Test {
protected:
    std::shared_ptr<clsSyncMaatChange> flag = std::make_shared<clsSyncMaatChange>();
    std::shared_ptr<clsAccoord> chord = test::boundChord(flag);
};

} // namespace

TEST(Chord, NewChordIsAnEmptyNoteChord) {
    clsAccoord chord;
    EXPECT_EQ(chord.GetNoteCount(), 0);
    EXPECT_TRUE(chord.IsNote());
    EXPECT_FALSE(chord.IsRest());
    EXPECT_TRUE(chord.UseStick());
    EXPECT_TRUE(chord.ShowFlags());
    // SignNr -1 means a note and 10 a rest. Sign 0 is neither, so both IsNote and IsRest answer
    // false.
    EXPECT_EQ(chord.SignNr(), -1);
    EXPECT_EQ(chord.Duration(), 0);
    EXPECT_EQ(chord.Lyrics(), "");
    chord.SignNr(10);
    EXPECT_TRUE(chord.IsRest());
    EXPECT_FALSE(chord.IsNote());
    chord.SignNr(0);
    EXPECT_FALSE(chord.IsRest());
    EXPECT_FALSE(chord.IsNote());
}

TEST(Chord, InsertNoteKeepsPositionsAscendingWithTheirAccidentals) {
    auto chord = test::boundChord();
    // InsertNote keeps the positions ascending, and each new note's shown code starts equal to its
    // entered code. ShowCross(1, 5) changes only the shown code of the lowest note.
    chord->InsertNote(6, 3);
    chord->InsertNote(2, 1);
    chord->InsertNote(4, 0);
    chord->InsertNote(4, 2); // an equal position goes after the existing one
    chord->ShowCross(1, 5);
    EXPECT_EQ(notesOf(*chord), (std::vector<NoteRow>{{2, 1, 5}, {4, 0, 0}, {4, 2, 2}, {6, 3, 3}}));

    // With two notes at position 4, the one inserted later, whose code is 2, is removed.
    // GetNoteCross answers 0 for a position with no note.
    chord->RemoveNote(4); // the last note at a position goes
    EXPECT_EQ(notesOf(*chord), (std::vector<NoteRow>{{2, 1, 5}, {4, 0, 0}, {6, 3, 3}}));
    EXPECT_EQ(chord->GetNoteCross(6), 3);
    EXPECT_EQ(chord->GetNoteCross(7), 0);
    EXPECT_TRUE(chord->HasNote(4));
    EXPECT_FALSE(chord->HasNote(5));
}

TEST(Chord, AddNoteAppendsWithoutSorting) {
    auto chord = test::boundChord();
    // AddNote without a code enters 0. SetNoteCrosses(2, 4) then sets both the entered and the
    // shown code of the note at position 2.
    chord->AddNote(6);
    chord->AddNoteEx(2, 1);
    chord->AddNoteEx(3, 1);
    chord->ShowCross(3, 0);
    EXPECT_EQ(notesOf(*chord), (std::vector<NoteRow>{{6, 0, 0}, {2, 1, 1}, {3, 1, 0}}));

    chord->SetNoteCrosses(2, 4);
    EXPECT_EQ(notesOf(*chord)[1], (NoteRow{2, 4, 4}));

    chord->ClearNotes();
    EXPECT_EQ(chord->GetNoteCount(), 0);
    chord->AddNote(9);
    EXPECT_EQ(chord->GetNoteItem(1), 9);
}

TEST(Chord, NoteIndexesOutsideTheNotesAreRefused) {
    auto chord = test::boundChord();
    chord->AddNote(1);
    // Note indexes run from 1 to the note count. InsertNoteEx also takes count + 1, which is why 3
    // is refused with one note. The first argument of BeamMode is checked the same way, and 6 is
    // refused here.
    EXPECT_EQ(errorNumberOf([&] { chord->GetNoteItem(2); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { chord->ShowCross(0, 1); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { chord->InsertNoteEx(3, 1, 0); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { chord->BeamMode(6, 1); }), platform::ErrSubscriptOutOfRange);
}

TEST_F(ChordFlag, FlaggingSettersFlagEvenForTheSameValue) {
    const std::vector<FlagCase> cases = {
        {"Lyrics", [](clsAccoord& c) { c.Lyrics(c.Lyrics()); }},
        {"Duration", [](clsAccoord& c) { c.Duration(c.Duration()); }},
        {"TimeInMeasure", [](clsAccoord& c) { c.TimeInMeasure(c.TimeInMeasure()); }},
        {"XunitsInMeasure", [](clsAccoord& c) { c.XunitsInMeasure(c.XunitsInMeasure()); }},
        {"WunitsInMeasure", [](clsAccoord& c) { c.WunitsInMeasure(c.WunitsInMeasure()); }},
        {"UseStick", [](clsAccoord& c) { c.UseStick(c.UseStick()); }},
        {"NoteOpen", [](clsAccoord& c) { c.NoteOpen(c.NoteOpen()); }},
        {"FlagCount", [](clsAccoord& c) { c.FlagCount(c.FlagCount()); }},
        {"PeriodCount", [](clsAccoord& c) { c.PeriodCount(c.PeriodCount()); }},
        {"IsTuplet", [](clsAccoord& c) { c.IsTuplet(c.IsTuplet()); }},
        {"AddNote", [](clsAccoord& c) { c.AddNote(3); }},
        {"InsertNote", [](clsAccoord& c) { c.InsertNote(3, 1); }},
        {"SetNoteCrosses", [](clsAccoord& c) { c.SetNoteCrosses(0, 1); }},
        {"RemoveNote", [](clsAccoord& c) { c.RemoveNote(0); }},
    };
    // Each case starts from one note at position 0, so SetNoteCrosses and RemoveNote find a note
    // to act on. Each case must flag even when it writes back the value it read.
    for (const auto& flagging : cases) {
        chord->ClearNotes();
        chord->AddNote(0);
        flag->Change(false);
        flagging.write(*chord);
        EXPECT_TRUE(flag->Change()) << flagging.name;
    }
}

TEST_F(ChordFlag, StoringSettersNeverFlag) {
    chord->AddNote(0);
    const std::vector<FlagCase> cases = {
        {"Tag", [](clsAccoord& c) { c.Tag("x"); }},
        {"StickDirOverwritten", [](clsAccoord& c) { c.StickDirOverwritten(-1); }},
        {"EndOfStickY", [](clsAccoord& c) { c.EndOfStickY(12.5); }},
        {"ShowFlags", [](clsAccoord& c) { c.ShowFlags(false); }},
        {"SignNr", [](clsAccoord& c) { c.SignNr(7); }},
        {"IsFake", [](clsAccoord& c) { c.IsFake(true); }},
        {"ShowCross", [](clsAccoord& c) { c.ShowCross(1, 5); }},
        {"BeamMode", [](clsAccoord& c) { c.BeamMode(2, -1); }},
        {"ClearBeamModes", [](clsAccoord& c) { c.ClearBeamModes(); }},
        {"SetNoteCrosses elsewhere", [](clsAccoord& c) { c.SetNoteCrosses(9, 1); }},
        {"RemoveNote elsewhere", [](clsAccoord& c) { c.RemoveNote(9); }},
        {"ClearNotes", [](clsAccoord& c) { c.ClearNotes(); }},
    };
    // SetNoteCrosses and RemoveNote at position 9, where there is no note, change nothing and do
    // not flag. ClearNotes runs last and does not flag either.
    flag->Change(false);
    for (const auto& storing : cases) {
        storing.write(*chord);
        EXPECT_FALSE(flag->Change()) << storing.name;
    }
    EXPECT_EQ(chord->BeamMode(2), 0);
}

TEST_F(ChordFlag, ChordFlagReachesTheScore) {
    auto score = std::make_shared<clsSyncMaatGroepChange>();
    flag->AddChange(score);
    chord->Duration(384);
    EXPECT_TRUE(score->Change());
}

TEST(Chord, WidthIsRoundedHalfToEven) {
    auto chord = test::boundChord();
    // Width is rounded half to even: 600.5 becomes 600 and 601.5 becomes 602.
    chord->WunitsInMeasure(600.5);
    EXPECT_EQ(chord->WunitsInMeasure(), 600);
    chord->WunitsInMeasure(601.5);
    EXPECT_EQ(chord->WunitsInMeasure(), 602);
}

TEST(Chord, WithoutDirtyObjectEachFlaggingOperationNamesItself) {
    platform::RecordingMessageService messages;
    clsAccoord chord;
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { chord.AddNote(2); }, "AddNoteEx()"},
        {[&] { chord.AddNoteEx(2, 1); }, "AddNoteEx()"},
        {[&] { chord.InsertNote(1, 0); }, "InsertNoteEx()"},
        {[&] { chord.SetNoteCrosses(2, 3); }, "SetNoteCrosses()"},
        {[&] { chord.RemoveNote(1); }, "RemoveNote()"},
        {[&] { chord.Lyrics("la"); }, "Lyrics()"},
        {[&] { chord.Duration(384); }, "Duration()"},
        {[&] { chord.TimeInMeasure(1); }, "TimeInMeasure()"},
        {[&] { chord.XunitsInMeasure(1); }, "XunitsInMeasure()"},
        {[&] { chord.WunitsInMeasure(1); }, "WunitsInMeasure()"},
        {[&] { chord.UseStick(false); }, "UseStick()"},
        {[&] { chord.NoteOpen(true); }, "NoteOpen()"},
        {[&] { chord.FlagCount(1); }, "FlagCount()"},
        {[&] { chord.PeriodCount(1); }, "Period()"},
        {[&] { chord.IsTuplet(true); }, "IsTuplet()"},
    };
    // With no flag bound, each flagging operation shows a message naming itself. AddNote reports
    // as AddNoteEx(), InsertNote as InsertNoteEx() and PeriodCount as Period().
    for (const auto& [operation, name] : cases) {
        messages.clear();
        operation();
        ASSERT_GE(messages.count(), 1u) << name;
        EXPECT_EQ(messages.last().text, "vl.clsAccoord " + name + " Failed because missing dirty-object.");
        EXPECT_EQ(messages.last().caption, "Velmora 2.2");
    }
    // The values are stored all the same.
    EXPECT_EQ(chord.Duration(), 384);
    // The note added at 2 took code 3 from SetNoteCrosses even though a message was shown.
    EXPECT_EQ(chord.GetNoteCross(2), 3);
}

// A chord has room for 100 notes: the 101st must not reach the accidental
// bands of the first note, nor past the end of the store.
TEST(Chord, HundredAndFirstNoteIsRefusedWithoutTouchingOtherNotes) {
    platform::RecordingMessageService messages;
    auto flag = std::make_shared<clsSyncMaatChange>();
    auto chord = test::boundChord(flag);
    // Fills the chord to kMaxNotes, which is 100, at positions 0 to 99 with entered codes cycling
    // from 1 to 4.
    for (int32_t i = 0; i < clsAccoord::kMaxNotes; ++i) chord->AddNoteEx(i, 1 + i % 4);
    chord->ShowCross(1, 5);
    ASSERT_EQ(messages.count(), 0u);
    flag->Change(false);

    // Both the append and the insert past the limit are refused with their own message. The count
    // stays 100, the first note keeps entered 1 and shown 5, and the flag stays down.
    chord->AddNoteEx(-50, 3);
    chord->InsertNote(-60, 4);
    EXPECT_EQ(chord->GetNoteCount(), 100);
    EXPECT_EQ(chord->GetCrossItem(1), 1);
    EXPECT_EQ(chord->ShowCross(1), 5);
    EXPECT_EQ(chord->GetNoteItem(100), 99);
    EXPECT_FALSE(flag->Change());
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, "vl.clsAccoord AddNoteEx() Failed because a chord holds at most 100 notes.");
    EXPECT_EQ(messages.boxes()[1].text, "vl.clsAccoord InsertNoteEx() Failed because a chord holds at most 100 notes.");

    // Removing the note at 50 makes room. -60 is lower than every other position, so the sorted
    // insert places it first.
    chord->RemoveNote(50);
    chord->InsertNote(-60, 4);
    EXPECT_EQ(chord->GetNoteItem(1), -60);
    EXPECT_EQ(chord->GetNoteCount(), 100);
}

// A few notes live in the chord itself and the rest in a table made when the
// chord first grows past them: notes added, inserted and removed on either
// side of that point keep their places and accidentals.
TEST(Chord, NotesKeepTheirPlacesAsTheChordGrowsAndShrinks) {
    auto chord = test::boundChord();
    std::vector<NoteRow> expected;
    std::uint32_t seed = 11;
    // A small linear congruential generator that wraps through uint32_t. It keeps the run the same
    // every time, so a failing step number can be reproduced.
    auto random = [&seed](int32_t below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int step = 0; step < 2000; ++step) {
        const int32_t count = chord->GetNoteCount();
        const int32_t pick = random(10);
        // Picks 0 to 2 remove, 3 to 5 insert, 6 and 7 append, and 8 sets a shown code. A pick
        // whose condition fails falls through to the next branch. For example, pick 1 on an empty
        // chord inserts instead, and only the last branch clears, one time in 20.
        if (pick < 3 && count > 0) {
            const int32_t position = expected[static_cast<size_t>(random(count))].position;
            chord->RemoveNote(position);
            for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
                if (it->position != position) continue;
                // RemoveNote takes the last note at that position, so the model erases the last
                // match it finds. std::next(it).base() turns the reverse iterator into a forward
                // one on that same element.
                expected.erase(std::next(it).base());
                break;
            }
        } else if (pick < 6 && count < clsAccoord::kMaxNotes) {
            const int32_t i = 1 + random(count + 1);
            const int32_t position = random(40) - 20;
            const int32_t code = random(5);
            chord->InsertNoteEx(i, position, code);
            // InsertNoteEx takes any index from 1 to count + 1, and the new note's shown code
            // equals its entered code.
            expected.insert(expected.begin() + (i - 1), {position, code, code});
        } else if (pick < 8 && count < clsAccoord::kMaxNotes) {
            const int32_t position = random(40) - 20;
            chord->AddNoteEx(position, 1);
            expected.push_back({position, 1, 1});
        } else if (pick == 8 && count > 0) {
            const int32_t i = 1 + random(count);
            chord->ShowCross(i, 5);
            expected[static_cast<size_t>(i - 1)].shown = 5;
        } else if (random(20) == 0) {
            chord->ClearNotes();
            expected.clear();
        }
        ASSERT_EQ(notesOf(*chord), expected) << "step " << step;
    }
}
