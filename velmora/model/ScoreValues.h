#pragma once
#include "common/ClefNr.h"

#include <cstdint>

// Value conventions shared by the score model and its users.
namespace vl {

// Ticks: a whole note is 1536, a quarter note, the beat, 384.
inline constexpr int32_t kWholeNoteTicks = 1536;
inline constexpr int32_t kQuarterNoteTicks = kWholeNoteTicks / 4;

// ClefNr of a voice-measure (common/ClefNr.h, shared with the player
// control); 0 keeps the clef in force.
using common::ClefC;
using common::ClefF;
using common::ClefG;
using common::ClefNoChange;
using common::ClefNr;

// KeySignatureNr of a bar: 0 keeps the key in force, 1 no accidentals,
// 2..8 one to seven sharps, 9..15 one to seven flats.
enum KeySignatureCode : int32_t {
    KeyNoChange = 0,
    KeyNone = 1,
    KeyFirstSharp = 2,
    KeyLastSharp = 8,
    KeyFirstFlat = 9,
    KeyLastFlat = 15,
};

// CrossCode of a note: entered codes 0..4 are its alteration; the shown code
// may also be 5, a natural sign.
enum CrossCode : int32_t {
    CrossNone = 0,
    CrossSharp = 1,
    CrossDoubleSharp = 2,
    CrossFlat = 3,
    CrossDoubleFlat = 4,
    CrossNatural = 5,
};

// SignNr of a chord: -1 a chord of notes, otherwise the glyph of a rest.
inline constexpr int32_t kSignNote = -1;
inline constexpr int32_t kSignWholeRest = 10;

// Semitones that a CrossCode moves a pitch; a natural or none moves nothing.
constexpr int32_t CrossAlteration(int32_t code) {
    switch (code) {
    case CrossSharp: return 1;
    case CrossDoubleSharp: return 2;
    case CrossFlat: return -1;
    case CrossDoubleFlat: return -2;
    default: return 0;
    }
}

} // namespace vl
