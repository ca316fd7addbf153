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
// Between its first and last row every cell row is whole: 8 pixels, or 15
// for cell 0, so a row can differ from the one above only at the second
// row, at cells 0 and 1, and at the last row; only those are compared.
std::vector<RowRun> runsOfEqualRows(std::int32_t y1, std::int32_t y2) {
    const std::int64_t first = cellOf(y1);
    const std::int64_t last = cellOf(y2);
    std::vector<std::int64_t> changes = {first + 1, 0, 1, last};
    std::sort(changes.begin(), changes.end());
    std::vector<RowRun> runs;
    std::int64_t start = first;
    for (std::int64_t row : changes) {
        if (row <= start || row > last) continue;
        if (pixelsInCell(row, y1, y2) == pixelsInCell(start, y1, y2)) continue;
        runs.push_back({std::int32_t(start), row});
        start = row;
    }
    runs.push_back({std::int32_t(start), last + 1});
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
