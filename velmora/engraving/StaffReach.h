#pragma once
#include "platform/lang/Numeric.h"

#include <cstdint>

namespace vl {

// How far a staff reaches above and below its lines, in staff positions
// (NoteNr: 0 the top line, 4 the middle line, 8 the bottom line; one step
// is half a line space, and the numbers grow down the page). A point
// belongs to a staff only within its reach, and the mouse enters or moves
// a note only there, so that every note it makes can be seen and heard:
// - seen: every position in reach is drawn with all its ledger lines at
//   every zoom; at zoom 1 and above, where the all-lines strip holds the
//   fewest, it holds lines -14 to 14, enough for positions -29 to 29;
// - heard: under every clef and with any accidental, every position in
//   reach plays within MIDI's 0 to 127. Under the G clef -28 plays 125 (127
//   with a double sharp) while -29 plays 127, 128 with a sharp; under the
//   F clef 29 plays 7 (5 with a double flat).
// A document may hold notes further out; they are drawn and kept, only
// not made by the mouse.
struct StaffReach {
    static constexpr int32_t kHighest = -28;
    static constexpr int32_t kLowest = 29;
    static constexpr int32_t kMiddleLine = 4;
    static constexpr double kStepUnits = 35;

    static bool holds(int32_t NoteNr) { return NoteNr >= kHighest && NoteNr <= kLowest; }
    // The staff position of the height yUnits on the staff whose middle
    // line lies at middleY (page units), halves rounded to even.
    static int32_t positionAt(double yUnits, double middleY) {
        return platform::toLong(roundedPosition(yUnits, middleY));
    }
    // Whether the height lies within the reach of the staff.
    static bool reaches(double yUnits, double middleY) {
        const double position = roundedPosition(yUnits, middleY);
        return position >= kHighest && position <= kLowest;
    }

private:
    static double roundedPosition(double yUnits, double middleY) {
        return platform::roundHalfEven((yUnits - middleY) / kStepUnits) + kMiddleLine;
    }
};

} // namespace vl
