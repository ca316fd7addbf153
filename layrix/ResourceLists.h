#pragma once
#include "layrix/Bitmap24.h"
#include "layrix/BitmapEffect.h"
#include "layrix/BitmapTable.h"
#include "layrix/LayerTree.h"
#include "layrix/PoolArray.h"

#include <cstdint>

namespace layrix {

struct LayerExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The bitmaps and effects of one compositor, named by their index. A removed
// bitmap leaves an empty entry; identifiers are never handed out twice, and
// the entries of removed bitmaps cost no memory once their page is empty.
class ResourceLists {
public:
    ResourceLists() = default;
    ~ResourceLists();
    ResourceLists(const ResourceLists&) = delete;
    ResourceLists& operator=(const ResourceLists&) = delete;

    // Append and answer the new identifier, or -1 when the list cannot grow.
    std::int32_t addBitmap(Bitmap24&& bitmap);
    std::int32_t addEffect(std::int32_t type);
    // Destroys the bitmap and leaves its entry empty; anything else is ignored.
    void removeBitmap(std::int32_t bitmapId);

    // Quiet lookups for drawing: null for none, an empty entry or a bad id.
    Bitmap24* bitmap(std::int32_t bitmapId) const;
    BitmapEffect* effect(std::int32_t effectId) const;

    // Checked lookups for callers: a position outside the list shows the
    // container's message; *valid, when asked for, says whether the
    // position lay inside the list (an emptied entry counts as inside).
    Bitmap24* bitmapChecked(std::int32_t bitmapId, bool* valid = nullptr) const;
    BitmapEffect* effectChecked(std::int32_t effectId, bool* valid = nullptr) const;

    // A layer's size: its explicit size, else its bitmap's, never negative.
    LayerExtent extentOf(const LayerRecord& layer) const;

    const BitmapTable& bitmaps() const { return bitmaps_; }

private:
    BitmapTable bitmaps_;
    clsPtrArray<BitmapEffect> effects_;
};

} // namespace layrix
