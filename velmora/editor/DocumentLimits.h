#pragma once
#include "velmora/model/ScoreValues.h"

#include <cstdint>
#include <string>

// What a document may hold, in one place: the reader refuses any file that
// goes beyond it, and the commands that change a document keep within it.
// The limits keep every stored value within what the model can hold and the
// drawing can place, and every count within what a window can show.
namespace vl::doclimits {

// The run-time error of a document that cannot be read.
inline constexpr int kErrInvalidFileFormat = 321;

inline constexpr int32_t kMinBars = 1;
inline constexpr int32_t kMaxBars = 9999;
inline constexpr int32_t kMinStaves = 1;
inline constexpr int32_t kMaxStaves = 100;
inline constexpr int32_t kMinTempo = 1;
inline constexpr int32_t kMaxTempo = 999;
// Page sizes in page units (8152 to 8.5 inches): up to about 100 inches.
inline constexpr int32_t kMinPageSize = 1;
inline constexpr int32_t kMaxPageSize = 96000;

inline constexpr int32_t kMaxKeySignature = 15; // 0 keeps the key in force
inline constexpr int32_t kMaxTimeSignature = 99; // numerator and denominator; 0 keeps the time
inline constexpr int32_t kMaxClef = 3; // 0 keeps the clef, G, F, C

// A hundred whole notes: a chord's duration and a voice-measure's total,
// so that the times of a whole score stay well within 32 bits.
inline constexpr int32_t kMaxMeasureTicks = 100 * kWholeNoteTicks;
// A chord's width in page units: the editor gives a chord of a double-
// dotted whole note 1,050; a tenfold margin leaves room and keeps a bar of
// many chords within what a line can show.
inline constexpr int32_t kMaxChordWidth = 10'000;
// Layout positions in page units, either way. The bars of a score laid out
// one after the other, as the scroll view shows them in one line, take no
// more than this, so every position a redraw makes stays within it, and at
// the largest zoom within what a 32-bit pixel position holds.
inline constexpr int32_t kMaxLayoutUnits = 100'000'000;
inline constexpr int32_t kMaxFlags = 5; // the 1/128 note
inline constexpr int32_t kMaxPeriods = 2;
inline constexpr int32_t kMaxNotesInChord = 100;
// Staff positions a note may stand at, either way from the staff.
inline constexpr int32_t kMaxNotePosition = 200;
inline constexpr int32_t kMaxEnteredCross = 4; // none, sharp, double sharp, flat, double flat

// How many staves below a staff its bar lines reach down through; -1
// where the staff is joined to one above it.
inline constexpr int32_t kMinGlue = -1;
inline constexpr int32_t kMaxGlue = kMaxStaves - 1;

inline constexpr int32_t kMinMidiChannel = 1;
inline constexpr int32_t kMaxMidiChannel = 16;
inline constexpr int32_t kMaxPatch = 127;

// Refuses a value outside min..max with the invalid-file-format error,
// naming what the value is and the range. Inline, as a document's every
// value passes here at each edit's check.
[[noreturn]] void refuseOutOfRange(const char* what, int32_t value, int32_t min, int32_t max);
inline void checkRange(const char* what, int32_t value, int32_t min, int32_t max) {
    if (value < min || value > max) [[unlikely]]
        refuseOutOfRange(what, value, min, max);
}
// A chord's SignNr: -1 for notes, else a sign the glyph set holds.
void checkSignNr(int32_t signNr);

// Raises the invalid-file-format error with the text.
[[noreturn]] void refuse(const std::string& text);

} // namespace vl::doclimits
