/*
 * Rebuilds, in one forward pass over the bars, the key, time signature and per-staff clefs in
 * force at each bar, holding the clefs in a flat bar-by-staff array that clef() indexes.
 */
#include "velmora/model/ValuesInForceTable.h"

#include <algorithm>

namespace vl {

namespace {

// Zero means no change, so only a non-zero value replaces the one in force.
template <class T>
void keepWhenSet(T& inForce, T value) {
    if (value != 0) inForce = value;
}

} // namespace

void ValuesInForceTable::rebuild(const clsObjectVector<clsSyncMaat>& bars) {
    const int32_t count = bars.Count();
    staves_ = 0;
    // The widest bar sets the row width, so every bar gets a slot for every staff.
    for (int32_t i = 1; i <= count; ++i)
        if (const auto& bar = bars.Item(i)) staves_ = std::max(staves_, bar->GetMaatGroupCount());

    bars_.assign(static_cast<size_t>(count), AtBar{});
    clefs_.assign(static_cast<size_t>(count) * static_cast<size_t>(staves_), 0);
    AtBar inForce;
    std::vector<int32_t> clefInForce(static_cast<size_t>(staves_), 0);
    for (int32_t i = 1; i <= count; ++i) {
        // A missing bar still gets a row, which repeats the values in force before it.
        if (const auto& bar = bars.Item(i)) {
            keepWhenSet(inForce.keySignatureNr, bar->KeySignatureNr());
            keepWhenSet(inForce.timeSignatureAbove, bar->TimeSignatureAbove());
            keepWhenSet(inForce.timeSignatureBelow, bar->TimeSignatureBelow());
            // The graphical flag goes with the denominator and is taken whenever a bar sets one.
            if (bar->TimeSignatureBelow() != 0) inForce.timeSignatureGraphical = bar->TimeSignatureGraphical();
            for (int32_t g = 1; g <= bar->GetMaatGroupCount(); ++g)
                keepWhenSet(clefInForce[static_cast<size_t>(g - 1)], bar->GetMaatGroupItem(g)->clef());
        }
        bars_[static_cast<size_t>(i - 1)] = inForce;
        std::copy(clefInForce.begin(), clefInForce.end(),
                  clefs_.begin() + static_cast<std::ptrdiff_t>(i - 1) * staves_);
    }
}

int32_t ValuesInForceTable::clef(int32_t maatNr, int32_t groepNr) const {
    if (groepNr < 1 || groepNr > staves_) return 0;
    // Row-major: with 3 staves, bar 2 staff 1 is entry 3.
    return clefs_[static_cast<size_t>(maatNr - 1) * static_cast<size_t>(staves_) + static_cast<size_t>(groepNr - 1)];
}

} // namespace vl
