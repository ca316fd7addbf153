/*
 * Draws a soft-edged rectangle by counting, at eight sub-steps per pixel each way, how many
 * sub-steps of the rectangle fall in each pixel of its box. Each pixel then gets its own 1 × 1
 * stencil layer under the parent, showing the opacity bitmap for that share and tinted with the
 * colour. The set's opacity bitmaps must be made before drawing. DrawColorRectFade2 only works out
 * the sub-step bounds.
 */
#include "velmora/engraving/FadeRectangle.h"

#include "layrix/LayrixConstants.h"

#include <algorithm>
#include <vector>

namespace vl {

namespace {

constexpr int32_t kStepsPerPixel = 8;
constexpr int32_t kFullPixel = kStepsPerPixel * kStepsPerPixel;

// Integer division towards zero, so that the sub-steps on both sides of 0
// fold into pixel 0.
int32_t pixelOfStep(int32_t step) { return step / kStepsPerPixel; }

} // namespace

// Example at zoom 0.1: units 100 and extent 50 give eighths 0.8, so first = floor(80) = 80 and
// last = floor(40 + 80) = 120, which is pixels 10 to 15. The last sub-step is inclusive.
FadeRectangle::SubSteps FadeRectangle::subStepsOf(double units, double extentUnits) const {
    const double eighths = double(t_.zoom()) * kStepsPerPixel;
    return {flooredLong(eighths * units), flooredLong(eighths * extentUnits + eighths * units)};
}

void FadeRectangle::DrawColorRectFade(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                                      double Hunits) {
    const SubSteps across = subStepsOf(Xunits, WUnits);
    const SubSteps down = subStepsOf(Yunits, Hunits);
    const int32_t px1 = pixelOfStep(across.first), px2 = pixelOfStep(across.last);
    const int32_t py1 = pixelOfStep(down.first), py2 = pixelOfStep(down.last);
    const int64_t columns = int64_t(px2) - px1 + 1;
    const int64_t rows = int64_t(py2) - py1 + 1;
    // A negative extent puts last before first, and then nothing is drawn.
    if (columns <= 0 || rows <= 0) return;

    std::vector<int32_t> covered(size_t(columns * rows), 0);
    auto counter = [&](int32_t px, int32_t py) -> int32_t& {
        return covered[size_t((int64_t(py) - py1) * columns + (int64_t(px) - px1))];
    };
    // Sub-steps from -7 to 7 all fold into pixel 0, so that pixel can count up to 15 per axis. The
    // min below keeps its coverage at no more than one full pixel.
    for (int32_t sy = down.first; sy <= down.last; ++sy)
        for (int32_t sx = across.first; sx <= across.last; ++sx) ++counter(pixelOfStep(sx), pixelOfStep(sy));

    Canvas& canvas = t_.canvas;
    const int32_t levels = int32_t(t_.set.opacityBitmaps.size()) - 1;
    for (int32_t py = py1; py <= py2; ++py) {
        for (int32_t px = px1; px <= px2; ++px) {
            const int32_t coverage = std::min(counter(px, py), kFullPixel);
            // With nine opacity bitmaps there are 8 levels: a coverage of 32 of 64 gives level 4,
            // and a full pixel gives level 8.
            const int32_t level = roundedLong(coverage * double(levels) / kFullPixel);
            const int32_t layer = canvas.AddLayer(t_.set.opacityBitmaps[size_t(level)]);
            canvas.SetLayerParent(layer, parentLID);
            canvas.MoveLayer(layer, px, py);
            canvas.SetLayerSize(layer, 1, 1);
            canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
            canvas.SetLayerEffectColor(layer, color);
        }
    }
}

// The bounds are computed and then thrown away. No layer is made and the canvas is never touched.
void FadeRectangle::DrawColorRectFade2(int32_t, int32_t, double Xunits, double Yunits, double WUnits, double Hunits) {
    subStepsOf(Xunits, WUnits);
    subStepsOf(Yunits, Hunits);
}

} // namespace vl
