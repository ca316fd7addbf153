/*
 * Shows one tooltip. It swaps the shared text bitmap for one rendered from txt, adds a bordered
 * background layer under the parent sized to the text, and puts the text inside it as a stencilled
 * child layer.
 */
#include "velmora/engraving/Tooltip.h"

#include "layrix/LayrixConstants.h"

#include "platform/lang/Numeric.h"

namespace vl {

void Tooltip::DrawTooltip(int32_t parentLID, int32_t x, int32_t y, const std::string& txt) {
    Canvas& canvas = t_.canvas;
    // The reference writes back to the caller's field, so the old bitmap is removed before the new
    // one is made.
    if (textBitmap_ != kNoBitmap) {
        canvas.RemoveBitmap(textBitmap_);
        textBitmap_ = kNoBitmap;
    }
    textBitmap_ = canvas.AddBitmapText(txt, "Arial", 10, false, false, false);

    const int32_t box = canvas.AddLayer(t_.set.tooltipBackgroundBitmap);
    const int32_t width = canvas.GetBitmapWidth(textBitmap_);
    const int32_t height = canvas.GetBitmapHeight(textBitmap_);
    canvas.MoveLayer(box, platform::addChecked(x, 10), platform::addChecked(y, 10));
    // The box is the text plus 4 × 2 pixels; with the text at (2, 1) that leaves 2 pixels at each
    // side and 1 above and below.
    canvas.SetLayerSize(box, platform::addChecked(width, 4), platform::addChecked(height, 2));
    canvas.SetLayerParent(box, parentLID);
    canvas.SetLayerBorder(box, true, 1, layrix::LX_BORDER_SOLID, 0);

    const int32_t text = canvas.AddLayer(textBitmap_);
    canvas.MoveLayer(text, 2, 1);
    canvas.SetLayerParent(text, box);
    canvas.SetLayerRenderMode(text, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(text, 0);
    canvas.RefreshLayer(box);
}

} // namespace vl
