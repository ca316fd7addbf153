#pragma once
#include <cstdint>
#include <vector>

namespace vl {

class clsAccoord;

// What a chord's drawing and its neighbours (beams, the bar synchroniser)
// work out from its notes without drawing: the stem direction, where the
// unbeamed stem ends, the stem's x range and the width of the accidental
// columns. Heights are page units from the staff's top line; x values are
// page units from the chord's x.
class ChordGeometry {
public:
    static constexpr int32_t kStemUp = -1;
    static constexpr int32_t kStemDown = 1;
    // The stem of an unbeamed chord reaches this far beyond its outer head.
    static constexpr double kStemReach = 210;

    explicit ChordGeometry(const clsAccoord& chord) : chord_(chord) {}

    // The forced direction when there is one; otherwise up when the notes'
    // mean position, rounded half to even, lies below the middle line.
    // A chord without notes points down.
    int32_t CalcStickDir() const;
    bool RenderBottomUp() const { return CalcStickDir() <= 0; }
    // The width that the chord's accidental columns take left of it.
    int32_t CrossesMolesUsedWidth() const;
    // The natural end of the stem, 0 without a stem (or without notes).
    double StickYEnd() const;
    int32_t StickX1units() const;
    int32_t StickX2units() const;

    // The top of the head glyph of a note at NoteNr, from the staff's top
    // line.
    static double headTop(int32_t NoteNr) { return 35.0 * NoteNr - 46.5; }

private:
    const clsAccoord& chord_;
};

// The sideways shift of each note head of a chord (0, 83 or -83): of two
// heads a second apart, the upper moves right of an upward stem and the
// lower left of a downward one. Walking from the head at the stem's end,
// every other head of a run of seconds moves. xL and xR are the heads'
// extent relative to the chord's x.
struct HeadOffsets {
    static constexpr int32_t kHeadWidth = 83;

    std::vector<int32_t> offsets; // one per note, in stored order
    double xL = 0;
    double xR = kHeadWidth;

    static HeadOffsets of(const clsAccoord& chord);
};

} // namespace vl
