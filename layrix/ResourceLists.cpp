/*
 * Keeps a compositor's bitmaps in a BitmapTable and its effects in a pointer array, and looks them
 * up by identifier in two ways. The quiet lookups give null for any bad identifier and are used
 * while drawing. The checked lookups also show the array's out-of-range message and report whether
 * the position lay inside the list. Effects are held as raw pointers and deleted by the
 * destructor, while bitmaps are handed to the table as unique pointers.
 */
#include "layrix/ResourceLists.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace layrix {

namespace {

template <class T>
T* lookup(const clsPtrArray<T>& list, std::int32_t id) {
    // The range test comes before indexing because operator[] does no checking.
    return id >= 0 && std::uint32_t(id) < list.count() ? list[std::uint32_t(id)] : nullptr;
}

template <class T>
T* lookupChecked(const clsPtrArray<T>& list, std::int32_t id, bool* valid) {
    // A negative identifier reads as a huge position and gets the same message.
    if (valid) *valid = id >= 0 && std::uint32_t(id) < list.count();
    // Out of range, GetAt shows its message and returns a default (null) pointer.
    return list.GetAt(std::uint32_t(id));
}

} // namespace

ResourceLists::~ResourceLists() {
    for (BitmapEffect* e : effects_) delete e;
}

std::int32_t ResourceLists::addBitmap(Bitmap24&& bitmap) {
    auto owned = std::unique_ptr<Bitmap24>(new (std::nothrow) Bitmap24(std::move(bitmap)));
    if (!owned) return -1;
    return bitmaps_.add(std::move(owned));
}

std::int32_t ResourceLists::addEffect(std::int32_t type) {
    // The cap keeps the next index representable as a non-negative identifier.
    if (effects_.count() >= std::uint32_t(INT32_MAX)) return -1;
    // An effect's identifier is its index at the moment it is appended.
    auto id = std::int32_t(effects_.count());
    auto* effect = new (std::nothrow) BitmapEffect(id, type);
    // If the append fails, the effect is deleted here so that it does not leak.
    if (!effect || !effects_.Add(effect)) {
        delete effect;
        return -1;
    }
    return id;
}

void ResourceLists::removeBitmap(std::int32_t bitmapId) { bitmaps_.remove(bitmapId); }

Bitmap24* ResourceLists::bitmap(std::int32_t bitmapId) const { return bitmaps_.find(bitmapId); }

BitmapEffect* ResourceLists::effect(std::int32_t effectId) const { return lookup(effects_, effectId); }

Bitmap24* ResourceLists::bitmapChecked(std::int32_t bitmapId, bool* valid) const {
    // A negative identifier reads as a huge position and gets the same message.
    const bool inRange = bitmapId >= 0 && std::uint32_t(bitmapId) < bitmaps_.count();
    if (valid) *valid = inRange;
    // Same text and caption as the array's GetAt message, so both checked lookups complain alike.
    if (!inRange) platform::msgBox("Invalid position in GetAt(position)", platform::MbOk, "clsPtrArray");
    return bitmaps_.find(bitmapId);
}

BitmapEffect* ResourceLists::effectChecked(std::int32_t effectId, bool* valid) const {
    return lookupChecked(effects_, effectId, valid);
}

LayerExtent ResourceLists::extentOf(const LayerRecord& layer) const {
    // Negative explicit sizes clamp to zero; with no explicit size and no bitmap the extent is 0
    // by 0.
    if (layer.explicitSize) return {std::max(layer.explicitWidth, 0), std::max(layer.explicitHeight, 0)};
    const Bitmap24* b = bitmap(layer.bitmapId);
    return b ? LayerExtent{b->width(), b->height()} : LayerExtent{};
}

} // namespace layrix
