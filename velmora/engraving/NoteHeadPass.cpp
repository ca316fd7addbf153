/*
 * Rasterises both note heads on scratch square bitmaps, testing each pixel against two tilted
 * ellipses about headCentre. Pixels inside the outer ellipse go white in both bitmaps, and pixels
 * inside the inner ellipse go black again in the open one. The heads are then cropped to the outer
 * ellipse's extent and stored in the sign table. The scratch bitmaps go when run returns.
 */
#include "velmora/engraving/NoteHeadPass.h"

#include "velmora/engraving/ClipBitmap.h"
#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/GlyphSet.h"
#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/TemporaryBitmap.h"
#include "velmora/services/ModuleProcedures.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

// Used directly as radians, about -0.52.
const double kTilt = -94.2 / 180;

// An ellipse about the head centre, tilted by kTilt, with its half-axes in
// pixels (single precision, as the glyph set keeps its metrics).
struct TiltedEllipse {
    float halfLong;
    float halfShort;

    bool holds(double u, double v) const {
        const float across = float(u / halfLong);
        const float down = float(v / halfShort);
        // Strict test: a pixel exactly on the ellipse's edge stays out.
        return float(double(across) * across + double(down) * down) < 1.0f;
    }
};

} // namespace

int32_t NoteHeadPass::canvasSide(float zoom) {
    // The head reaches about 96 × zoom pixels from the corner; below a zoom
    // of 2 the fixed 200 pixels hold it.
    return std::max(200, int32_t(std::ceil(100.0 * zoom)) + 1);
}

void NoteHeadPass::run(GlyphSet& set) {
    const float zoom = set.zoom;
    const double centre = set.headCentre;
    // Half-axes in units times the zoom: outer 50 by 25, inner 45 by 15.
    const TiltedEllipse outer{singleProduct(50, zoom), singleProduct(25, zoom)};
    const TiltedEllipse inner{singleProduct(45, zoom), singleProduct(15, zoom)};
    const double cosTilt = std::cos(kTilt);
    const double sinTilt = std::sin(kTilt);

    const int32_t side = canvasSide(zoom);
    TemporaryBitmap filled(canvas_, canvas_.CreateBitmap(side, side));
    TemporaryBitmap open(canvas_, canvas_.CreateBitmap(side, side));
    int32_t largestColumn = 0;
    int32_t lastRow = 0;
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            // Rotates the pixel's offset from the centre into the ellipse's own axes.
            const double u = dx * cosTilt + dy * sinTilt;
            const double v = -dx * sinTilt + dy * cosTilt;
            if (outer.holds(u, v)) {
                canvas_.SetPixelBitmap(filled.id(), x, y, kWhite);
                canvas_.SetPixelBitmap(open.id(), x, y, kWhite);
                // Rows run top to bottom, so lastRow ends at the lowest row touched. largestColumn
                // is the rightmost column touched in any row.
                largestColumn = std::max(largestColumn, x);
                lastRow = y;
            }
            if (inner.holds(u, v)) canvas_.SetPixelBitmap(open.id(), x, y, kBlack);
        }
    }

    SetStatusText("Clipping Note");
    // The crop keeps columns 0 to largestColumn and rows 0 to lastRow, hence the + 1 on each side.
    // Both heads use the outer ellipse's extent, so they have the same size.
    set.signTable[sign::kFilledHead] = ClipBitmap(canvas_, filled.id(), largestColumn + 1, lastRow + 1);
    SetStatusText("Clipping Open Note");
    set.signTable[sign::kOpenHead] = ClipBitmap(canvas_, open.id(), largestColumn + 1, lastRow + 1);
}

} // namespace vl
