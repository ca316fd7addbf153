#pragma once
#include <cstdint>
#include <vector>

// How a rectangle of pixels covers the grid of 8 x 8 pixel cells: for each
// run of equal cell rows, one record per cell column with the number of the
// cell's pixels inside the rectangle. Cells are pixel coordinates divided by
// 8 and truncated toward zero, so cell 0 spans pixels -7 to 7 when negative
// coordinates occur (and can hold up to 225 covered pixels).
namespace sorvex {

// A rectangle in cell units (x2 and y2 exclusive) and its coverage.
struct CellRecord {
    std::int32_t x1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y1 = 0;
    std::int32_t y2 = 0;
    std::int32_t color = 0;
    bool operator==(const CellRecord&) const = default;
};

// The cells of the pixels x1 <= x <= x2, y1 <= y <= y2, row runs top to
// bottom and columns left to right, columns without coverage included.
// Raises the invalid-call error for an inverted rectangle, or for one that
// would give more than maxRecords records.
std::vector<CellRecord> cellCoverage(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                     std::int64_t maxRecords);

} // namespace sorvex
