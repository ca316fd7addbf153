#pragma once
#include "velmora/engraving/GlyphSet.h"

namespace vl {

// Pixels back to page units at the set's zoom, and a pixel row to the
// nearest staff position. A set not rendered yet (zoom 0) raises division
// by zero.
class UnitConversion {
public:
    explicit UnitConversion(const GlyphSet& set) : set_(set) {}

    float GetXUnits(double XPix) const;
    float GetYUnits(double YPix) const;
    // The staff position whose row is nearest to pixel row y, for a staff
    // whose top line lies at Yunits; halfway rows go to the even position.
    int32_t GetNoteNr(double Yunits, double y) const;

private:
    double zoom() const;

    const GlyphSet& set_;
};

} // namespace vl
