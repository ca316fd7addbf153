#pragma once
#include <cstdint>
#include <string>

namespace common {

// Staff position (NoteNr) under a clef (ClefNr) to pitch. Neither looks at
// accidentals or the key. Clef 0 (no clef in force yet) and unknown clefs
// count as the G clef, the clef a new staff starts with.

// The MIDI note number of the unaltered note: the G clef's top line is 77.
int32_t ConvertNoteNrToMIDINoteNr(int32_t noteNr, int32_t clef);

// The letter, "-" and an octave number that changes between G and A: the
// G clef's top line is "F-4", middle C "C-3". The key does not change it.
std::string GetNoteNameFromNoteNr(int32_t noteNr, int32_t clef, int32_t keySignatureNr);

} // namespace common
