#include "sorvex/RectCoverage.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <string>

namespace sorvex {

namespace {

constexpr std::int32_t kCellSize = 8;

std::int32_t cellOf(std::int32_t pixel) { return pixel / kCellSize; }

// How many of the pixels from..to (inclusive) lie in cell: cells above 0
// span 8c to 8c + 7, cells below 0 span 8c - 7 to 8c, and cell 0 spans -7
// to 7.
std::int32_t pixelsInCell(std::int64_t cell, std::int64_t from, std::int64_t to) {
    const std::int64_t low = cell > 0 ? kCellSize * cell : kCellSize * cell - (kCellSize - 1);
    const std::int64_t high = cell < 0 ? kCellSize * cell : kCellSize * cell + (kCellSize - 1);
    return std::int32_t(std::max<std::int64_t>(0, std::min(high, to) - std::max(low, from) + 1));
}

// A run of cell rows [first, end) whose rows are all alike.
struct RowRun {
    std::int32_t first;
    std::int64_t end;
};

// The rectangle is the product of its column and row extents, so a cell's
// count is the product of the pixels of its column and of its row, and two
// cell rows are alike when their row counts are (no column is empty).
std::vector<RowRun> runsOfEqualRows(std::int32_t y1, std::int32_t y2) {
    std::vector<RowRun> runs;
    std::int32_t start = cellOf(y1);
    const std::int32_t last = cellOf(y2);
    std::int32_t startCount = pixelsInCell(start, y1, y2);
    for (std::int64_t row = std::int64_t(start) + 1; row <= last; ++row) {
        const std::int32_t count = pixelsInCell(row, y1, y2);
        if (count == startCount) continue;
        runs.push_back({start, row});
        start = std::int32_t(row);
        startCount = count;
    }
    runs.push_back({start, std::int64_t(last) + 1});
    return runs;
}

} // namespace

std::vector<CellRecord> cellCoverage(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                     std::int64_t maxRecords) {
    if (x2 < x1 || y2 < y1) platform::raiseError(platform::ErrInvalidCall, "The rectangle is inverted.");
    const std::vector<RowRun> runs = runsOfEqualRows(y1, y2);
    const std::int64_t columns = std::int64_t(cellOf(x2)) - cellOf(x1) + 1;
    if (columns * std::int64_t(runs.size()) > maxRecords)
        platform::raiseError(platform::ErrInvalidCall,
                             "The rectangle covers more than " + std::to_string(maxRecords) + " cell records.");

    std::vector<CellRecord> records;
    records.reserve(std::size_t(columns) * runs.size());
    for (const RowRun& run : runs) {
        const std::int32_t rowPixels = pixelsInCell(run.first, y1, y2);
        for (std::int64_t column = cellOf(x1); column <= cellOf(x2); ++column)
            records.push_back({std::int32_t(column), std::int32_t(column + 1), run.first, std::int32_t(run.end),
                               pixelsInCell(column, x1, x2) * rowPixels});
    }
    return records;
}

} // namespace sorvex
