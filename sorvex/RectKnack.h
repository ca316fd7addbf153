#pragma once
#include "platform/com/DispatchObject.h"
#include "sorvex/IRectKnack.h"
#include "sorvex/RectCoverage.h"

#include <cstdint>
#include <vector>

// "RectKnack Class": a list of up to 10,000 cell rectangles with their
// coverage, filled by hand or by Calculate from a rectangle of pixels.
//
// Calculate replaces the list by the cells that the pixels x1 <= x <= x2,
// y1 <= y <= y2 cover; an inverted rectangle, or one that would need more
// records than the list holds, raises the invalid-call error and leaves the
// list alone. AddRect appends a record, storing colours above 64 as 64: the
// record that fills the list is stored with the box "too many rects"; a full
// list raises the subscript error and stores nothing. The fields of a
// record index outside the list read as 0.
namespace sorvex {

class RectKnack final : public com::DispatchObject<RectKnack, IRectKnack> {
public:
    static constexpr std::int32_t kMaxRecords = 10000;

    VELMORA_DUAL_OVERRIDES(IRECTKNACK_MEMBERS)

private:
    std::int32_t field(std::int32_t index, std::int32_t CellRecord::*member) const;

    std::vector<CellRecord> records_;
};

} // namespace sorvex
