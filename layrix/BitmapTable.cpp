/*
 * Keeps bitmaps in fixed pages of kPageSize raw pointers, indexed by identifier. pages_ never
 * shrinks, so identifier / kPageSize always names its slot, and a freed page is a null entry. Each
 * page counts its live bitmaps, and freeIfEmpty drops a page once all its identifiers are issued
 * and none of them is live.
 */
#include "layrix/BitmapTable.h"

#include <cstdint>
#include <new>

namespace layrix {

BitmapTable::~BitmapTable() {
    for (const auto& page : pages_)
        if (page)
            for (Bitmap24* bitmap : page->entries) delete bitmap;
}

std::int32_t BitmapTable::add(std::unique_ptr<Bitmap24> bitmap) {
    // The limit keeps every identifier representable as a non-negative int32.
    if (count_ >= std::uint32_t(INT32_MAX)) return -1;
    const std::uint32_t pageIndex = count_ / kPageSize;
    // pages_ holds one entry for each page ever started, so reaching its size means this is the
    // first identifier of a new page.
    if (pageIndex == pages_.size()) {
        auto page = std::unique_ptr<Page>(new (std::nothrow) Page);
        if (!page) return -1;
        pages_.push_back(std::move(page));
        // The page before is complete now: it may be all removed already.
        if (pageIndex > 0) freeIfEmpty(pageIndex - 1);
    }
    Page& page = *pages_[pageIndex];
    page.entries[count_ % kPageSize] = bitmap.release();
    ++page.live;
    return std::int32_t(count_++);
}

Bitmap24* BitmapTable::find(std::int32_t bitmapId) const {
    if (bitmapId < 0 || std::uint32_t(bitmapId) >= count_) return nullptr;
    const Page* page = pages_[std::uint32_t(bitmapId) / kPageSize].get();
    return page ? page->entries[std::uint32_t(bitmapId) % kPageSize] : nullptr;
}

void BitmapTable::remove(std::int32_t bitmapId) {
    if (!find(bitmapId)) return;
    const std::uint32_t pageIndex = std::uint32_t(bitmapId) / kPageSize;
    Page& page = *pages_[pageIndex];
    Bitmap24*& entry = page.entries[std::uint32_t(bitmapId) % kPageSize];
    delete entry;
    entry = nullptr;
    --page.live;
    freeIfEmpty(pageIndex);
}

std::uint32_t BitmapTable::pagesHeld() const {
    std::uint32_t held = 0;
    for (const auto& page : pages_) held += page ? 1u : 0u;
    return held;
}

std::int64_t BitmapTable::bytesHeld() const {
    std::int64_t bytes = 0;
    for (const auto& page : pages_)
        if (page)
            for (const Bitmap24* bitmap : page->entries)
                if (bitmap) bytes += bitmap->imageSize();
    return bytes;
}

void BitmapTable::freeIfEmpty(std::uint32_t pageIndex) {
    // This is computed in 64 bits; with count_ at 1024, page 0 is complete, and with 1023 it is
    // still being filled.
    const bool complete = (pageIndex + 1) * std::uint64_t(kPageSize) <= count_;
    if (complete && pages_[pageIndex] && pages_[pageIndex]->live == 0) pages_[pageIndex].reset();
}

} // namespace layrix
