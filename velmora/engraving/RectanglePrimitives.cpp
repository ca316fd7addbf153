/*
 * Each drawing asks the subclass for its target and turns page units into a pixel rectangle
 * through rectOf. It then adds a layer on the canvas, hangs it under the parent, and moves and
 * sizes it. Solid kinds also get a fill blend and a colour through placeSolid. The variants differ
 * only in how the width or height is found: from pixels given by the caller, with a minimum of one
 * pixel, or fixed at one pixel for lines.
 */
#include "velmora/engraving/RectanglePrimitives.h"

#include "layrix/LayrixConstants.h"

#include "platform/lang/Numeric.h"

#include <algorithm>

namespace vl {

// Each axis is its own span, so both edges are floored positions. A rectangle ending at the page
// unit where the next one starts shares that pixel edge, with no gap and no overlap.
RectanglePrimitives::PixelRect RectanglePrimitives::rectOf(const DrawTarget& t, double Xunits, double Yunits,
                                                           double WUnits, double Hunits) {
    const PixelSpan across = t.span(Xunits, WUnits);
    const PixelSpan down = t.span(Yunits, Hunits);
    return {across.first, down.first, across.length(), down.length()};
}

// Adds a layer showing bitmapId, parents it to parentLID, then moves and sizes it in pixels. The
// returned layer id is the caller's to remove.
int32_t RectanglePrimitives::place(const DrawTarget& t, int32_t bitmapId, int32_t parentLID, const PixelRect& rect) {
    Canvas& canvas = t.canvas;
    const int32_t layer = canvas.AddLayer(bitmapId);
    canvas.SetLayerParent(layer, parentLID);
    canvas.MoveLayer(layer, rect.x, rect.y);
    canvas.SetLayerSize(layer, rect.width, rect.height);
    return layer;
}

// Fill blend makes the layer show the colour over its whole rectangle. The pixels of kSolidBitmap
// do not matter.
int32_t RectanglePrimitives::placeSolid(const DrawTarget& t, int32_t parentLID, int32_t color, const PixelRect& rect) {
    const int32_t layer = place(t, kSolidBitmap, parentLID, rect);
    t.canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_FILL);
    t.canvas.SetLayerEffectColor(layer, color);
    return layer;
}

int32_t RectanglePrimitives::DrawFiller(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits,
                                        double Hunits) {
    const DrawTarget t = rectangleTarget();
    return place(t, BID, parentLID, rectOf(t, Xunits, Yunits, WUnits, Hunits));
}

// Tints bitmap BID through a stencil blend with colorOrDefault(color). Unlike place, it sets the
// render mode and colour before the move and size.
int32_t RectanglePrimitives::DrawFiller2(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits,
                                         double Hunits, int32_t color) {
    const DrawTarget t = rectangleTarget();
    const PixelRect rect = rectOf(t, Xunits, Yunits, WUnits, Hunits);
    Canvas& canvas = t.canvas;
    const int32_t layer = canvas.AddLayer(BID);
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, colorOrDefault(color));
    canvas.MoveLayer(layer, rect.x, rect.y);
    canvas.SetLayerSize(layer, rect.width, rect.height);
    return layer;
}

// Same as DrawFiller, except that a rectangle flooring to zero width or height is widened to one
// pixel, so a very thin filler still takes a pixel.
int32_t RectanglePrimitives::DrawFiller3Old(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits,
                                            double Hunits) {
    const DrawTarget t = rectangleTarget();
    PixelRect rect = rectOf(t, Xunits, Yunits, WUnits, Hunits);
    rect.width = std::max(rect.width, 1);
    rect.height = std::max(rect.height, 1);
    return place(t, BID, parentLID, rect);
}

int32_t RectanglePrimitives::DrawColorRect(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                           double WUnits, double Hunits) {
    const DrawTarget t = rectangleTarget();
    return placeSolid(t, parentLID, color, rectOf(t, Xunits, Yunits, WUnits, Hunits));
}

// The right edge is floor(WPix + Xunits·zoom) and the width is that edge minus the floored left
// edge. For example, Xunits 10, zoom 0.5 and WPix 3.7 give left 5, right floor(8.7)=8 and width 3.
int32_t RectanglePrimitives::DrawColorRectWPix(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                               double WPix, double Hunits) {
    const DrawTarget t = rectangleTarget();
    PixelRect rect = rectOf(t, Xunits, Yunits, 0, Hunits);
    rect.width = platform::subChecked(flooredLong(WPix + scaled(Xunits, t.zoom())), rect.x);
    return placeSolid(t, parentLID, color, rect);
}

// The bottom edge is floor(HPix + Yunits·zoom) and the height is that edge minus the floored top.
// The width still comes from the span of WUnits.
int32_t RectanglePrimitives::DrawColorRectHPix(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                               double WUnits, double HPix) {
    const DrawTarget t = rectangleTarget();
    PixelRect rect = rectOf(t, Xunits, Yunits, WUnits, 0);
    rect.height = platform::subChecked(flooredLong(HPix + scaled(Yunits, t.zoom())), rect.y);
    return placeSolid(t, parentLID, color, rect);
}

// Floors position and size each on their own, not as edges, with a minimum of one pixel. For
// example, Xunits 1.5 and WUnits 1.5 at zoom 1 give x 1 and width 1, where rectOf would give width
// 2.
int32_t RectanglePrimitives::DrawColorRect3(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                            double WUnits, double Hunits) {
    const DrawTarget t = rectangleTarget();
    const PixelRect rect{t.pixel(Xunits), t.pixel(Yunits), std::max(t.pixel(WUnits), 1), std::max(t.pixel(Hunits), 1)};
    return placeSolid(t, parentLID, color, rect);
}

// The left and right edges come from the span. The height is one pixel at any zoom, placed at the
// floored top.
int32_t RectanglePrimitives::DrawHLine(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits) {
    const DrawTarget t = rectangleTarget();
    PixelRect rect = rectOf(t, Xunits, Yunits, WUnits, 0);
    rect.height = 1;
    return placeSolid(t, parentLID, color, rect);
}

// The top and bottom edges come from the span. The width is one pixel at any zoom, placed at the
// floored left edge.
int32_t RectanglePrimitives::DrawVLine(int32_t parentLID, int32_t color, double Xunits, double Yunits, double Hunits) {
    const DrawTarget t = rectangleTarget();
    PixelRect rect = rectOf(t, Xunits, Yunits, 0, Hunits);
    rect.width = 1;
    return placeSolid(t, parentLID, color, rect);
}

// For -1 it adds no layer and returns 0. Otherwise it tiles the target set's coloured-measure
// bitmap as a filler, then switches that layer to a stencil tinted with color.
int32_t RectanglePrimitives::DrawColoredMeasure(int32_t parentLID, double Xunits, double Yunits, double WUnits,
                                                double Hunits, int32_t color) {
    const DrawTarget t = rectangleTarget();
    if (color == -1) return 0;
    const int32_t layer = DrawFiller(parentLID, t.set.coloredMeasureBitmap, Xunits, Yunits, WUnits, Hunits);
    t.canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    t.canvas.SetLayerEffectColor(layer, color);
    return layer;
}

} // namespace vl
