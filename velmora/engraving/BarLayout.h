#pragma once
#include <cstdint>
#include <functional>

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
// What a redraw changes in the score before it draws: the whole-bar rest of
// each empty staff comes or goes, then every changed bar is laid out anew.
// Documents store the chords' times and positions, so the edit check does
// the same before it writes the document, and the redraw after it finds
// nothing more to change. tellBar, when given, hears the number of each bar
// before its layout.
void layOutScoreForDrawing(clsSyncMaatGroep& score, const std::function<void(int32_t)>& tellBar = {});

} // namespace vl
