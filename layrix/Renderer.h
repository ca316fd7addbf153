#pragma once
#include "layrix/Bitmap24.h"
#include "layrix/Composer.h"
#include "layrix/LayerTree.h"
#include "layrix/ResourceLists.h"

#include "platform/gfx/DeviceContext.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace layrix {

// Turns the layer tree into pixels for one rectangle of the control's
// coordinates and hands them to a device context.
class Renderer {
public:
    // Printing renders bands of about this many pixels.
    static constexpr std::int32_t kBandPixels = 1'000'000;

    Renderer(const LayerTree& tree, const ResourceLists& resources) : tree_(tree), resources_(resources) {}

    // Renders (left, top)-(right, bottom) into the back buffer and draws it
    // at (left, top) of the device context when one is given; grey if asked,
    // as a picture of one byte a pixel.
    void render(platform::DeviceContext* device, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom, bool grey);

    // Renders (0, 0)-(width, height) and copies it into buffer, row i at
    // i * bytesPerLine, as 16-bit 5-6-5 or 24-bit pixels. False, with nothing
    // copied, when a row would not fit the buffer or the format is unknown.
    bool renderTo(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height, std::int32_t bytesPerLine,
                  std::int32_t bitsPerPixel);

    // Renders (0, 0)-(width, height) into the device in bands of rows.
    void renderInBands(platform::DeviceContext& device, std::int32_t width, std::int32_t height, bool grey);

    std::int32_t layersDrawn() const { return layersDrawn_; }
    std::int32_t layersProcessed() const { return layersProcessed_; }
    void resetLayersDrawn() { layersDrawn_ = 0; }
    void resetLayersProcessed() { layersProcessed_ = 0; }

private:
    struct Target {
        Bitmap24& bitmap;
        Bitmap24* alpha;
    };
    // The pictures an offscreen group has drawn its children into.
    struct GroupPictures {
        Bitmap24* bitmap;
        Bitmap24* alpha;
        std::int32_t width;
        std::int32_t height;
    };
    // One step of a walk: a layer to visit with the origin, clip and
    // visibility its parent hands down, or (with group pictures) an offscreen
    // group at its position, to be composed once its children are drawn.
    struct Step {
        const LayerSlot* slot;
        Target target;
        std::int64_t x;
        std::int64_t y;
        ClipRect clip;
        std::int32_t visibility;
        std::optional<GroupPictures> group;
    };

    bool frameCovered(std::int64_t originX, std::int64_t originY) const;
    bool coversFrame(const LayerRecord& layer, std::int64_t px, std::int64_t py, std::int32_t visibility) const;
    void walk(const LayerSlot& root, Target target, std::int64_t originX, std::int64_t originY, const ClipRect& clip,
              std::int32_t inherited);
    void visit(const Step& step, std::vector<Step>& steps);
    static void pushChildren(const LayerSlot& slot, Target target, std::int64_t originX, std::int64_t originY,
                             const ClipRect& clip, std::int32_t inherited, std::vector<Step>& steps);
    void startGroup(const Step& step, std::int64_t px, std::int64_t py, std::int32_t visibility,
                    std::vector<Step>& steps);
    void finishGroup(const Step& step);
    void compose(const LayerRecord& layer, const LayerSources& sources, std::int64_t px, std::int64_t py,
                 const ClipRect& clip, Target target);

    const LayerTree& tree_;
    const ResourceLists& resources_;
    Bitmap24 backBuffer_;
    std::vector<std::uint8_t> greyBuffer_; // the back buffer in grey, one byte a pixel
    std::int32_t layersDrawn_ = 0;
    std::int32_t layersProcessed_ = 0;
};

} // namespace layrix
