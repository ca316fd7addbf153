#pragma once
#include <cstdint>
#include <memory>

#include "velmora/model/BarSynchroniser.h"
#include "velmora/model/ChangeFlags.h"
#include "velmora/model/ValuesInForceTable.h"
#include "velmora/model/clsObjectVector.h"
#include "velmora/model/clsSyncMaat.h"

namespace vl {

// The score: its bars in order, the synchroniser they share and the score's
// changed flag. It answers which key, time signature and clef are in force
// at a bar: the last non-zero value from bar 1 up to that bar. The answers
// come from a table of every bar, rebuilt at the first lookup after a change
// that can move them.
class clsSyncMaatGroep {
public:
    clsSyncMaatGroep();
    clsSyncMaatGroep(const clsSyncMaatGroep&) = delete;
    clsSyncMaatGroep& operator=(const clsSyncMaatGroep&) = delete;

    // Bars taken in afterwards get this synchroniser.
    void Constructor(std::shared_ptr<BarSynchroniser> synchroniser) { synchroniser_ = std::move(synchroniser); }
    bool IsChanged() const { return scoreFlag_->Change(); }
    void ClearChanged() { scoreFlag_->Change(false); }
    uint64_t TimesChanged() const { return scoreFlag_->TimesRaised(); }

    const std::shared_ptr<clsSyncMaat>& GetSyncMaatItem(int32_t maatNr) const { return bars_.ItemInUse(maatNr); }
    int32_t GetSyncMaatCount() const { return bars_.Count(); }
    void AddSyncMaat(std::shared_ptr<clsSyncMaat> bar);
    void InsertSyncMaat(int32_t maatNr, std::shared_ptr<clsSyncMaat> bar);
    void RemoveSyncMaat(int32_t maatNr);
    void SwapSyncMaat(int32_t maatNr1, int32_t maatNr2);
    void EverySyncMaatMustHaveMatenCount(int32_t n);
    void ClearAllAccoorden();
    void InsertSyncMaten(int32_t maatNr, int32_t n);
    void WantSyncMaatCount(int32_t n);
    // Makes every key that repeats the key in force "no change".
    void UndoRedundantKeySignatures();

    // Values in force at bar maatNr. Numerator and denominator are looked up
    // independently. Bar numbers below 1 give the value for no bar; numbers
    // past the last bar give the value at the last bar.
    int32_t GetTimeSignatureAboveRecursive(int32_t maatNr) const;
    int32_t GetTimeSignatureBelowRecursive(int32_t maatNr) const;
    bool GetTimeSignatureGraphicalRecursive(int32_t maatNr) const;
    int32_t GetKeySignatureRecursive(int32_t maatNr) const;
    // Only the voice-1 measure of a staff carries its clef.
    int32_t GetClefRecursive(int32_t maatNr, int32_t groepNr) const;

    const std::shared_ptr<BarSynchroniser>& GetSynchroniser() const { return synchroniser_; }

private:
    void takeIn(const std::shared_ptr<clsSyncMaat>& bar);
    // The bar whose entry answers a lookup of maatNr, or 0 for none.
    int32_t lookedUpBar(int32_t maatNr) const;
    const ValuesInForceTable& valuesInForce() const;
    template <class Visit>
    void forEveryBar(const char* failureText, Visit visit);

    clsObjectVector<clsSyncMaat> bars_;
    std::shared_ptr<BarSynchroniser> synchroniser_;
    std::shared_ptr<clsSyncMaatGroepChange> scoreFlag_;
    mutable ValuesInForceTable valuesInForce_;
};

} // namespace vl
