#pragma once
#include <cstdint>
#include <vector>

#include "velmora/model/clsObjectVector.h"
#include "velmora/model/clsSyncMaat.h"

namespace vl {

// The key, time signature and clefs in force at every bar of a score: at bar
// n, the last non-zero value among bars 1 to n (for the graphical flag, that
// of the last bar with a denominator; true before any). Worked out in one
// pass from bar 1, so that asking for every bar costs what the bars cost.
class ValuesInForceTable {
public:
    struct AtBar {
        int32_t keySignatureNr = 0;
        int32_t timeSignatureAbove = 0;
        int32_t timeSignatureBelow = 0;
        bool timeSignatureGraphical = true;
    };

    void rebuild(const clsObjectVector<clsSyncMaat>& bars);

    int32_t barCount() const { return static_cast<int32_t>(bars_.size()); }
    // maatNr is 1..barCount().
    const AtBar& at(int32_t maatNr) const { return bars_[static_cast<size_t>(maatNr - 1)]; }
    // The clef of staff groepNr in force at bar maatNr; 0 for a staff that
    // no bar has.
    int32_t clef(int32_t maatNr, int32_t groepNr) const;

private:
    std::vector<AtBar> bars_;
    std::vector<int32_t> clefs_; // staves_ entries per bar
    int32_t staves_ = 0;
};

} // namespace vl
