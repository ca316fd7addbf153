#include "velmora/engraving/clsShapeRect.h"

#include "layrix/LayrixConstants.h"
#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/ShapeRecords.h"

#include <algorithm>

namespace vl {

clsShapeRect::clsShapeRect(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits,
                           double nX2units, double nY2units, int32_t nBorderSize)
    : CornerShape(context, nPageNr, nXunits, nYunits, nX2units, nY2units), border_(nBorderSize) {}

int32_t clsShapeRect::borderPixels(int32_t borderUnits, float zoom) {
    return std::max(truncatedLong(scaled(borderUnits, zoom) + 0.5), 1);
}

// A layer without a bitmap, sized to the rectangle, of which only the
// border shows. A negative size counts as none in the compositor.
int32_t clsShapeRect::drawMain(const PixelCorners& corners, float zoom, int32_t color) {
    Canvas& canvas = where_.canvas;
    const int32_t layer = canvas.AddLayerGroup();
    canvas.SetLayerParent(layer, where_.parentLID);
    canvas.MoveLayer(layer, corners.x1, corners.y1);
    canvas.SetLayerSize(layer, corners.width(), corners.height());
    canvas.SetLayerBorder(layer, true, borderPixels(border_, zoom), layrix::LX_BORDER_SOLID, color);
    return layer;
}

void clsShapeRect::checkLastField(int32_t value) const { shaperecord::checkBorderWidth(value); }

} // namespace vl
