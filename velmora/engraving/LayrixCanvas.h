/*
 * Declares the only Canvas implementation over a layrix::ILayrix control. Each Canvas method is
 * overridden one for one. controlObject exposes the same control to services that work on it
 * directly, such as the resize service.
 */
#pragma once
#include "velmora/engraving/Canvas.h"

#include "layrix/ILayrix.h"
#include "platform/com/ComPtr.h"

namespace vl {

// The canvas of a real compositor control, reached through its C++
// interface. Holds a reference to the control for its own life.
class LayrixCanvas final : public Canvas {
public:
    // control must not be null, because every method uses it without a check.
    explicit LayrixCanvas(layrix::ILayrix* control);

    // Gives the typed control to code that needs more than Canvas offers. The pointer stays owned
    // by this canvas.
    layrix::ILayrix* control() const { return control_.get(); }

    // The bitmap methods return or take the control's bitmap identifiers. GlyphSet stores these
    // and later removes them.
    int32_t CreateBitmap(int32_t width, int32_t height) override;
    int32_t AddBitmap(com::IUnknown* picture) override;
    int32_t AddBitmapText(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                          bool italic, bool underline) override;
    int32_t GetBitmapTextWidth(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                               bool italic, bool underline) override;
    int32_t GetBitmapTextHeight(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                                bool italic, bool underline) override;
    int32_t AddBitmapTextPart(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                              bool italic, bool underline, int32_t left, int32_t top, int32_t width,
                              int32_t height) override;
    void RemoveBitmap(int32_t bitmapId) override;
    int32_t GetBitmapWidth(int32_t bitmapId) override;
    int32_t GetBitmapHeight(int32_t bitmapId) override;
    void SetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t color) override;
    int32_t GetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y) override;

    // Layer and layer-group identifiers from these methods are also the parents that
    // SetLayerParent takes.
    int32_t AddLayer(int32_t bitmapId) override;
    int32_t AddLayerGroup() override;
    void RemoveLayer(int32_t layerId) override;
    void RemoveAllSubLayers(int32_t layerId) override;
    void SetLayerParent(int32_t layerId, int32_t parentLayerId) override;
    void MoveLayer(int32_t layerId, int32_t x, int32_t y) override;
    void SetLayerSize(int32_t layerId, int32_t width, int32_t height) override;
    void SetLayerBitmapOffset(int32_t layerId, int32_t xOffset, int32_t yOffset) override;
    void SetLayerRenderMode(int32_t layerId, int32_t mode) override;
    void SetLayerEffectColor(int32_t layerId, int32_t color) override;
    void SetLayerBorder(int32_t layerId, bool visible, int32_t size, int32_t mode, int32_t color) override;
    void RefreshLayer(int32_t layerId) override;
    bool MouseIsOnLayer(int32_t layerId) override;

    // KnacksResizeService queries IDispatch from the returned object, and raises object-not-set
    // when it has none.
    com::IUnknown* controlObject() override;

private:
    // The owning pointer. It is released when the canvas is destroyed, so no pointer taken from
    // control() or controlObject() may outlive the canvas.
    com::ComPtr<layrix::ILayrix> control_;
};

} // namespace vl
