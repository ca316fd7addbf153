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
    Cut cut; // what is made of the whole bitmap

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

    const int64_t wholeX = roundedLong(f.px1);
    const int64_t wholeY = above ? int64_t(f.top) : roundedLong(f.top - f.lineDrop);
    f.cut = {0, 0, width, int64_t(platform::addChecked(height, 1))};
    if (at_.shown) {
        const PixelWindow shown =
            PixelWindow::of(*at_.shown, at_.zoomin).within(wholeX, wholeY, wholeX + f.cut.right, wholeY + f.cut.bottom);
        if (shown.isEmpty()) return kNoBitmap;
        f.cut = {shown.left - wholeX, shown.top - wholeY, shown.right - wholeX, shown.bottom - wholeY};
    }

    f.bitmap = canvas_.CreateBitmap(int32_t(f.cut.right - f.cut.left), int32_t(f.cut.bottom - f.cut.top));
    if (f.bitmap < 0) return kNoBitmap;
    const int32_t layer = canvas_.AddLayer(f.bitmap);
    canvas_.MoveLayer(layer, int32_t(wholeX + f.cut.left), int32_t(wholeY + f.cut.top));
    canvas_.SetLayerParent(layer, groupLID);
    canvas_.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas_.SetLayerEffectColor(layer, kBlack);
    drawMainBeam(f);
    drawSecondaryBeams(f);
    return f.bitmap;
}

// column is one of the whole bitmap's; only the rows of the cut are set.
void BeamBitmap::fillColumn(const Frame& f, double px, int64_t column, double offset) {
    const double r = f.rowOfLine(px);
    const double from = f.above ? r + offset : r - offset - f.thickness;
    const double to = f.above ? r + offset + f.thickness : r - offset;
    const int64_t firstRow = std::max<int64_t>(truncatedLong(from), f.cut.top);
    const int64_t lastRow = std::min<int64_t>(truncatedLong(to) - 1, f.cut.bottom - 1);
    // Rows outside the cut would not fit the bitmap's numbers.
    if (firstRow > lastRow) return;
    canvas_.SetPixelColumnBitmap(f.bitmap, int32_t(column - f.cut.left), int32_t(firstRow - f.cut.top),
                                 int32_t(lastRow + 1 - f.cut.top), kWhite);
}

// Each step of x gets a column of its own: the first x goes to its nearest
// column once and every further step is the next column. Rounding every x
// by itself would put two steps that end in .5 on one even column and leave
// the odd column between them empty. A half goes to the left, so that a
// beam whose last x is half a pixel past its stem's column ends on it.
// Steps left of the cut are skipped without being walked.
void BeamBitmap::fillColumns(const Frame& f, double firstPx, double lastPx, double offset) {
    const auto firstColumn = int64_t(std::ceil(firstPx - f.px1 - 0.5));
    for (int64_t step = std::max<int64_t>(f.cut.left - firstColumn, 0);; ++step) {
        const double px = firstPx + double(step);
        const int64_t column = firstColumn + step;
        if (px > lastPx || column >= f.cut.right) break;
        fillColumn(f, px, column, offset);
    }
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
