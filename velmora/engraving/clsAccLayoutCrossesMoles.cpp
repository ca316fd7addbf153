/*
 * Keeps one bitmask per staff position, from three above the note being placed down to it, with
 * bit c-1 set when column c is held there. Add scrolls the rows by the distance from the previous
 * note, takes the lowest column free in all four rows and marks it in all four, so it stays held
 * for the next three positions.
 */
#include "velmora/engraving/clsAccLayoutCrossesMoles.h"

#include <algorithm>

namespace vl {

void clsAccLayoutCrossesMoles::Clear() {
    rows_.fill(0);
    maxAdd_ = 0;
}

int32_t clsAccLayoutCrossesMoles::Add(int32_t NoteNr, int32_t preID) {
    if (preID == 0) return 0;
    if (lastPosition_ != kNoPosition) {
        // After four moves every row is empty, so a far jump (a position
        // taken from a document) costs no more than a near one.
        const int64_t steps = std::min<int64_t>(int64_t(NoteNr) - lastPosition_, int64_t(rows_.size()));
        for (int64_t i = 0; i < steps; ++i) SingleScrollUp();
    }
    lastPosition_ = NoteNr;
    const int32_t column = GetFree();
    // When GetFree returns 0, FillUp sets no bit, so the note gets offset 0 and holds no column.
    FillUp(column);
    maxAdd_ = std::max(maxAdd_, column);
    return -kColumnWUnits * column;
}

void clsAccLayoutCrossesMoles::SingleScrollUp() {
    rows_[0] = rows_[1];
    rows_[1] = rows_[2];
    rows_[2] = rows_[3];
    rows_[3] = 0;
}

int32_t clsAccLayoutCrossesMoles::GetFree() const {
    for (int32_t column = 1; column <= kColumns; ++column)
        if (IsFree(column)) return column;
    return 0;
}

int32_t clsAccLayoutCrossesMoles::bitOf(int32_t arrnr) {
    return arrnr >= 1 && arrnr <= kColumns ? 1 << (arrnr - 1) : 0;
}

bool clsAccLayoutCrossesMoles::IsFree(int32_t arrnr) const {
    const int32_t bit = bitOf(arrnr);
    return std::none_of(rows_.begin(), rows_.end(), [bit](int32_t row) { return (row & bit) != 0; });
}

void clsAccLayoutCrossesMoles::FillUp(int32_t arrnr) {
    for (int32_t& row : rows_) row |= bitOf(arrnr);
}

} // namespace vl
