#include "velmora/engraving/PaginaNotenbalkWidths2.h"

#include "velmora/engraving/BarLineKind.h"
#include "velmora/engraving/StaffLineWalk.h"

namespace vl {

int32_t PaginaNotenbalkWidths2::MaatDrawWUnits(int32_t mode) {
    switch (mode) {
    case barline::kLeftRepeat: return 185;
    case barline::kLeftRepeatAfterRightRepeat: return 127;
    case barline::kRightRepeat: return 185;
    case barline::kClosing: return 185;
    case barline::kDouble: return 50;
    default: return 0;
    }
}

double PaginaNotenbalkWidths2::GetMeasuresScale(int32_t availableWidth) const {
    if (measuresWidth_ == 0) return 1;
    const double scale = (double(availableWidth) - constWidth_) / measuresWidth_;
    // Line breaking counts only the bars, so a line full of changes can
    // leave its bars no room; squeezed to nothing or below they would
    // overlap or mirror, so they keep their own widths and the line runs on.
    return scale > 0 ? scale : 1;
}

void PaginaNotenbalkWidths2::RedrawEx(const clsSyncMaatGroep& MatenSyncGroep, clsLYXNoot& r, int32_t StartMaatNr,
                                      int32_t EndMaatNr, int32_t MatenCount, int32_t instrumenten) {
    StaffLineWalk walk(MatenSyncGroep, r, StartMaatNr, EndMaatNr, MatenCount, instrumenten);
    while (walk.next()) {}
    constWidth_ = walk.fixedWidth();
    measuresWidth_ = walk.barsWidth();
}

} // namespace vl
