#pragma once
#include "velmora/engraving/ColumnAlignment.h"
#include "velmora/model/BarSynchroniser.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsMaat;

// Lines up by time the chords of every voice-measure of one bar, so that
// chords that sound together share one x, and finds the bar's width, by the
// rule of ColumnAlignment. Every chord gets its x and its time (the sum of
// the durations before it in its voice-measure).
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
    // The voice-measures added, as the alignment sees them. A position or
    // time that does not fit its 32-bit field raises the overflow error.
    class Measures {
    public:
        explicit Measures(const clsCalcMaatSync& owner) : owner_(owner) {}
        size_t VoiceCount() const { return owner_.count_; }
        int32_t ChordCount(size_t voice) const;
        int64_t AccidentalsWidth(size_t voice, int32_t chord) const;
        AlignedChord Place(size_t voice, int32_t chord, int64_t x, int64_t time);

    private:
        const clsCalcMaatSync& owner_;
    };

    std::vector<std::shared_ptr<clsMaat>> measures_;
    size_t count_ = 0;
    ColumnAlignment<Measures> alignment_;
};

} // namespace vl
