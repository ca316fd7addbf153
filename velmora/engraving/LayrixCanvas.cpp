/*
 * Implements Canvas by forwarding every call, with its arguments unchanged, to the compositor
 * control it holds. No method checks the results, so values such as a negative bitmap identifier
 * reach the callers exactly as the control gives them.
 */
#include "velmora/engraving/LayrixCanvas.h"

namespace vl {

LayrixCanvas::LayrixCanvas(layrix::ILayrix* control) : control_(control) {}

int32_t LayrixCanvas::CreateBitmap(int32_t width, int32_t height) { return control_->CreateBitmap(width, height); }

// The picture is the object that PictureSource loaded. GlyphPicturePass::add raises an
// invalid-picture error when the result here is negative.
int32_t LayrixCanvas::AddBitmap(com::IUnknown* picture) { return control_->AddBitmap(picture); }

// Makes a bitmap of the text in the given font. GlyphPicturePass uses it for written glyphs such
// as the tuplet "3".
int32_t LayrixCanvas::AddBitmapText(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                                    bool italic, bool underline) {
    return control_->AddBitmapText(text, fontFace, fontSize, bold, italic, underline);
}

int32_t LayrixCanvas::GetBitmapTextWidth(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                         bool bold, bool italic, bool underline) {
    return control_->GetBitmapTextWidth(text, fontFace, fontSize, bold, italic, underline);
}

int32_t LayrixCanvas::GetBitmapTextHeight(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                          bool bold, bool italic, bool underline) {
    return control_->GetBitmapTextHeight(text, fontFace, fontSize, bold, italic, underline);
}

int32_t LayrixCanvas::AddBitmapTextPart(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                        bool bold, bool italic, bool underline, int32_t left, int32_t top,
                                        int32_t width, int32_t height) {
    return control_->AddBitmapTextPart(text, fontFace, fontSize, bold, italic, underline, left, top, width, height);
}

// GlyphSet::removeBitmaps hands back each made bitmap of a set through this method.
void LayrixCanvas::RemoveBitmap(int32_t bitmapId) { control_->RemoveBitmap(bitmapId); }

int32_t LayrixCanvas::GetBitmapWidth(int32_t bitmapId) { return control_->GetBitmapWidth(bitmapId); }

int32_t LayrixCanvas::GetBitmapHeight(int32_t bitmapId) { return control_->GetBitmapHeight(bitmapId); }

void LayrixCanvas::SetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t color) {
    control_->SetPixelBitmap(bitmapId, x, y, color);
}

int32_t LayrixCanvas::GetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y) {
    return control_->GetPixelBitmap(bitmapId, x, y);
}

// The argument is a bitmap identifier: GrabBlock passes 0, and FadeRectangle passes one of the
// set's opacity bitmaps.
int32_t LayrixCanvas::AddLayer(int32_t bitmapId) { return control_->AddLayer(bitmapId); }

int32_t LayrixCanvas::AddLayerGroup() { return control_->AddLayerGroup(); }

void LayrixCanvas::RemoveLayer(int32_t layerId) { control_->RemoveLayer(layerId); }

void LayrixCanvas::RemoveAllSubLayers(int32_t layerId) { control_->RemoveAllSubLayers(layerId); }

// KeySignatureChange nests its new layer group under the given parent this way, and the glyph
// drawers attach their layers to it the same way.
void LayrixCanvas::SetLayerParent(int32_t layerId, int32_t parentLayerId) {
    control_->SetLayerParent(layerId, parentLayerId);
}

void LayrixCanvas::MoveLayer(int32_t layerId, int32_t x, int32_t y) { control_->MoveLayer(layerId, x, y); }

void LayrixCanvas::SetLayerSize(int32_t layerId, int32_t width, int32_t height) {
    control_->SetLayerSize(layerId, width, height);
}

void LayrixCanvas::SetLayerBitmapOffset(int32_t layerId, int32_t xOffset, int32_t yOffset) {
    control_->SetLayerBitmapOffset(layerId, xOffset, yOffset);
}

// Modes are layrix constants, such as LX_BLEND_STENCIL for the fade pixels and LX_BLEND_FILL for
// grab handles.
void LayrixCanvas::SetLayerRenderMode(int32_t layerId, int32_t mode) { control_->SetLayerRenderMode(layerId, mode); }

void LayrixCanvas::SetLayerEffectColor(int32_t layerId, int32_t color) {
    control_->SetLayerEffectColor(layerId, color);
}

// The size, mode and colour are passed straight to the control. GrabBlock uses this method for its
// 1-pixel solid white edge.
void LayrixCanvas::SetLayerBorder(int32_t layerId, bool visible, int32_t size, int32_t mode, int32_t color) {
    control_->SetLayerBorder(layerId, visible, size, mode, color);
}

void LayrixCanvas::RefreshLayer(int32_t layerId) { control_->RefreshLayer(layerId); }

bool LayrixCanvas::MouseIsOnLayer(int32_t layerId) { return control_->MouseIsOnLayer(layerId); }

// Returns the held control as IUnknown. It is used only as long as this canvas, which owns the
// reference, is alive.
com::IUnknown* LayrixCanvas::controlObject() { return control_.get(); }

} // namespace vl
