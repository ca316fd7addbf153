#pragma once
#include "velmora/engraving/SignPlacer.h"

namespace vl {

// The clef at the start of a staff, by ClefNr: -1 and 0 the undetermined
// clef, 1 G, 2 F, 3 C; any other number draws nothing. The G clef and the
// undetermined clef reach 60 units above the top line.
class ClefSign {
public:
    explicit ClefSign(SignPlacer signs) : signs_(signs) {}
    void DrawClef(int32_t groupLID, int32_t ClefNr, double Xunits, double Yunits, int32_t color);

private:
    SignPlacer signs_;
};

} // namespace vl
