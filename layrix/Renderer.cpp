#include "layrix/Renderer.h"

#include <algorithm>
#include <cstring>

namespace layrix {

namespace {

// The counters are statistics; they stop at the top rather than overflow.
void count(std::int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
}

bool offTarget(std::int64_t px, std::int64_t py, const LayerExtent& extent, const Bitmap24& target) {
    return !(px + extent.width > 0 && py + extent.height > 0 && px < target.width() && py < target.height());
}

void copyRow16(std::uint8_t* out, const std::uint8_t* in, std::int32_t width) {
    for (std::int32_t j = 0; j < width; ++j, in += 3, out += 2) {
        std::uint32_t value = ((in[2] & 0xF8u) << 8) + ((in[1] & 0xFCu) << 3) + (in[0] >> 3);
        out[0] = std::uint8_t(value);
        out[1] = std::uint8_t(value >> 8);
    }
}

} // namespace

void Renderer::render(platform::DeviceContext* device, std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, bool grey) {
    std::int64_t width = std::max<std::int64_t>(std::int64_t(right) - left, 0);
    std::int64_t height = std::max<std::int64_t>(std::int64_t(bottom) - top, 0);
    if (width > INT32_MAX || height > INT32_MAX ||
        !backBuffer_.resizeKeepingBytes(std::int32_t(width), std::int32_t(height)))
        return;
    // Clearing a frame that an opaque layer paints over whole is wasted work.
    if (!frameCovered(-std::int64_t(left), -std::int64_t(top))) backBuffer_.clear();
    walk(tree_.rootSlot(), {backBuffer_, nullptr}, -std::int64_t(left), -std::int64_t(top), {0, 0, width, height},
         LX_VIS_SHOW);
    if (!device || backBuffer_.isEmpty()) {
        if (grey) backBuffer_.toGrey();
        return;
    }
    if (grey) {
        // A third of the bytes, and a picture that is grey by its format, so
        // that it reaches paper as it is.
        const std::size_t greyStride = (std::size_t(backBuffer_.width()) + 3) & ~std::size_t{3};
        backBuffer_.toGreyBytes(greyBuffer_, greyStride);
        device->drawImageGrey8(left, top, backBuffer_.width(), backBuffer_.height(), int(greyStride),
                               greyBuffer_.data());
    } else {
        device->drawImage24(left, top, backBuffer_.width(), backBuffer_.height(), backBuffer_.stride(),
                            backBuffer_.data());
    }
}

bool Renderer::coversFrame(const LayerRecord& layer, std::int64_t px, std::int64_t py, std::int32_t visibility) const {
    if (visibility != LX_VIS_SHOW || layer.isOffscreenGroup()) return false;
    const LayerExtent extent = resources_.extentOf(layer);
    if (offTarget(px, py, extent, backBuffer_)) return false;
    const LayerSources sources{resources_.bitmap(layer.bitmapId), resources_.bitmap(layer.alphaBitmapId), extent.width,
                               extent.height};
    return coversTarget(layer, sources, px, py, backBuffer_);
}

// Whether the root or one of its children, drawn as the walk will draw it,
// paints every pixel of the frame by itself. Deeper layers are not looked
// at: the background of a scene sits at the top of its tree.
bool Renderer::frameCovered(std::int64_t originX, std::int64_t originY) const {
    const LayerSlot& root = tree_.rootSlot();
    const LayerRecord& layer = *root.record;
    const std::int64_t px = originX + layer.x;
    const std::int64_t py = originY + layer.y;
    const std::int32_t visibility = layer.visibility == LX_VIS_INHERIT ? LX_VIS_SHOW : layer.visibility;
    if (coversFrame(layer, px, py, visibility)) return true;
    if (layer.isOffscreenGroup() || visibility == LX_VIS_HIDEALL) return false;
    if (layer.clipping) {
        // Its children are cut to it: only a root spanning the frame lets one cover it.
        const LayerExtent extent = resources_.extentOf(layer);
        if (px > 0 || py > 0 || px + extent.width < backBuffer_.width() || py + extent.height < backBuffer_.height())
            return false;
    }
    for (std::uint32_t k = 0; k < root.childBlocks.count(); ++k) {
        const LayerRecord& child = *root.childBlocks[k]->slots[root.childSlots[k]].record;
        const std::int32_t childVisibility = child.visibility == LX_VIS_INHERIT ? visibility : child.visibility;
        if (coversFrame(child, px + child.x, py + child.y, childVisibility)) return true;
    }
    return false;
}

// The tree is walked with a list of steps instead of recursion, so that a
// tree of any depth draws: a step visits a layer, or composes an offscreen
// group once its children have been drawn into its pictures. Children go on
// the list last to first, so that they are taken first to last, each with
// its whole subtree before the next, as a recursive walk would take them.
void Renderer::walk(const LayerSlot& root, Target target, std::int64_t originX, std::int64_t originY,
                    const ClipRect& clip, std::int32_t inherited) {
    std::vector<Step> steps;
    steps.push_back({&root, target, originX, originY, clip, inherited, std::nullopt});
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        if (step.group)
            finishGroup(step);
        else
            visit(step, steps);
    }
}

