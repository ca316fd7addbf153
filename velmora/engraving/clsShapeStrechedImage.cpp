#include "velmora/engraving/clsShapeStrechedImage.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/DrawnArea.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <algorithm>

namespace vl {

clsShapeStrechedImage::clsShapeStrechedImage(const ShapeContext& context, int32_t nPageNr, double nXunits,
                                             double nYunits, double nX2units, double nY2units, int32_t nOriBID)
    : CornerShape(context, nPageNr, nXunits, nYunits, nX2units, nY2units), source_(nOriBID) {}

clsShapeStrechedImage::~clsShapeStrechedImage() { removeBitmap(stretched_); }

// The picture's blue byte is the opacity of the colour, as with glyphs. A
// rectangle turned inside out is stretched to the smallest size, at x1. A
// stretch that reaches out of the area shown is made only as far as it lies
// in it, placed where that part of the whole stretch lies; nothing of a
// stretch wholly outside is made.
int32_t clsShapeStrechedImage::drawMain(const PixelCorners& corners, float zoom, int32_t color) {
    const float width = float(corners.width()), height = float(corners.height());
    // The stretch is at most max(width, 1) by max(height, 1) pixels.
    const int64_t right = int64_t(corners.x1) + std::max(corners.width(), 1);
    const int64_t bottom = int64_t(corners.y1) + std::max(corners.height(), 1);
    const PixelWindow shown = PixelWindow::of(areaShown(), zoom).within(corners.x1, corners.y1, right, bottom);
    if (shown.isEmpty()) return kNoLayer;
    const bool whole =
        shown.left == corners.x1 && shown.top == corners.y1 && shown.right == right && shown.bottom == bottom;
    stretched_ = whole
        ? where_.kit.KnacksResize2BID(source_, width, height)
        : where_.kit.KnacksResize2BIDPart(source_, width, height, int32_t(shown.left - corners.x1),
                                          int32_t(shown.top - corners.y1), int32_t(shown.right - shown.left),
                                          int32_t(shown.bottom - shown.top));
    if (stretched_ < 0) {
        stretched_ = kNoBitmap;
        return kNoLayer;
    }
    Canvas& canvas = where_.canvas;
    const int32_t layer = canvas.AddLayer(stretched_);
    canvas.SetLayerParent(layer, where_.parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, color);
    canvas.MoveLayer(layer, int32_t(shown.left), int32_t(shown.top));
    return layer;
}

void clsShapeStrechedImage::checkLastField(int32_t value) const { shaperecord::checkStretchablePicture(value); }

} // namespace vl
