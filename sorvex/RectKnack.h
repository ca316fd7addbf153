#pragma once
#include "platform/com/DispatchObject.h"
#include "sorvex/IRectKnack.h"
#include "sorvex/RectCoverage.h"

#include <cstdint>
#include <vector>

// "RectKnack Class": a list of up to 10,000 cell rectangles with their
// coverage, filled by hand or by Calculate from a rectangle of pixels.
namespace sorvex {

class RectKnack final : public com::DispatchObject<RectKnack, IRectKnack> {
public:
    static constexpr std::int32_t kMaxRecords = 10000;

    static const com::DispatchTable& dispatchTable();

    // Replaces the list by the cells that the pixels x1 <= x <= x2,
    // y1 <= y <= y2 cover. An inverted rectangle, or one that would need
    // more records than the list holds, raises the invalid-call error and
    // leaves the list alone.
    void Calculate(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    // Appends a record; colours above 64 are stored as 64. The record that
    // fills the list is stored with the box "too many rects"; a full list
    // raises the subscript error and stores nothing.
    void AddRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t color) override;
    // Record index, counted from 1; 0 for an index outside the list.
    std::int32_t x1(std::int32_t index) override;
    std::int32_t x2(std::int32_t index) override;
    std::int32_t y1(std::int32_t index) override;
    std::int32_t y2(std::int32_t index) override;
    std::int32_t color(std::int32_t index) override;
    void Reset() override;
    std::int32_t Count() override;

private:
    std::int32_t field(std::int32_t index, std::int32_t CellRecord::*member) const;

    std::vector<CellRecord> records_;
};

} // namespace sorvex
