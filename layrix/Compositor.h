#pragma once
#include "layrix/Bitmap24.h"
#include "layrix/LayerTree.h"
#include "layrix/Renderer.h"
#include "layrix/ResourceLists.h"

#include "platform/com/Variant.h"
#include "platform/gfx/DeviceContext.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace layrix {

struct LayerRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The compositor without a window: bitmaps, effects and a tree of layers
// named by integer identifiers, composed into device contexts and buffers.
// No call fails: identifiers it does not hold are ignored, and getters then
// answer 0. A bitmap or effect identifier outside its list shows the list's
// message first. Colours are 0x00BBGGRR.
class Compositor {
public:
    // logTag names this compositor in debug records.
    explicit Compositor(std::string logTag = "Layrix");
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // While not 0, painting and printing output nothing.
    std::int32_t RenderMode() const { return renderMode_; }
    void SetRenderMode(std::int32_t mode) { renderMode_ = mode; }

    // Bitmaps. Identifiers count from 0 and are never handed out again.
    std::int32_t AddBitmap(Bitmap24 bitmap);
    std::int32_t CreateBitmap(std::int32_t width, std::int32_t height);
    void RemoveBitmap(std::int32_t bitmapId);
    void SetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y, std::uint32_t color);
    std::uint32_t GetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y);
    std::int32_t GetBitmapWidth(std::int32_t bitmapId);
    std::int32_t GetBitmapHeight(std::int32_t bitmapId);
    void SetBitmapSizeWithLoss(std::int32_t bitmapId, std::int32_t width, std::int32_t height);

    // Effects.
    std::int32_t CreateBitmapEffect(std::int32_t effectType);
    bool SetBitmapEffectParameter(std::int32_t effectId, std::int32_t parameter, std::int32_t value);
    // As callers by dispatch pass them: only a byte, a 16-bit or a 32-bit
    // integer counts as a parameter number or a value; anything else answers
    // false and changes nothing.
    bool SetBitmapEffectParameter(std::int32_t effectId, const com::VARIANT& parameter, const com::VARIANT& value);

    // Layers: new ones are children of the root. -1 only when memory is out.
    std::int32_t AddLayer(std::int32_t bitmapId);
    std::int32_t AddLayerBitmapAndAlpha(std::int32_t bitmapId, std::int32_t alphaBitmapId);
    std::int32_t AddLayerGroup();
    void RemoveLayer(std::int32_t layerId);
    void RemoveAllSubLayers(std::int32_t layerId);
    void ClearLayers();
    bool LockLayer(std::int32_t layerId, std::u16string_view password);
    bool UnlockLayer(std::int32_t layerId, std::u16string_view password);

    void MoveLayer(std::int32_t layerId, std::int32_t x, std::int32_t y);
    void MoveLayerDelta(std::int32_t layerId, std::int32_t dx, std::int32_t dy);
    void SetViewportOrigin(std::int32_t x, std::int32_t y);
    void SetLayerParent(std::int32_t layerId, std::int32_t parentLayerId);
    void SetLayerPriorityWithinParent(std::int32_t layerId, std::int32_t priority);
    void SetLayerSize(std::int32_t layerId, std::int32_t width, std::int32_t height);
    void SetLayerBitmap(std::int32_t layerId, std::int32_t bitmapId);
    void SetLayerBitmapAlpha(std::int32_t layerId, std::int32_t bitmapId);
    void SetLayerBitmapOffset(std::int32_t layerId, std::int32_t xOffset, std::int32_t yOffset);
    void SetLayerBitmapEffect(std::int32_t layerId, std::int32_t effectId);
    void SetLayerRenderMode(std::int32_t layerId, std::int32_t mode);
    void SetLayerEffectColor(std::int32_t layerId, std::uint32_t color);
    void SetLayerBorder(std::int32_t layerId, bool visible, std::int32_t size, std::int32_t mode, std::uint32_t color);
    void SetLayerClipping(std::int32_t layerId, bool useClipping);
    void SetLayerTiling(std::int32_t layerId, bool bitmapHorizontal, bool bitmapVertical, bool alphaHorizontal,
                        bool alphaVertical);
    void SetLayerVisibility(std::int32_t layerId, std::int32_t visibility);

    std::int32_t GetLayerXpos(std::int32_t layerId) const;
    std::int32_t GetLayerYpos(std::int32_t layerId) const;
    std::int32_t GetLayerXposWithinControl(std::int32_t layerId) const;
    std::int32_t GetLayerYposWithinControl(std::int32_t layerId) const;
    std::int32_t GetLayerWidth(std::int32_t layerId) const;
    std::int32_t GetLayerHeight(std::int32_t layerId) const;
    std::int32_t GetLayerPriorityWithinParent(std::int32_t layerId) const;
    std::int32_t GetLayerVisibility(std::int32_t layerId) const;
    std::int32_t GetLayerRenderMode(std::int32_t layerId) const;
    // The layer's own rectangle in control coordinates (not its children's).
    LayerRect GetLayerRectWithinControl(std::int32_t layerId) const;
    bool HasLayer(std::int32_t layerId) const { return tree_.find(layerId) != nullptr; }

    // Output.
    void Paint(platform::DeviceContext& device, std::int32_t left, std::int32_t top, std::int32_t right,
               std::int32_t bottom);
    bool RenderTo(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height, std::int32_t bytesPerLine,
                  std::int32_t bitsPerPixel);
    void RenderToHDC(platform::DeviceContext& device, std::int32_t width, std::int32_t height, bool blackAndWhite);

    // Statistics.
    std::int32_t StatisticsGetLayersDrawn() const { return renderer_.layersDrawn(); }
    std::int32_t StatisticsGetLayersProcessed() const { return renderer_.layersProcessed(); }
    void StatisticsResetLayersDrawn() { renderer_.resetLayersDrawn(); }
    void StatisticsResetLayersProcessed() { renderer_.resetLayersProcessed(); }
    std::int32_t StatisticsGetLayerCount() const { return tree_.liveCount(); }
    std::int64_t bitmapBytesHeld() const { return resources_.bitmaps().bytesHeld(); }

    // For the window layer: mouse states live with the layers.
    LayerTree& tree() { return tree_; }
    const ResourceLists& resources() const { return resources_; }

private:
    std::int32_t newLayer();
    LayerRecord* layer(std::int32_t layerId) const { return tree_.find(layerId); }
    // A getter's answer: read from the layer, or 0 for an unknown LayerID.
    template <class Read>
    std::int32_t readLayer(std::int32_t layerId, Read read) const {
        const LayerRecord* r = layer(layerId);
        return r ? read(*r) : 0;
    }
    // A bitmap identifier a layer may name; shows the list's message when it
    // lies outside the list.
    bool acceptBitmapId(std::int32_t bitmapId) const;

    std::string logTag_;
    std::int32_t renderMode_ = 0;
    ResourceLists resources_;
    LayerTree tree_;
    Renderer renderer_{tree_, resources_};
};

} // namespace layrix
