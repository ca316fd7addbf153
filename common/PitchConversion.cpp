#include "common/PitchConversion.h"

#include <array>

#include "common/ClefNr.h"
#include "platform/lang/RuntimeError.h"

namespace common {

namespace {

struct ClefPosition {
    int64_t letter; // 0..6 for A..G
    int64_t octave; // octaves counted so that the G clef's top line is in octave 5
};

int64_t floorDiv7(int64_t value) { return value >= 0 ? value / 7 : -((-value + 6) / 7); }

ClefPosition positionUnder(int32_t noteNr, int32_t clef) {
    int64_t k = 0;
    int64_t octaveBase = 4;
    switch (clef) {
    case ClefF: k = -int64_t{noteNr}; break;
    case ClefC: k = 6 - int64_t{noteNr}; break;
    default: // the G clef, also for clef 0 and unknown clefs
        k = 5 - int64_t{noteNr};
        octaveBase = 5;
        break;
    }
    const int64_t letter = k - 7 * floorDiv7(k);
    return {letter, floorDiv7(k) + octaveBase};
}

} // namespace

int32_t ConvertNoteNrToMIDINoteNr(int32_t noteNr, int32_t clef) {
    static constexpr std::array<int64_t, 7> kBase = {57, 59, 60, 62, 64, 65, 67};
    const ClefPosition p = positionUnder(noteNr, clef);
    const int64_t midi = kBase[static_cast<size_t>(p.letter)] + (p.octave - 4) * 12;
    if (midi < INT32_MIN || midi > INT32_MAX) platform::raiseError(platform::ErrOverflow);
    return static_cast<int32_t>(midi);
}

std::string GetNoteNameFromNoteNr(int32_t noteNr, int32_t clef, int32_t /*keySignatureNr*/) {
    static constexpr const char* kLetters = "ABCDEFG";
    const ClefPosition p = positionUnder(noteNr, clef);
    // Names count octaves from A, one below the octave of the MIDI formula.
    return std::string(1, kLetters[p.letter]) + "-" + std::to_string(p.octave - 1);
}

} // namespace common
