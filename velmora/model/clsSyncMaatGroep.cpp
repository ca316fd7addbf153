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
}

void clsSyncMaatGroep::InsertSyncMaat(int32_t maatNr, std::shared_ptr<clsSyncMaat> bar) {
    if (!bar) platform::raiseError(platform::ErrObjectNotSet);
    bars_.InsertAt(maatNr, bar);
    takeIn(bar);
}

void clsSyncMaatGroep::RemoveSyncMaat(int32_t maatNr) {
    bars_.Remove(maatNr);
    scoreFlag_->Change(true);
}

void clsSyncMaatGroep::SwapSyncMaat(int32_t maatNr1, int32_t maatNr2) {
    bars_.Swap(maatNr1, maatNr2);
    scoreFlag_->Change(true);
}

template <class Visit>
void clsSyncMaatGroep::forEveryBar(const char* failureText, Visit visit) {
    for (int32_t i = 1; i <= bars_.Count(); ++i) {
        const auto& bar = bars_.Item(i);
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
    for (int32_t i = 0; i < n; ++i) InsertSyncMaat(maatNr, std::make_shared<clsSyncMaat>());
}

void clsSyncMaatGroep::WantSyncMaatCount(int32_t n) {
    while (bars_.Count() < n) AddSyncMaat(std::make_shared<clsSyncMaat>());
    while (bars_.Count() > n && bars_.Count() > 0) RemoveSyncMaat(bars_.Count());
    if (bars_.Count() != n) platform::msgBox("vl.clsSyncMaatGroep method WantSyncMaatCount() failed");
}

void clsSyncMaatGroep::UndoRedundantKeySignatures() {
    int32_t previous = 0;
    for (int32_t i = 1; i <= bars_.Count(); ++i) {
        clsSyncMaat& bar = *bars_.Item(i);
        const int32_t key = bar.KeySignatureNr();
        if (key == previous) bar.KeySignatureNr(0);
        if (key != 0) previous = key;
    }
}

// Scanning down from maatNr finds the same value as scanning up from bar 1
// and keeping the last non-zero one, and stops sooner.
template <class Value>
int32_t clsSyncMaatGroep::lastNonZero(int32_t maatNr, Value valueOfBar) const {
    for (int32_t i = std::min(maatNr, bars_.Count()); i >= 1; --i) {
        const int32_t value = valueOfBar(*bars_.Item(i));
        if (value != 0) return value;
    }
    return 0;
}

int32_t clsSyncMaatGroep::GetTimeSignatureAboveRecursive(int32_t maatNr) const {
    return lastNonZero(maatNr, [](const clsSyncMaat& bar) { return bar.TimeSignatureAbove(); });
}

int32_t clsSyncMaatGroep::GetTimeSignatureBelowRecursive(int32_t maatNr) const {
    return lastNonZero(maatNr, [](const clsSyncMaat& bar) { return bar.TimeSignatureBelow(); });
}

bool clsSyncMaatGroep::GetTimeSignatureGraphicalRecursive(int32_t maatNr) const {
    for (int32_t i = std::min(maatNr, bars_.Count()); i >= 1; --i) {
        const clsSyncMaat& bar = *bars_.Item(i);
        if (bar.TimeSignatureBelow() != 0) return bar.TimeSignatureGraphical();
    }
    return true;
}

int32_t clsSyncMaatGroep::GetKeySignatureRecursive(int32_t maatNr) const {
    return lastNonZero(maatNr, [](const clsSyncMaat& bar) { return bar.KeySignatureNr(); });
}

int32_t clsSyncMaatGroep::GetClefRecursive(int32_t maatNr, int32_t groepNr) const {
    return lastNonZero(maatNr, [groepNr](const clsSyncMaat& bar) {
        const bool hasStaff = groepNr >= 1 && groepNr <= bar.GetMaatGroupCount();
        return hasStaff ? bar.GetMaatGroupItem(groepNr)->clef() : 0;
    });
}

} // namespace vl
