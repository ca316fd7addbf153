/*
 * Divides pixels by the set's zoom, which zoom() checks for 0 first.
 */
#include "velmora/engraving/UnitConversion.h"

#include "velmora/engraving/PixelMath.h"

#include "platform/lang/RuntimeError.h"

namespace vl {

double UnitConversion::zoom() const {
    if (set_.zoom == 0) platform::raiseError(platform::ErrDivisionByZero);
    return set_.zoom;
}

float UnitConversion::GetXUnits(double XPix) const { return float(XPix / zoom()); }

float UnitConversion::GetYUnits(double YPix) const { return float(YPix / zoom()); }

int32_t UnitConversion::GetNoteNr(double Yunits, double y) const {
    const double halfSpacing = set_.lineSpacingPix / 2.0f;
    // The top line's pixel row is zoom × Yunits, and the distance below it in half line spacings
    // is the position. For example spacing 20, zoom 1, Yunits 100 and y 130 give 3.
    return roundedLong((y - zoom() * Yunits) / halfSpacing);
}

} // namespace vl
