#include "velmora/engraving/RectanglePrimitives.h"

#include "platform/lang/Numeric.h"

#include <algorithm>

namespace vl {

RectanglePrimitives::PixelRect RectanglePrimitives::rectOf(double Xunits, double Yunits, double WUnits,
                                                           double Hunits) const {
    const PixelSpan across = t_.span(Xunits, WUnits);
    const PixelSpan down = t_.span(Yunits, Hunits);
    return {across.first, down.first, across.length(), down.length()};
}

int32_t RectanglePrimitives::place(int32_t bitmapId, int32_t parentLID, const PixelRect& rect) {
    Canvas& canvas = t_.canvas;
    const int32_t layer = canvas.AddLayer(bitmapId);
    canvas.SetLayerParent(layer, parentLID);
    canvas.MoveLayer(layer, rect.x, rect.y);
    canvas.SetLayerSize(layer, rect.width, rect.height);
    return layer;
}

int32_t RectanglePrimitives::placeSolid(int32_t parentLID, int32_t color, const PixelRect& rect) {
    const int32_t layer = place(kSolidBitmap, parentLID, rect);
    t_.canvas.SetLayerRenderMode(layer, kModeFilled);
    t_.canvas.SetLayerEffectColor(layer, color);
    return layer;
}

int32_t RectanglePrimitives::DrawFiller(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits,
                                        double Hunits) {
    return place(BID, parentLID, rectOf(Xunits, Yunits, WUnits, Hunits));
}

int32_t RectanglePrimitives::DrawFiller2(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits,
                                         double Hunits, int32_t color) {
    const PixelRect rect = rectOf(Xunits, Yunits, WUnits, Hunits);
    Canvas& canvas = t_.canvas;
    const int32_t layer = canvas.AddLayer(BID);
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, kModeTinted);
    canvas.SetLayerEffectColor(layer, colorOrDefault(color));
    canvas.MoveLayer(layer, rect.x, rect.y);
    canvas.SetLayerSize(layer, rect.width, rect.height);
    return layer;
}

int32_t RectanglePrimitives::DrawFiller3Old(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits,
                                            double Hunits) {
    PixelRect rect = rectOf(Xunits, Yunits, WUnits, Hunits);
    rect.width = std::max(rect.width, 1);
    rect.height = std::max(rect.height, 1);
    return place(BID, parentLID, rect);
}

int32_t RectanglePrimitives::DrawColorRect(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                           double WUnits, double Hunits) {
    return placeSolid(parentLID, color, rectOf(Xunits, Yunits, WUnits, Hunits));
}

int32_t RectanglePrimitives::DrawColorRectWPix(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                               double WPix, double Hunits) {
    PixelRect rect = rectOf(Xunits, Yunits, 0, Hunits);
    rect.width = platform::subChecked(flooredLong(WPix + scaled(Xunits, t_.zoom())), rect.x);
    return placeSolid(parentLID, color, rect);
}

int32_t RectanglePrimitives::DrawColorRectHPix(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                               double WUnits, double HPix) {
    PixelRect rect = rectOf(Xunits, Yunits, WUnits, 0);
    rect.height = platform::subChecked(flooredLong(HPix + scaled(Yunits, t_.zoom())), rect.y);
    return placeSolid(parentLID, color, rect);
}

int32_t RectanglePrimitives::DrawColorRect3(int32_t parentLID, int32_t color, double Xunits, double Yunits,
                                            double WUnits, double Hunits) {
    const PixelRect rect{t_.pixel(Xunits), t_.pixel(Yunits), std::max(t_.pixel(WUnits), 1),
                         std::max(t_.pixel(Hunits), 1)};
    return placeSolid(parentLID, color, rect);
}

int32_t RectanglePrimitives::DrawHLine(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits) {
    PixelRect rect = rectOf(Xunits, Yunits, WUnits, 0);
    rect.height = 1;
    return placeSolid(parentLID, color, rect);
}

int32_t RectanglePrimitives::DrawVLine(int32_t parentLID, int32_t color, double Xunits, double Yunits, double Hunits) {
    PixelRect rect = rectOf(Xunits, Yunits, 0, Hunits);
    rect.width = 1;
    return placeSolid(parentLID, color, rect);
}

int32_t RectanglePrimitives::DrawColoredMeasure(int32_t parentLID, double Xunits, double Yunits, double WUnits,
                                                double Hunits, int32_t color) {
    if (color == -1) return 0;
    const int32_t layer = DrawFiller(parentLID, t_.set.coloredMeasureBitmap, Xunits, Yunits, WUnits, Hunits);
    t_.canvas.SetLayerRenderMode(layer, kModeTinted);
    t_.canvas.SetLayerEffectColor(layer, color);
    return layer;
}

} // namespace vl
