#include "layrix/ResourceLists.h"

#include <algorithm>
#include <new>
#include <utility>

namespace layrix {

namespace {

template <class T>
T* lookup(const clsPtrArray<T>& list, std::int32_t id) {
    return id >= 0 && std::uint32_t(id) < list.count() ? list[std::uint32_t(id)] : nullptr;
}

template <class T>
T* lookupChecked(const clsPtrArray<T>& list, std::int32_t id, bool& valid) {
    // A negative identifier reads as a huge position and gets the same message.
    valid = id >= 0 && std::uint32_t(id) < list.count();
    return list.GetAt(std::uint32_t(id));
}

} // namespace

ResourceLists::~ResourceLists() {
    for (Bitmap24* b : bitmaps_) delete b;
    for (BitmapEffect* e : effects_) delete e;
}

std::int32_t ResourceLists::addBitmap(Bitmap24&& bitmap) {
    if (bitmaps_.count() >= std::uint32_t(INT32_MAX)) return -1;
    auto* owned = new (std::nothrow) Bitmap24(std::move(bitmap));
    if (!owned || !bitmaps_.Add(owned)) {
        delete owned;
        return -1;
    }
    return std::int32_t(bitmaps_.count() - 1);
}

std::int32_t ResourceLists::addEffect(std::int32_t type) {
    if (effects_.count() >= std::uint32_t(INT32_MAX)) return -1;
    auto id = std::int32_t(effects_.count());
    auto* effect = new (std::nothrow) BitmapEffect(id, type);
    if (!effect || !effects_.Add(effect)) {
        delete effect;
        return -1;
    }
    return id;
}

void ResourceLists::removeBitmap(std::int32_t bitmapId) {
    Bitmap24* bitmap = lookup(bitmaps_, bitmapId);
    if (!bitmap) return;
    delete bitmap;
    bitmaps_.SetAt(std::uint32_t(bitmapId), nullptr);
}

Bitmap24* ResourceLists::bitmap(std::int32_t bitmapId) const { return lookup(bitmaps_, bitmapId); }

BitmapEffect* ResourceLists::effect(std::int32_t effectId) const { return lookup(effects_, effectId); }

Bitmap24* ResourceLists::bitmapChecked(std::int32_t bitmapId, bool& valid) const {
    return lookupChecked(bitmaps_, bitmapId, valid);
}

BitmapEffect* ResourceLists::effectChecked(std::int32_t effectId, bool& valid) const {
    return lookupChecked(effects_, effectId, valid);
}

LayerExtent ResourceLists::extentOf(const LayerRecord& layer) const {
    if (layer.explicitSize) return {std::max(layer.explicitWidth, 0), std::max(layer.explicitHeight, 0)};
    const Bitmap24* b = bitmap(layer.bitmapId);
    return b ? LayerExtent{b->width(), b->height()} : LayerExtent{};
}

} // namespace layrix
