#pragma once
#include "layrix/Bitmap24.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace layrix {

// The bitmaps of one compositor by identifier. Identifiers count from 0 and
// are never handed out twice, so a program that makes and removes bitmaps
// all the time runs through millions of them: the table holds them in
// pages, and a page whose bitmaps are all removed is freed. What a table
// holds is what is alive, however many identifiers went before.
class BitmapTable {
public:
    static constexpr std::uint32_t kPageSize = 1024;

    BitmapTable() = default;
    ~BitmapTable();
    BitmapTable(const BitmapTable&) = delete;
    BitmapTable& operator=(const BitmapTable&) = delete;

    // The number of identifiers handed out.
    std::uint32_t count() const { return count_; }
    // Takes the bitmap and answers its identifier; -1 when no more fit.
    std::int32_t add(std::unique_ptr<Bitmap24> bitmap);
    // Null for an identifier never handed out or a removed bitmap.
    Bitmap24* find(std::int32_t bitmapId) const;
    // Destroys the bitmap; anything else is ignored.
    void remove(std::int32_t bitmapId);
    // Pages held now, for checking that removed bitmaps cost nothing.
    std::uint32_t pagesHeld() const;
    // The pixel bytes of the bitmaps held now.
    std::int64_t bytesHeld() const;

private:
    struct Page {
        std::array<Bitmap24*, kPageSize> entries{};
        std::uint32_t live = 0;
    };

    // Frees a page that is full of removed bitmaps; the page being filled
    // stays, its identifiers still to come.
    void freeIfEmpty(std::uint32_t pageIndex);

    std::vector<std::unique_ptr<Page>> pages_;
    std::uint32_t count_ = 0;
};

} // namespace layrix
