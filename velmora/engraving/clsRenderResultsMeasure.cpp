/*
 * Records each laid-out line's first bar, last bar and page, and finds a bar's page by scanning
 * every line, with the last match winning.
 */
#include "velmora/engraving/clsRenderResultsMeasure.h"

namespace vl {

void clsRenderResultsMeasure::AddMeasures(int32_t StartMaatNr, int32_t EndMaatNr, int32_t AtPaginaNr) {
    lines_.push_back({StartMaatNr, EndMaatNr, AtPaginaNr});
}

int32_t clsRenderResultsMeasure::GetPageNrByMeasure(int32_t MeasureNr) const {
    int32_t page = 0;
    for (const Line& line : lines_)
        if (line.first <= MeasureNr && MeasureNr <= line.last) page = line.page;
    return page;
}

} // namespace vl
