#pragma once
#include <cstdint>

namespace vl {

class Canvas;
struct GlyphSet;

// The two staff-line strips, 16 pixels wide, computed row by row at the
// set's zoom with eight samples a row: the five-line strip shows a staff's
// lines 0 to 4, the all-lines strip every line above and below, from which
// ledger lines are cut. A line covers the first tenth of a line spacing
// below its position; a row's grey counts its samples on a line. The rows
// each line covers go into the set's line table.
class StaffStripPass {
public:
    explicit StaffStripPass(Canvas& canvas) : canvas_(canvas) {}
    void run(GlyphSet& set, double lineThickness);

    // The row of staff line 0: 1000 up to zoom 1, then growing with the zoom
    // so that as many lines fit at every zoom. The strips are twice as high.
    static int32_t originRow(float zoom);

    static constexpr int32_t kWidth = 16;
    static constexpr int32_t kGreyStep = 0x1F1F1F;

private:
    Canvas& canvas_;
};

} // namespace vl
