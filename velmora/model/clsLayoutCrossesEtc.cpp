/*
 * Walks a voice-measure's note chords in order and gives each note a shown accidental. It compares
 * the note's entered code with the one in force: an earlier note's at that exact position, else
 * the key signature's for the position's class.
 */
#include "velmora/model/clsLayoutCrossesEtc.h"

#include <array>

#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsMaat.h"

namespace vl {

namespace {

// Classes of the staff positions in the G clef (0 the top line) in the order
// in which a key signature adds its sharps or its flats.
constexpr std::array<int32_t, 7> kSharpOrder = {0, 3, 6, 2, 5, 1, 4};
constexpr std::array<int32_t, 7> kFlatOrder = {4, 1, 5, 2, 6, 3, 0};

bool amongFirst(const std::array<int32_t, 7>& order, int32_t count, int32_t cls) {
    for (int32_t i = 0; i < count; ++i)
        if (order[static_cast<size_t>(i)] == cls) return true;
    return false;
}

// How many positions lower than in the G clef a clef draws its key signature.
int32_t keySignatureShift(int32_t clef) {
    switch (clef) {
    case ClefF: return 2;
    case ClefC: return 1;
    default: return 0;
    }
}

} // namespace

void clsLayoutCrossesEtc::Add(int32_t noteNr, int32_t mole) {
    // There is at most one entry per staff position; a repeat overwrites it.
    for (Entry& entry : entries_) {
        if (entry.noteNr == noteNr) {
            entry.crossCode = mole;
            return;
        }
    }
    entries_.push_back({noteNr, mole});
}

int32_t clsLayoutCrossesEtc::keySignatureClass(int32_t noteNr) const {
    // Widened so the shift cannot overflow; the double modulo keeps classes in 0..6, so noteNr -1
    // in the G clef gives 6.
    const int64_t shifted = int64_t{noteNr} - keySignatureShift(ClefNr);
    return static_cast<int32_t>(((shifted % 7) + 7) % 7);
}

int32_t clsLayoutCrossesEtc::keySignatureCross(int32_t noteNr) const {
    const int32_t cls = keySignatureClass(noteNr);
    // The sharp count is KeySignatureNr - 1 and the flat count KeySignatureNr - 8; KeySignatureNr
    // 4 sharpens classes 0, 3 and 6.
    if (KeySignatureNr >= KeyFirstSharp && KeySignatureNr <= KeyLastSharp)
        return amongFirst(kSharpOrder, KeySignatureNr - KeyNone, cls) ? CrossSharp : CrossNone;
    if (KeySignatureNr >= KeyFirstFlat && KeySignatureNr <= KeyLastFlat)
        return amongFirst(kFlatOrder, KeySignatureNr - KeyLastSharp, cls) ? CrossFlat : CrossNone;
    return CrossNone;
}

int32_t clsLayoutCrossesEtc::GetMoleCrossByNoteNr(int32_t noteNr) const {
    for (const Entry& entry : entries_)
        if (entry.noteNr == noteNr) return entry.crossCode;
    return keySignatureCross(noteNr);
}

int32_t clsLayoutCrossesEtc::CalcCrossMole(int32_t noteNr, int32_t entered) {
    // With one sharp in the key, a class-0 note entered 0 finds 1 in force, so 0 is recorded and a
    // natural shown; a second such note then shows nothing.
    if (entered == GetMoleCrossByNoteNr(noteNr)) return CrossNone;
    Add(noteNr, entered);
    return entered == CrossNone ? CrossNatural : entered;
}

void clsLayoutCrossesEtc::CalcCrossesMoles(clsMaat& maat) {
    for (int32_t c = 1; c <= maat.GetAccoordCount(); ++c) {
        clsAccoord& chord = *maat.GetAccoordItem(c);
        if (!chord.IsNote()) continue;
        for (int32_t n = 1; n <= chord.GetNoteCount(); ++n)
            chord.ShowCross(n, CalcCrossMole(chord.GetNoteItem(n), chord.GetCrossItem(n)));
    }
}

} // namespace vl
