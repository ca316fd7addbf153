#pragma once
#include "layrix/LayrixConstants.h"
#include "layrix/PoolArray.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace layrix {

inline constexpr std::int32_t kNoResource = -1;

struct LayerBlock;

struct LayerPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// One layer. Bitmaps and effects are named by their identifiers, so a layer
// that still names a removed bitmap simply draws none.
struct LayerRecord {
    std::int32_t layerId = 0;
    std::uint8_t tileBitmapHorizontal = 1;
    std::uint8_t tileAlphaHorizontal = 1;
    std::uint8_t tileBitmapVertical = 1;
    std::uint8_t tileAlphaVertical = 1;
    std::uint32_t effectColor = 0;
    std::int32_t priority = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t renderMode = 0;
    std::int32_t blendMode = 0;
    std::int32_t bitmapOffsetX = 0;
    std::int32_t bitmapOffsetY = 0;
    std::int32_t explicitWidth = 0;
    std::int32_t explicitHeight = 0;
    bool explicitSize = false;
    bool clipping = false;
    std::int32_t visibility = LX_VIS_INHERIT;
    bool borderVisible = false;
    std::int32_t borderSize = 0;
    std::int32_t borderMode = 0;
    std::uint32_t borderColor = 255;
    std::uint16_t lockWord = 0;
    std::int32_t bitmapId = kNoResource;
    std::int32_t alphaBitmapId = kNoResource;
    std::int32_t effectId = kNoResource;
    LayerBlock* parentBlock = nullptr;
    std::int32_t parentSlot = 0;

    bool isOffscreenGroup() const { return (renderMode & LX_RENDER_OFFSCREEN_GROUP) != 0; }
};

// Where the mouse was relative to a layer when last computed.
struct HoverState {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool inside = false;
};

struct LayerSlot {
    LayerRecord* record = nullptr;
    // Entry k of both arrays names child k, in drawing order.
    clsPtrArray<LayerBlock> childBlocks;
    clsDWordArray childSlots;
    HoverState hover;
};

// Two layers: LayerID / 2 is the block's index, LayerID & 1 the slot.
struct LayerBlock {
    explicit LayerBlock(std::int32_t blockIndex) : index(blockIndex) {}
    std::int32_t index;
    LayerSlot slots[2];

    std::int32_t layerId(std::int32_t slot) const { return index * 2 + slot; }
};

// The layer tree of one compositor: identifiers, records, child lists in
// priority order, locks and removal. The root, LayerID 0, always exists.
class LayerTree {
public:
    LayerTree();
    ~LayerTree();
    LayerTree(const LayerTree&) = delete;
    LayerTree& operator=(const LayerTree&) = delete;

    // A new layer under the root; the most recently freed LayerID first.
    // -1 when no memory is left for it.
    std::int32_t allocate();

    // The record of a live layer, else null.
    LayerRecord* find(std::int32_t layerId) const;
    LayerSlot* slotOf(std::int32_t layerId) const;
    LayerSlot& rootSlot() const { return blocks_[0]->slots[0]; }

    // Refuses a removed parent, moving the root and closing a cycle.
    bool setParent(std::int32_t layerId, std::int32_t parentId);
    void setPriority(std::int32_t layerId, std::int32_t priority);

    // Refuses the root and locked layers (by themselves or an ancestor).
    bool remove(std::int32_t layerId);
    // Removes every layer below layerId, deepest first, telling beforeEach
    // about each; a locked layer stays with its subtree. Nothing happens when
    // layerId is missing or locked (by itself or an ancestor).
    void removeAllBelow(std::int32_t layerId, const std::function<void(std::int32_t)>& beforeEach);
    bool isLocked(std::int32_t layerId) const;

    std::vector<std::int32_t> children(std::int32_t layerId) const;
    // Position summed over the layer and its ancestors, root included.
    LayerPosition absolutePosition(std::int32_t layerId) const;

    std::int32_t highestId() const { return highest_; }
    std::int32_t liveCount() const { return live_; }

private:
    LayerRecord* makeRecord(LayerBlock& block, std::int32_t slot);
    void freeRecord(LayerSlot& slot);
    void join(LayerBlock& parent, std::int32_t parentSlot, LayerBlock& child, std::int32_t childSlot);
    void leave(LayerBlock& child, std::int32_t childSlot);
    void detach(std::int32_t layerId);
    bool isAncestorOrSelf(std::int32_t candidateId, std::int32_t layerId) const;
    LayerBlock* blockOf(std::int32_t layerId) const;

    clsPtrArray<LayerBlock> blocks_;
    clsDWordArray freeIds_;
    std::int32_t highest_ = 0;
    std::int32_t live_ = 0;
};

} // namespace layrix
