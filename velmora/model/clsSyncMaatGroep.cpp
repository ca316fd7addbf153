/*
 * Holds the score's bars and, through takeIn, gives each incoming bar the synchroniser and score
 * flag held at that moment. A bar added before Constructor therefore gets a null synchroniser.
 * Every change to the bar list marks the values in force as moved on the score flag. Lookups clamp
 * the bar number and read a cached ValuesInForceTable, which is rebuilt at the first lookup after
 * such a mark.
 */
#include "velmora/model/clsSyncMaatGroep.h"

#include <algorithm>

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"

namespace vl {

clsSyncMaatGroep::clsSyncMaatGroep() : scoreFlag_(std::make_shared<clsSyncMaatGroepChange>()) {}

void clsSyncMaatGroep::takeIn(const std::shared_ptr<clsSyncMaat>& bar) { bar->Constructor(synchroniser_, scoreFlag_); }

void clsSyncMaatGroep::AddSyncMaat(std::shared_ptr<clsSyncMaat> bar) {
    if (!bar) platform::raiseError(platform::ErrObjectNotSet);
    bars_.Add(bar);
    takeIn(bar);
    scoreFlag_->ValuesInForceMoved();
}

void clsSyncMaatGroep::InsertSyncMaat(int32_t maatNr, std::shared_ptr<clsSyncMaat> bar) {
    if (!bar) platform::raiseError(platform::ErrObjectNotSet);
    bars_.InsertAt(maatNr, bar);
    takeIn(bar);
    scoreFlag_->ValuesInForceMoved();
}

void clsSyncMaatGroep::RemoveSyncMaat(int32_t maatNr) {
    bars_.Remove(maatNr);
    // Removing or swapping raises the score flag here directly, since no remaining bar's own flag
    // records the change.
    scoreFlag_->Change(true);
    scoreFlag_->ValuesInForceMoved();
}

void clsSyncMaatGroep::SwapSyncMaat(int32_t maatNr1, int32_t maatNr2) {
    bars_.Swap(maatNr1, maatNr2);
    scoreFlag_->Change(true);
    scoreFlag_->ValuesInForceMoved();
}

template <class Visit>
void clsSyncMaatGroep::forEveryBar(const char* failureText, Visit visit) {
    for (int32_t i = 1; i <= bars_.Count(); ++i) {
        const auto& bar = bars_.Item(i);
        // A null bar is reported with the given text and skipped, and the loop goes on with the
        // remaining bars.
        if (bar)
            visit(*bar);
        else
            platform::msgBox(failureText);
    }
}

void clsSyncMaatGroep::EverySyncMaatMustHaveMatenCount(int32_t n) {
    forEveryBar("EverySyncMaatMustHaveMatenCount found Nothing-object",
                [n](clsSyncMaat& bar) { bar.MustHaveMatenCount(n); });
}

void clsSyncMaatGroep::ClearAllAccoorden() {
    forEveryBar("ClearAllAccoorden found Nothing-object", [](clsSyncMaat& bar) { bar.ClearAllAccoorden(); });
}

void clsSyncMaatGroep::InsertSyncMaten(int32_t maatNr, int32_t n) {
    // Each new bar goes in at the same maatNr and pushes the earlier inserts on; an n of 0 or less
    // inserts nothing.
    for (int32_t i = 0; i < n; ++i) InsertSyncMaat(maatNr, std::make_shared<clsSyncMaat>());
}

void clsSyncMaatGroep::WantSyncMaatCount(int32_t n) {
    while (bars_.Count() < n) AddSyncMaat(std::make_shared<clsSyncMaat>());
    while (bars_.Count() > n && bars_.Count() > 0) RemoveSyncMaat(bars_.Count());
    // A negative n stops the shrinking at 0, so the count cannot match and the message box is
    // shown.
    if (bars_.Count() != n) platform::msgBox("vl.clsSyncMaatGroep method WantSyncMaatCount() failed");
}

void clsSyncMaatGroep::UndoRedundantKeySignatures() {
    // previous holds the last non-zero key seen. Example: keys 2, 0, 2, 3 become 2, 0, 0, 3; the
    // second 2 repeats the key in force.
    int32_t previous = 0;
    for (int32_t i = 1; i <= bars_.Count(); ++i) {
        clsSyncMaat& bar = *bars_.Item(i);
        const int32_t key = bar.KeySignatureNr();
        // key was read before this reset, so previous keeps the key that is really in force.
        // Setting 0 where the key is already 0 changes nothing, because the setter ignores equal
        // values.
        if (key == previous) bar.KeySignatureNr(0);
        if (key != 0) previous = key;
    }
}

// The method is const while the table is mutable, so const lookups can still refresh it.
const ValuesInForceTable& clsSyncMaatGroep::valuesInForce() const {
    // Every change of the bar count moves the values too; the count check
    // only keeps a lookup inside the table whatever happens.
    if (scoreFlag_->TakeValuesInForceMoved() || valuesInForce_.barCount() != bars_.Count())
        valuesInForce_.rebuild(bars_);
    return valuesInForce_;
}

// Clamps to 0..Count: −3 gives 0, and 12 in a 10-bar score gives 10. An empty score gives 0 for
// every number.
int32_t clsSyncMaatGroep::lookedUpBar(int32_t maatNr) const { return std::max(std::min(maatNr, bars_.Count()), 0); }

int32_t clsSyncMaatGroep::GetTimeSignatureAboveRecursive(int32_t maatNr) const {
    const int32_t bar = lookedUpBar(maatNr);
    // Bar 0 means no bar, so the answer is 0, and true for the graphical flag, which are the same
    // values a new bar starts with.
    return bar == 0 ? 0 : valuesInForce().at(bar).timeSignatureAbove;
}

int32_t clsSyncMaatGroep::GetTimeSignatureBelowRecursive(int32_t maatNr) const {
    const int32_t bar = lookedUpBar(maatNr);
    return bar == 0 ? 0 : valuesInForce().at(bar).timeSignatureBelow;
}

bool clsSyncMaatGroep::GetTimeSignatureGraphicalRecursive(int32_t maatNr) const {
    const int32_t bar = lookedUpBar(maatNr);
    return bar == 0 ? true : valuesInForce().at(bar).timeSignatureGraphical;
}

int32_t clsSyncMaatGroep::GetKeySignatureRecursive(int32_t maatNr) const {
    const int32_t bar = lookedUpBar(maatNr);
    return bar == 0 ? 0 : valuesInForce().at(bar).keySignatureNr;
}

int32_t clsSyncMaatGroep::GetClefRecursive(int32_t maatNr, int32_t groepNr) const {
    const int32_t bar = lookedUpBar(maatNr);
    return bar == 0 ? 0 : valuesInForce().clef(bar, groepNr);
}

} // namespace vl
