/*
 * Holds the records in a vector that the getters read from index 1. Calculate has cellCoverage
 * build and check the whole list before Reset, so an error from it leaves the old records, and
 * then it refills the list through AddRect. The coordinate and color getters all go through field
 * with a CellRecord member pointer.
 */
#include "sorvex/RectKnack.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"

#include <algorithm>

namespace sorvex {

void RectKnack::Calculate(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::vector<CellRecord> cells = cellCoverage(x1, y1, x2, y2, kMaxRecords);
    Reset();
    // cellCoverage allows a list of exactly 10,000 cells, which brings the box on its last
    // AddRect; a cell 0 covering up to 225 pixels is stored as 64.
    for (const CellRecord& cell : cells) AddRect(cell.x1, cell.y1, cell.x2, cell.y2, cell.color);
}

void RectKnack::AddRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t color) {
    if (Count() >= kMaxRecords) platform::raiseError(platform::ErrSubscriptOutOfRange, "too many rects");
    // The braces follow CellRecord's order x1, x2, y1, y2, color, not the order of the parameters.
    records_.push_back({x1, x2, y1, y2, std::min(color, 64)});
    if (Count() == kMaxRecords) platform::msgBox("too many rects", platform::MbOk, "RectKnack AddRect(..)");
}

std::int32_t RectKnack::field(std::int32_t index, std::int32_t CellRecord::*member) const {
    // Index 0, negative indices and indices past Count all give 0, the same as a stored 0.
    if (index < 1 || index > std::int32_t(records_.size())) return 0;
    return records_[std::size_t(index - 1)].*member;
}

std::int32_t RectKnack::x1(std::int32_t index) { return field(index, &CellRecord::x1); }
std::int32_t RectKnack::x2(std::int32_t index) { return field(index, &CellRecord::x2); }
std::int32_t RectKnack::y1(std::int32_t index) { return field(index, &CellRecord::y1); }
std::int32_t RectKnack::y2(std::int32_t index) { return field(index, &CellRecord::y2); }
std::int32_t RectKnack::color(std::int32_t index) { return field(index, &CellRecord::color); }

void RectKnack::Reset() { records_.clear(); }

std::int32_t RectKnack::Count() { return std::int32_t(records_.size()); }

} // namespace sorvex
