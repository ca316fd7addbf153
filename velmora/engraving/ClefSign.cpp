/*
 * Maps a clef number to its glyph and draws it through the sign placer, raising the G and
 * undetermined clefs by 60 units.
 */
#include "velmora/engraving/ClefSign.h"

namespace vl {

void ClefSign::DrawClef(int32_t groupLID, int32_t ClefNr, double Xunits, double Yunits, int32_t color) {
    switch (ClefNr) {
    case -1:
    case 0: signs_.DrawSign(groupLID, sign::kUndeterminedClef, Xunits, Yunits - 60, color); break;
    case 1: signs_.DrawSign(groupLID, sign::kGClef, Xunits, Yunits - 60, color); break;
    case 2: signs_.DrawSign(groupLID, sign::kFClef, Xunits, Yunits, color); break;
    case 3: signs_.DrawSign(groupLID, sign::kCClef, Xunits, Yunits, color); break;
    default: break;
    }
}

} // namespace vl
