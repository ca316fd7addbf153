#include "velmora/model/PitchInForce.h"

#include "common/PitchConversion.h"
#include "platform/lang/Numeric.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsMaat.h"

namespace vl {

// The entered code is the note's whole alteration, and the layout derives the
// drawn accidental from it: it leaves out only what the key or an earlier note
// already puts in force, which is then the same alteration, and draws a
// natural where the note has none. So the accidental in force at the note is
// always its entered one, and neither the key nor the earlier notes need to
// be replayed.
int32_t GetPitchInForce(const clsMaat& maat, int32_t accIndex, int32_t noteIndex, int32_t /*keySignatureNr*/,
                        int32_t clefNr) {
    const clsAccoord& chord = *maat.GetAccoordItem(accIndex);
    return platform::addChecked(common::ConvertNoteNrToMIDINoteNr(chord.GetNoteItem(noteIndex), clefNr),
                                CrossAlteration(chord.GetCrossItem(noteIndex)));
}

} // namespace vl
