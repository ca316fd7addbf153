/*
 * Fills both bitmap tables with kNoBitmap so that slots not yet made can be told apart. It also
 * walks every made bitmap (signs, coloured measure, opacity masks and tooltip background) so that
 * removeBitmaps can hand them all back to the canvas.
 */
#include "velmora/engraving/GlyphSet.h"

namespace vl {

GlyphSet::GlyphSet() {
    signTable.fill(kNoBitmap);
    opacityBitmaps.fill(kNoBitmap);
}

void GlyphSet::forEachBitmap(const std::function<void(int32_t)>& visit) const {
    auto visitMade = [&](int32_t bitmapId) {
        if (bitmapId != kNoBitmap) visit(bitmapId);
    };
    for (int32_t bitmapId : signTable) visitMade(bitmapId);
    visitMade(coloredMeasureBitmap);
    for (int32_t bitmapId : opacityBitmaps) visitMade(bitmapId);
    visitMade(tooltipBackgroundBitmap);
}

void GlyphSet::removeBitmaps(Canvas& canvas) const {
    forEachBitmap([&](int32_t bitmapId) { canvas.RemoveBitmap(bitmapId); });
}

} // namespace vl
