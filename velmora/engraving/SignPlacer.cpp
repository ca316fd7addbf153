/*
 * Places glyphs of the sign set on the canvas as tinted layers, each attached to a given parent
 * layer. DrawSign and DrawSignVTiled both check the sign number and look up its bitmap, then share
 * place for creating, parenting, blending, tinting and positioning the layer. The tiled form then
 * resizes that layer.
 */
#include "velmora/engraving/SignPlacer.h"

#include "layrix/LayrixConstants.h"

#include "velmora/services/ModuleProcedures.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"

namespace vl {

namespace {

void requireSignNr(int32_t signNr) {
    // Raises before any table is indexed with the sign number.
    if (!sign::isSignNr(signNr)) platform::raiseError(platform::ErrSubscriptOutOfRange);
}

} // namespace

int32_t signWidthUnits(const GlyphSet& set, int32_t SignNr) {
    requireSignNr(SignNr);
    return set.signWUnits[size_t(SignNr)];
}

int32_t SignPlacer::place(int32_t bitmapId, int32_t parentLID, double Xunits, double Yunits, int32_t color) {
    Canvas& canvas = t_.canvas;
    // place parents the layer, sets stencil blending and the tint, then moves it to the pixel
    // position of its top-left corner in page units.
    const int32_t layer = canvas.AddLayer(bitmapId);
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, colorOrDefault(color));
    canvas.MoveLayer(layer, t_.pixel(Xunits), t_.pixel(Yunits));
    return layer;
}

int32_t SignPlacer::DrawSign(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, int32_t color) {
    requireSignNr(SignNr);
    const int32_t bitmapId = t_.set.sign(SignNr);
    // Here a missing sign is reported in a message box and kNoLayer is returned. DrawSignVTiled
    // reports through ShowError with error 4 instead and returns nothing.
    if (bitmapId == kNoBitmap) {
        // No layer is asked for a bitmap the canvas does not hold: whatever
        // identifier came back would be one the caller cannot use.
        platform::msgBox(kMissingSign, platform::MbOk);
        return kNoLayer;
    }
    return place(bitmapId, parentLID, Xunits, Yunits, color);
}

void SignPlacer::DrawSignVTiled(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, double Hunits,
                                int32_t color) {
    requireSignNr(SignNr);
    const int32_t bitmapId = t_.set.sign(SignNr);
    if (bitmapId == kNoBitmap) {
        ShowError(kMissingSign, kMissingSignError);
        return;
    }
    const int32_t layer = place(bitmapId, parentLID, Xunits, Yunits, color);
    // The width stays the bitmap's own width. Only the height follows Hunits, converted to pixels.
    t_.canvas.SetLayerSize(layer, t_.canvas.GetBitmapWidth(bitmapId), t_.pixel(Hunits));
}

} // namespace vl
