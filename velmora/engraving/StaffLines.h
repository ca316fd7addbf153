#pragma once
#include "velmora/engraving/DrawTarget.h"

namespace vl {

// Staff lines, ledger lines and bar lines, cut out of the glyph set's
// strips. The five-line strip shows a staff from its top line down; the
// all-lines strip gives any run of lines above and below a staff. Every y
// given is that of the staff's top line.
class StaffLines {
public:
    explicit StaffLines(DrawTarget target) : t_(target) {}

    // The five lines of a staff, WUnits wide, in black.
    int32_t DrawBar(int32_t parentLID, double Xunits, double Yunits, double WUnits);
    // Staff lines startID to endID (and every line between them), in black;
    // as far as the strip holds lines.
    void DrawBarExtension(int32_t parentLID, double Xunits, double Yunits, double WUnits, int32_t startID,
                          int32_t endID);
    // The ledger lines a note at staff position noteID needs: above the
    // staff for a negative position, below it from position 10 on.
    void DrawBarExtensionSimple(int32_t parentLID, double Xunits, double Yunits, double WUnits, int32_t noteID);
    // A bar line Hunits high, ending at Xunits when LeftOfXunits, else
    // starting there.
    int32_t DrawMeasureEnd(int32_t parentLID, double Xunits, double Yunits, double Hunits, int32_t color,
                           bool LeftOfXunits);

    static constexpr float kBarHeightUnits = 280; // top to bottom line of a staff
    static constexpr float kMiddleLineUnits = kBarHeightUnits / 2; // top line to middle line

private:
    DrawTarget t_;
};

} // namespace vl
