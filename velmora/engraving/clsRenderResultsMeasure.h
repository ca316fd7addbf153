#pragma once
#include <cstdint>
#include <vector>

namespace vl {

// Which bars form each laid-out line and on which page the line lies, so
// that the page of any bar can be found (the playback cursor turns pages
// with it).
class clsRenderResultsMeasure {
public:
    void Clear() { lines_.clear(); }
    void AddMeasures(int32_t StartMaatNr, int32_t EndMaatNr, int32_t AtPaginaNr);
    // The page of the last line that holds the bar; 0 when none does. A line
    // whose last bar lies before its first holds no bar.
    int32_t GetPageNrByMeasure(int32_t MeasureNr) const;

    int32_t lineCount() const { return int32_t(lines_.size()); }

private:
    struct Line {
        int32_t first, last, page;
    };
    std::vector<Line> lines_;
};

} // namespace vl
