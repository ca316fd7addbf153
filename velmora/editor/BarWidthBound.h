#pragma once
#include "velmora/engraving/ColumnAlignment.h"
#include "velmora/engraving/clsAccLayoutCrossesMoles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vl {

// The most page units a bar can take once a redraw has laid it out, from
// what a document stores: the chords of each voice-measure with their
// durations, widths and note counts. The redraw first gives a staff
// without chords its whole-bar rest and takes it away from a staff that
// has some; the layout then aligns the chords by the rule of
// ColumnAlignment. This runs the same rule, giving each chord the widest
// accidental columns its notes could show, since which accidentals show
// depends on the key and the notes before them, which only the drawing
// works out. The layout is never wider than that.
class BarWidthBound {
public:
    // A bar follows: its voice-measures in order, four a staff, each begun
    // with StartMeasure and given its chords.
    void StartBar();
    void StartMeasure();
    void AddChord(int32_t duration, int32_t width, int32_t noteCount, bool fake);
    // The bar's widest layout, once all its voice-measures were given.
    int64_t Width();

    // A looser bound, never below Width(), that costs a sum: the lead-in, a
    // whole-bar rest on every staff whose first voice-measure holds no
    // chords, and every chord read with its widest accidentals beside it,
    // one after the other. The alignment moves each column right by at most
    // its widest accidentals and then by at most its widest chord, so no
    // chord's right edge passes the sum of those of the columns up to its
    // own, which is at most that of all the chords.
    static int64_t LooseLeadIn();
    static int64_t LooseWholeBarRest();
    static int64_t LooseChord(int32_t width, int32_t noteCount) {
        return int64_t(clsAccLayoutCrossesMoles::MostUsedWUnits(noteCount)) + width;
    }

private:
    struct Chord {
        int32_t duration = 0, width = 0, noteCount = 0;
        bool fake = false;
    };
    struct Range {
        size_t begin = 0, end = 0;
    };
    // The chords of a voice-measure as the layout sees them.
    struct Span {
        const Chord* first = nullptr;
        int32_t count = 0;
    };
    class Voices;

    bool staffHasContent(size_t firstMeasure) const;
    bool hasFake(const Range& measure) const;
    Span withoutFakes(const Range& measure);

    std::vector<Chord> read_;
    std::vector<Range> measures_;
    std::vector<Chord> filtered_; // never holds more than read_, so spans into it stay put
    std::vector<Span> voices_; // those that hold chords
    ColumnAlignment<Voices> alignment_;
};

} // namespace vl
