/*
 * Draws a grab handle as one 8 × 8 fill layer with a 1-pixel solid border. The handle is placed so
 * that the given page point lands on the corner or edge middle that the mode selects, and it is
 * refreshed at once.
 */
#include "velmora/engraving/GrabBlock.h"

#include "layrix/LayrixConstants.h"

#include "platform/lang/Numeric.h"

namespace vl {

namespace {

struct Offset {
    int32_t dx, dy;
};

// Where the handle's top-left corner lies from the point, by mode 1 to 8.
Offset cornerOffset(int32_t mode) {
    // Example: mode 5 gives (-4, -4). A point at pixel (100, 60) then puts the handle's top-left
    // corner at (96, 56), with the point at its centre.
    static const Offset offsets[] = {{-8, -8}, {-4, -8}, {0, -8}, {-8, -4}, {-4, -4}, {0, -4}, {-8, 0}, {-4, 0}};
    return mode >= 1 && mode <= 8 ? offsets[mode - 1] : Offset{0, 0};
}

} // namespace

int32_t GrabBlock::DrawGrabBlock(int32_t parentLID, double Xunits, double Yunits, int32_t mode) {
    const Offset offset = cornerOffset(mode);
    Canvas& canvas = t_.canvas;
    const int32_t layer = canvas.AddLayer(0);
    canvas.MoveLayer(layer, platform::addChecked(t_.pixel(Xunits), offset.dx),
                     platform::addChecked(t_.pixel(Yunits), offset.dy));
    canvas.SetLayerSize(layer, kSide, kSide);
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_FILL);
    canvas.SetLayerEffectColor(layer, kFillColor);
    canvas.SetLayerBorder(layer, true, 1, layrix::LX_BORDER_SOLID, kEdgeColor);
    canvas.RefreshLayer(layer);
    return layer;
}

} // namespace vl
