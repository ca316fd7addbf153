#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vl {

// For each staff line number, the first and the last row of the all-lines
// strip that the line covers (line 0 the top line of a staff, 4 its bottom
// line, negative above, 5 and up below). The glyph set fills it while it
// draws the strip; ledger lines are cut out of the strip by it. The table
// grows with the lines a zoom puts into the strip.
class clsNotenbarFull {
public:
    void Clear();
    // Records that the line covers the row.
    void Add(int32_t lineNr, int32_t row);
    // First and last row of the line; 0 for a line without a record.
    int32_t GetMinYPix(int32_t lineNr) const;
    int32_t GetMaxYPix(int32_t lineNr) const;

    int32_t Count() const { return int32_t(records_.size()); }
    // The highest and the lowest line on record (0 when there is none).
    int32_t TopLine() const { return topLine_; }
    int32_t BottomLine() const { return bottomLine_; }

private:
    struct Record {
        int32_t lineNr;
        int32_t firstRow;
        int32_t lastRow;
    };
    const Record* find(int32_t lineNr) const;

    std::vector<Record> records_;
    std::unordered_map<int32_t, std::size_t> positionOfLine_;
    int32_t topLine_ = 0;
    int32_t bottomLine_ = 0;
};

} // namespace vl
