#include "velmora/engraving/clsShapeStrechedImage.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"

namespace vl {

clsShapeStrechedImage::clsShapeStrechedImage(const ShapeContext& context, int32_t nPageNr, double nXunits,
                                             double nYunits, double nX2units, double nY2units, int32_t nOriBID)
    : CornerShape(context, nPageNr, nXunits, nYunits, nX2units, nY2units), source_(nOriBID) {}

clsShapeStrechedImage::~clsShapeStrechedImage() { removeBitmap(stretched_); }

// The picture's blue byte is the opacity of the colour, as with glyphs. A
// rectangle turned inside out is stretched to the smallest size, at x1.
int32_t clsShapeStrechedImage::drawMain(const PixelCorners& corners, float, int32_t color) {
    stretched_ = where_.kit.KnacksResize2BID(source_, float(corners.width()), float(corners.height()));
    if (stretched_ < 0) {
        stretched_ = kNoBitmap;
        return kNoLayer;
    }
    Canvas& canvas = where_.canvas;
    const int32_t layer = canvas.AddLayer(stretched_);
    canvas.SetLayerParent(layer, where_.parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, color);
    canvas.MoveLayer(layer, corners.x1, corners.y1);
    return layer;
}

void clsShapeStrechedImage::checkLastField(int32_t value) const { shaperecord::checkStretchablePicture(value); }

} // namespace vl
