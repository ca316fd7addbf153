#pragma once
#include <cstdint>

namespace vl {

class clsSyncMaat;
class clsSyncMaatGroep;

// The horizontal layout of a bar: its chords' x positions and times and its
// width, from the score's synchroniser, renewed when the bar has changed.
class BarLayout {
public:
    explicit BarLayout(clsSyncMaat& bar) : bar_(bar) {}

    bool NeedsSync() const;
    void SyncIfNeeded();
    // Raises object not set (91) for a bar that was given no synchroniser.
    void Sync();

private:
    clsSyncMaat& bar_;
};

// What a redraw does for a changed bar before it is drawn: the shown
// accidentals of each voice-measure, worked out for the key and the clef
// in force at the bar on its staff, and then the bar's layout.
void layOutBarWithAccidentals(clsSyncMaatGroep& score, int32_t maatNr);
// layOutBarWithAccidentals for every bar that needs a new layout.
void layOutChangedBars(clsSyncMaatGroep& score);

} // namespace vl
