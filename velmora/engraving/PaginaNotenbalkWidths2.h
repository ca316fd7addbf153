#pragma once
#include <cstdint>

namespace vl {

class clsSyncMaatGroep;
class clsLYXNoot;

// The widths of one staff line (the bars StartMaatNr to EndMaatNr across
// all staves) before it is drawn: the fixed part drawn at its natural size
// (the line joining the staves, clefs, key and time signatures, repeat
// signs and bar lines) and the bars' own widths, which are stretched to
// fill the line. Changes that take effect in the bar after the line are
// counted in the line, as they are drawn at its end.
class PaginaNotenbalkWidths2 {
public:
    int32_t GetConstWidth() const { return constWidth_; }
    int32_t GetMeasuresWidth() const { return measuresWidth_; }
    // The justification scale of the bars: what is left of the available
    // width after the fixed part, over the bars' widths. A line without bar
    // width, or whose fixed part leaves its bars no room, is drawn at its
    // natural size (1).
    double GetMeasuresScale(int32_t availableWidth) const;

    // Measures the line by walking it (StaffLineWalk). MatenCount is the
    // score's bar count, instrumenten its staff count. Reading a bar's width
    // lays a changed bar out first.
    void RedrawEx(const clsSyncMaatGroep& MatenSyncGroep, clsLYXNoot& r, int32_t StartMaatNr, int32_t EndMaatNr,
                  int32_t MatenCount, int32_t instrumenten);

    // The width a bar-line kind takes: 1 a left repeat, 2 a left repeat
    // right after a right repeat, 10 a right repeat, 12 the closing bar
    // line, 13 a double bar line; 0 for the ordinary bar line and any other.
    static int32_t MaatDrawWUnits(int32_t mode);

private:
    int32_t constWidth_ = 0;
    int32_t measuresWidth_ = 0;
};

} // namespace vl
