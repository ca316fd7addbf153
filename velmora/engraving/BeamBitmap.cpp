#include "velmora/engraving/BeamBitmap.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/DrawTarget.h"
#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/clsAccConnection.h"
#include "velmora/engraving/clsAccConnectionMultiBeam.h"

#include "platform/lang/Numeric.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr double kStemUpLeft = 88, kStemDownLeft = 5;

} // namespace

// The main line in the bitmap's pixels: its outer points, the bitmap's top
// row on the page, the rows a beam covers and how far below the bitmap's
// top the line lies for stems down.
struct BeamBitmap::Frame {
    bool above;
    int32_t bitmap;
    double z, stemLeft;
    double px1, py1, px2, py2;
    double top;
    double thickness;
    double lineDrop; // 0 for stems up; the room above the line for stems down

    // The line's pixel row in column px, relative to the bitmap's top.
    double rowOfLine(double px) const {
        const double line = px2 == px1 ? py1 : (py2 - py1) * (px - px1) / (px2 - px1) + py1;
        return line + lineDrop - top;
    }
};

int32_t BeamBitmap::create(int32_t groupLID, bool above) {
    Frame f{};
    f.above = above;
    f.z = double(at_.zoomin);
    f.stemLeft = f.z * (above ? kStemUpLeft : kStemDownLeft);
    const double z = f.z, nX = at_.nX, nY = at_.nY, hstretch = at_.hstretch;
    f.px1 = std::trunc(z * group_.BeamX1() * hstretch + z * nX + f.stemLeft);
    f.py1 = std::trunc((group_.BeamY1() + nY) * z);
    f.px2 = std::trunc(z * group_.BeamX2() * hstretch + z * nX + f.stemLeft);
    f.py2 = std::trunc((group_.BeamY2() + nY) * z);
    const int32_t dy = roundedLong(std::fabs(f.py1 - f.py2));
    const int32_t height = roundedLong(z * kRoom + dy + 1);
    const int32_t width = roundedLong(f.px2 - f.px1 + 1);
    f.top = roundedLong(std::min(f.py1, f.py2));
    f.thickness = z * kBeamThickness;
    f.lineDrop = above ? 0 : z * kRoom + 1;
    // The last chord left of the first (a reversed or negative scale)
    // leaves no columns to draw.
    if (width < 1) return kNoBitmap;

    f.bitmap = canvas_.CreateBitmap(width, platform::addChecked(height, 1));
    if (f.bitmap < 0) return kNoBitmap;
    const int32_t layer = canvas_.AddLayer(f.bitmap);
    const int32_t layerY = above ? int32_t(f.top) : roundedLong(f.top - f.lineDrop);
    canvas_.MoveLayer(layer, roundedLong(f.px1), layerY);
    canvas_.SetLayerParent(layer, groupLID);
    canvas_.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas_.SetLayerEffectColor(layer, kBlack);
    drawMainBeam(f);
    drawSecondaryBeams(f);
    return f.bitmap;
}

void BeamBitmap::fillColumn(const Frame& f, double px, int32_t column, double offset) {
    const double r = f.rowOfLine(px);
    const double from = f.above ? r + offset : r - offset - f.thickness;
    const double to = f.above ? r + offset + f.thickness : r - offset;
    const int32_t lastRow = truncatedLong(to) - 1;
    for (int32_t row = truncatedLong(from); row <= lastRow; ++row)
        canvas_.SetPixelBitmap(f.bitmap, column, row, kWhite);
}

// Each step of x gets a column of its own: the first x goes to its nearest
// column once and every further step is the next column. Rounding every x
// by itself would put two steps that end in .5 on one even column and leave
// the odd column between them empty. A half goes to the left, so that a
// beam whose last x is half a pixel past its stem's column ends on it.
void BeamBitmap::fillColumns(const Frame& f, double firstPx, double lastPx, double offset) {
    auto column = int32_t(std::ceil(firstPx - f.px1 - 0.5));
    for (double px = firstPx; px <= lastPx; px += 1, ++column) fillColumn(f, px, column, offset);
}

void BeamBitmap::drawMainBeam(const Frame& f) { fillColumns(f, f.px1, f.px2, 0); }

void BeamBitmap::drawSecondaryBeams(const Frame& f) {
    const double z = f.z, hstretch = at_.hstretch;
    for (int32_t level = 2; level <= clsAccConnectionMultiBeam::kMaxLevel; ++level) {
        const double offset = z * (level - 1) * kLevelPitch;
        for (const BeamSegment& segment : beamSegments(group_, level)) {
            const double a = roundedLong(z * segment.left * hstretch);
            const double b = roundedLong(z * segment.right * hstretch);
            fillColumns(f, z * at_.nX + a + f.stemLeft, z * at_.nX + b + f.stemLeft, offset);
        }
    }
}

} // namespace vl
