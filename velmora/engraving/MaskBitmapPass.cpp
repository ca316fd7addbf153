/*
 * Builds the glyph set's uniform grey masks: one for the coloured measure and one for each opacity
 * level. Each is a kSide square that filledSquare fills pixel by pixel on the canvas, and each
 * answers the bitmap id the set keeps.
 */
#include "velmora/engraving/MaskBitmapPass.h"

#include "velmora/engraving/GlyphSet.h"
#include "velmora/services/ModuleProcedures.h"

namespace vl {

namespace {

constexpr int32_t kSide = 4;
constexpr int32_t kGreyUnit = 0x010101;
constexpr int32_t kColoredMeasureGrey = 0x404040;

} // namespace

int32_t MaskBitmapPass::filledSquare(int32_t grey) {
    const int32_t bitmapId = canvas_.CreateBitmap(kSide, kSide);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) canvas_.SetPixelBitmap(bitmapId, x, y, grey);
    return bitmapId;
}

void MaskBitmapPass::run(GlyphSet& set) {
    SetStatusText("Opacity Rendering");
    set.coloredMeasureBitmap = filledSquare(kColoredMeasureGrey);
    // The top level is size minus one, so the levels spread 0 to 255 evenly. With nine bitmaps,
    // levels is 8 and level 3 gets 255 * 3 / 8 = 95 in integer steps. kGreyUnit times that value
    // gives its grey.
    const int32_t levels = int32_t(set.opacityBitmaps.size()) - 1;
    for (int32_t level = 0; level <= levels; ++level)
        set.opacityBitmaps[size_t(level)] = filledSquare(kGreyUnit * (255 * level / levels));
}

} // namespace vl
