#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/DrawnArea.h"
#include "velmora/engraving/GlyphSet.h"
#include "velmora/engraving/PixelMath.h"

namespace vl {

// What every drawing pass draws with: the canvas the glyph set lives in,
// the set itself, the last row of the staff band as the kit shows it, and
// the area the drawing shows (none: the whole of every picture is made).
struct DrawTarget {
    Canvas& canvas;
    const GlyphSet& set;
    int32_t staffBandEnd;
    const DrawnArea* area = nullptr;

    float zoom() const { return set.zoom; }
    int32_t pixel(double units) const { return pixelOf(units, set.zoom); }
    PixelSpan span(double units, double extentUnits) const { return pixelSpan(units, extentUnits, set.zoom); }
};

// The kit's default colour, which a colour argument of -1 stands for.
inline constexpr int32_t kDefaultColor = 0x018000;
inline int32_t colorOrDefault(int32_t color) { return color == -1 ? kDefaultColor : color; }

} // namespace vl
