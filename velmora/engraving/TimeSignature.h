#pragma once
#include "velmora/engraving/SignPlacer.h"

namespace vl {

// A time signature: 0 over 0 is the undetermined one; graphical 2/2 and 4/4
// are the alla-breve and common-time symbols; otherwise the upper digit at
// the top line and the lower one at the middle line. Only single digits
// exist, so a number of 10 or more is not drawn.
class TimeSignature {
public:
    explicit TimeSignature(SignPlacer signs) : signs_(signs) {}
    void DrawTimeSignature(int32_t groupLID, int32_t Above, int32_t Below, bool graphical, double Xunits, double Yunits,
                           int32_t color);

private:
    void drawDigit(int32_t groupLID, int32_t number, double Xunits, double Yunits, int32_t color);

    SignPlacer signs_;
};

} // namespace vl
