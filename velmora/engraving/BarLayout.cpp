/*
 * Keeps the horizontal layouts of bars current. A bar's dirty flag decides whether its
 * synchroniser lays it out again. The free functions first work out the shown accidentals of each
 * voice-measure for the key and that staff's clef, and then sync the bar. layOutScoreForDrawing
 * also settles the fake rests of every bar before any layout.
 */
#include "velmora/engraving/BarLayout.h"

#include "velmora/model/clsLayoutCrossesEtc.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include "platform/lang/RuntimeError.h"

namespace vl {

bool BarLayout::NeedsSync() const { return bar_.GetDirty()->Change(); }

void BarLayout::SyncIfNeeded() {
    if (NeedsSync()) Sync();
}

void BarLayout::Sync() {
    if (!bar_.GetSynchroniser()) platform::raiseError(platform::ErrObjectNotSet);
    bar_.GetSynchroniser()->SyncBar(bar_);
}

void layOutBarWithAccidentals(clsSyncMaatGroep& score, int32_t maatNr) {
    clsSyncMaat& bar = *score.GetSyncMaatItem(maatNr);
    const int32_t key = score.GetKeySignatureRecursive(maatNr);
    for (int32_t i = 1; i <= bar.GetMaatCount(); ++i) {
        // For example, with four voices per staff, items 1 to 4 belong to staff 1 and item 5 gives
        // (5 - 1) / 4 + 1 = 2.
        const int32_t groepNr = (i - 1) / clsSyncMaat::kVoicesPerStaff + 1;
        // A new object for each measure, so nothing from one measure's calculation reaches the
        // next.
        clsLayoutCrossesEtc shown;
        shown.KeySignatureNr = key;
        shown.ClefNr = score.GetClefRecursive(maatNr, groepNr);
        shown.CalcCrossesMoles(*bar.GetMaatItem(i));
    }
    // The sync runs whether or not the bar is dirty, and only after the accidentals of all its
    // measures are set.
    BarLayout(bar).Sync();
}

void layOutChangedBars(clsSyncMaatGroep& score) {
    for (int32_t maatNr = 1; maatNr <= score.GetSyncMaatCount(); ++maatNr)
        if (BarLayout(*score.GetSyncMaatItem(maatNr)).NeedsSync()) layOutBarWithAccidentals(score, maatNr);
}

void layOutScoreForDrawing(clsSyncMaatGroep& score, const std::function<void(int32_t)>& tellBar) {
    const int32_t bars = score.GetSyncMaatCount();
    // A separate pass over every bar comes first, so any bar whose rests it changes is found by
    // the dirty check below.
    for (int32_t maatNr = 1; maatNr <= bars; ++maatNr) score.GetSyncMaatItem(maatNr)->HandleFakeRests();
    for (int32_t maatNr = 1; maatNr <= bars; ++maatNr) {
        if (!BarLayout(*score.GetSyncMaatItem(maatNr)).NeedsSync()) continue;
        // An empty tellBar is skipped, and a given one hears each bar number before that bar's
        // layout.
        if (tellBar) tellBar(maatNr);
        layOutBarWithAccidentals(score, maatNr);
    }
}

} // namespace vl
