#include "velmora/engraving/StaffLines.h"

#include "layrix/LayrixConstants.h"

#include "platform/lang/Numeric.h"
#include "velmora/engraving/EngravingConstants.h"

#include <algorithm>

namespace vl {

namespace {

constexpr int32_t kFirstLineBelow = 5;
constexpr int32_t kFirstPositionBelow = 10;

// A black layer showing one of the strips under the parent.
int32_t addStripLayer(Canvas& canvas, int32_t strip, int32_t parentLID) {
    const int32_t layer = canvas.AddLayer(strip);
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, kBlack);
    return layer;
}

} // namespace

int32_t StaffLines::DrawBar(int32_t parentLID, double Xunits, double Yunits, double WUnits) {
    const PixelSpan across = t_.span(Xunits, WUnits);
    const int32_t origin = t_.set.stripOriginRow;
    Canvas& canvas = t_.canvas;
    const int32_t layer = addStripLayer(canvas, t_.set.sign(sign::kStaffStrip), parentLID);
    canvas.SetLayerSize(layer, across.length(), platform::subChecked(t_.staffBandEnd, origin));
    canvas.MoveLayer(layer, across.first, t_.pixel(Yunits));
    canvas.SetLayerBitmapOffset(layer, 0, origin);
    return layer;
}

void StaffLines::DrawBarExtension(int32_t parentLID, double Xunits, double Yunits, double WUnits, int32_t startID,
                                  int32_t endID) {
    const PixelSpan across = t_.span(Xunits, WUnits);
    // Lines beyond the strip are left out rather than read as row 0, which
    // would show a wrong run of lines.
    const clsNotenbarFull& rows = t_.set.lineRows;
    const int32_t first = rows.GetMinYPix(std::max(startID, rows.TopLine()));
    const int32_t last = rows.GetMaxYPix(std::min(endID, rows.BottomLine()));
    const int32_t origin = t_.set.stripOriginRow;
    Canvas& canvas = t_.canvas;
    const int32_t layer = addStripLayer(canvas, t_.set.sign(sign::kAllLinesStrip), parentLID);
    // Both end rows are included, so the height is last - first + 1.
    canvas.SetLayerSize(layer, across.length(), platform::addChecked(platform::subChecked(last, first), 1));
    canvas.MoveLayer(layer, across.first, platform::addChecked(t_.pixel(Yunits), platform::subChecked(first, origin)));
    canvas.SetLayerBitmapOffset(layer, 0, first);
}

void StaffLines::DrawBarExtensionSimple(int32_t parentLID, double Xunits, double Yunits, double WUnits,
                                        int32_t noteID) {
    const int32_t lineOfNote = noteID / 2; // towards zero: -3 is on or next to line -1
    if (noteID < 0)
        DrawBarExtension(parentLID, Xunits, Yunits, WUnits, lineOfNote, -1);
    else if (noteID >= kFirstPositionBelow)
        DrawBarExtension(parentLID, Xunits, Yunits, WUnits, kFirstLineBelow, lineOfNote);
}

int32_t StaffLines::DrawMeasureEnd(int32_t parentLID, double Xunits, double Yunits, double Hunits, int32_t color,
                                   bool LeftOfXunits) {
    Canvas& canvas = t_.canvas;
    const int32_t layer = canvas.AddLayer(t_.set.sign(sign::kStaffStrip));
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_FILL);
    canvas.SetLayerEffectColor(layer, color);
    const int32_t width = flooredLong(t_.set.measureLinePix);
    int32_t x = t_.pixel(Xunits);
    canvas.SetLayerSize(layer, width, t_.pixel(Hunits));
    // With LeftOfXunits the layer is shifted left by its own width, so its right edge lands on
    // Xunits.
    if (LeftOfXunits) x = platform::subChecked(x, width);
    canvas.MoveLayer(layer, x, t_.pixel(Yunits));
    return layer;
}

} // namespace vl
