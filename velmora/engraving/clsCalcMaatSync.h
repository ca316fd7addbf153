#pragma once
#include "velmora/model/BarSynchroniser.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsMaat;

// Lines up by time the chords of every voice-measure of one bar, so that
// chords that sound together share one x, and finds the bar's width. Each
// column of chords that start together moves right by the widest
// accidental column among them; the next column begins no earlier than the
// right edge of the chords that end where it starts. The bar starts 100
// page units before its first column. Every chord gets its x and its time
// (the sum of the durations before it in its voice-measure).
//
// One synchroniser serves a whole score, one bar at a time. It holds any
// number of voice-measures, and every pass of its alignment places at
// least one chord, whatever the durations, so it always ends.
class clsCalcMaatSync : public BarSynchroniser {
public:
    int32_t SyncWidth = 0;

    void Reset() { count_ = 0; }
    void AddMaat(std::shared_ptr<clsMaat> m);
    void DoSync();
    const char* ClassTypeName() const { return "clsCalcMaatSync"; }

    // The bar's layout: every voice-measure of the bar aligned, the bar's
    // width set from the result and its changed flag lowered.
    void SyncBar(clsSyncMaat& bar) override;

    static constexpr int32_t kLeadIn = 100;

private:
    struct Slot {
        std::shared_ptr<clsMaat> measure;
        int64_t nextTime = 0;
        int32_t chordCount = 0;
        int32_t nextIndex = 1;
        bool done = false;
        int64_t rightEdge = 0;
    };

    bool earliestOpenTime(int64_t& time) const;
    int32_t widestAccidentals(int64_t time) const;
    void placeColumn(int64_t time, int64_t x);

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

} // namespace vl
