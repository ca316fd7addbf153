#include "velmora/model/PitchInForce.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "velmora/model/PitchConversion.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsLayoutCrossesEtc.h"
#include "velmora/model/clsMaat.h"

namespace vl {

namespace {

// Replays the accidentals of the note chords before the given note, as the
// layout of the voice-measure does, without touching the chords.
void replayEarlierNotes(const clsMaat& maat, int32_t accIndex, int32_t noteIndex,
                        clsLayoutCrossesEtc& layout) {
    for (int32_t c = 1; c <= accIndex; ++c) {
        const clsAccoord& chord = *maat.GetAccoordItem(c);
        if (!chord.IsNote()) continue;
        const int32_t notes = c == accIndex ? noteIndex - 1 : chord.GetNoteCount();
        for (int32_t n = 1; n <= notes; ++n)
            layout.CalcCrossMole(chord.GetNoteItem(n), chord.GetCrossItem(n));
    }
}

} // namespace

int32_t GetPitchInForce(const clsMaat& maat, int32_t accIndex, int32_t noteIndex,
                        int32_t keySignatureNr, int32_t clefNr) {
    const clsAccoord& chord = *maat.GetAccoordItem(accIndex);
    const int32_t noteNr = chord.GetNoteItem(noteIndex);

    clsLayoutCrossesEtc layout;
    layout.KeySignatureNr = keySignatureNr;
    layout.ClefNr = clefNr;
    replayEarlierNotes(maat, accIndex, noteIndex, layout);

    const int32_t inForce = layout.GetMoleCrossByNoteNr(noteNr);
    const int32_t drawn = layout.CalcCrossMole(noteNr, chord.GetCrossItem(noteIndex));
    const int32_t alteration = CrossAlteration(drawn != CrossNone ? drawn : inForce);
    return platform::addChecked(ConvertNoteNrToMIDINoteNr(noteNr, clefNr), alteration);
}

} // namespace vl