void Renderer::visit(const Step& step, std::vector<Step>& steps) {
    count(layersProcessed_);
    const LayerRecord& layer = *step.slot->record;
    const std::int64_t px = step.x + layer.x;
    const std::int64_t py = step.y + layer.y;
    const LayerExtent extent = resources_.extentOf(layer);
    const bool off = offTarget(px, py, extent, step.target.bitmap);
    const std::int32_t visibility = layer.visibility == LX_VIS_INHERIT ? step.visibility : layer.visibility;

    if (layer.isOffscreenGroup()) {
        if (!off) startGroup(step, px, py, visibility, steps);
        return;
    }
    if (visibility == LX_VIS_SHOW && !off) {
        compose(
            layer,
            {resources_.bitmap(layer.bitmapId), resources_.bitmap(layer.alphaBitmapId), extent.width, extent.height},
            px, py, step.clip, step.target);
    }
    ClipRect childClip = step.clip;
    if (layer.clipping) {
        childClip = {std::max(step.clip.left, px), std::max(step.clip.top, py),
                     std::min(step.clip.right, px + extent.width), std::min(step.clip.bottom, py + extent.height)};
    }
    if (visibility == LX_VIS_HIDEALL || (off && layer.clipping)) return;
    pushChildren(*step.slot, step.target, px, py, childClip, visibility, steps);
}

void Renderer::pushChildren(const LayerSlot& slot, Target target, std::int64_t originX, std::int64_t originY,
                            const ClipRect& clip, std::int32_t inherited, std::vector<Step>& steps) {
    for (std::uint32_t k = slot.childBlocks.count(); k-- > 0;) {
        const LayerSlot& child = slot.childBlocks[k]->slots[slot.childSlots[k]];
        steps.push_back({&child, target, originX, originY, clip, inherited, std::nullopt});
    }
}

// An offscreen group draws its children into its own pictures, applies its
// effect to them and composes the result like any layer. Its own visibility
// reaches only the children that inherit it.
void Renderer::startGroup(const Step& step, std::int64_t px, std::int64_t py, std::int32_t visibility,
                          std::vector<Step>& steps) {
    const LayerRecord& layer = *step.slot->record;
    const LayerExtent extent = resources_.extentOf(layer);
    Bitmap24* bitmap = resources_.bitmap(layer.bitmapId);
    Bitmap24* alpha = resources_.bitmap(layer.alphaBitmapId);
    for (Bitmap24* picture : {bitmap, alpha}) {
        if (!picture) continue;
        if (!picture->resizeKeepingBytes(extent.width, extent.height)) return;
        picture->clear();
    }
    steps.push_back({step.slot, step.target, px, py, step.clip, visibility,
                     GroupPictures{bitmap, alpha, extent.width, extent.height}});
    // Without a picture of its own the children have nothing to be drawn into.
    if (bitmap && alpha != bitmap)
        pushChildren(*step.slot, {*bitmap, alpha}, 0, 0, {0, 0, extent.width, extent.height}, visibility, steps);
}

void Renderer::finishGroup(const Step& step) {
    const LayerRecord& layer = *step.slot->record;
    const GroupPictures& group = *step.group;
    if (group.bitmap && group.alpha != group.bitmap) {
        if (const BitmapEffect* effect = resources_.effect(layer.effectId)) effect->apply(group.bitmap, group.alpha);
    }
    compose(layer, {group.bitmap, group.alpha, group.width, group.height}, step.x, step.y, step.clip, step.target);
}

void Renderer::compose(const LayerRecord& layer, const LayerSources& sources, std::int64_t px, std::int64_t py,
                       const ClipRect& clip, Target target) {
    // A layer may show the very picture it is drawn into; draw from a copy.
    if (sources.bitmap == &target.bitmap || sources.alpha == &target.bitmap ||
        (target.alpha && (sources.bitmap == target.alpha || sources.alpha == target.alpha))) {
        Bitmap24 bitmapCopy = sources.bitmap ? *sources.bitmap : Bitmap24();
        Bitmap24 alphaCopy = sources.alpha ? *sources.alpha : Bitmap24();
        composeLayer(layer,
                     {sources.bitmap ? &bitmapCopy : nullptr, sources.alpha ? &alphaCopy : nullptr, sources.width,
                      sources.height},
                     px, py, clip, target.bitmap, target.alpha);
    } else {
        composeLayer(layer, sources, px, py, clip, target.bitmap, target.alpha);
    }
    count(layersDrawn_);
}

// The buffer is measured before anything is drawn: a frame that could not be
// copied out is not drawn at all.
bool Renderer::renderTo(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height,
                        std::int32_t bytesPerLine, std::int32_t bitsPerPixel) {
    if (bitsPerPixel != 16 && bitsPerPixel != 24) return false;
    if (width <= 0 || height <= 0) {
        render(nullptr, 0, 0, width, height, false);
        return true;
    }
    const std::int64_t rowBytes = std::int64_t(width) * (bitsPerPixel / 8);
    const std::int64_t needed = std::int64_t(height - 1) * bytesPerLine + rowBytes;
    if (bytesPerLine < 0 || needed > std::int64_t(buffer.size())) return false;
    render(nullptr, 0, 0, width, height, false);
    if (backBuffer_.width() != width || backBuffer_.height() != height) return false;
    for (std::int32_t i = 0; i < height; ++i) {
        std::uint8_t* out = buffer.data() + std::size_t(i) * std::size_t(bytesPerLine);
        if (bitsPerPixel == 24)
            std::memcpy(out, backBuffer_.row(i), std::size_t(rowBytes));
        else
            copyRow16(out, backBuffer_.row(i), width);
    }
    return true;
}

void Renderer::renderInBands(platform::DeviceContext& device, std::int32_t width, std::int32_t height, bool grey) {
    if (width <= 0 || height <= 0) return;
    // At least one row per band, however wide the page, so the loop ends.
    const std::int32_t band = std::max(kBandPixels / width, 1);
    for (std::int32_t top = 0; top<height; top = top> height - band ? height : top + band) {
        render(&device, 0, top, width, std::int32_t(std::min<std::int64_t>(std::int64_t(top) + band, height)), grey);
    }
}

} // namespace layrix
