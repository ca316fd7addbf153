#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "velmora/model/BarSynchroniser.h"
#include "velmora/model/ChangeFlags.h"
#include "velmora/model/EngravingSlot.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsObjectVector.h"

namespace vl {

// One bar across all staves: four voice-measures per staff, at MaatIndex
// (GroepNr − 1) × 4 + VoiceNr, and the bar's key, time signature, repeat
// signs and width. It owns the bar's changed flag and hands it to its
// measures. Its layout and drawing belong to the engraving code, reached
// through the score's synchroniser and Engraving().
class clsSyncMaat {
public:
    static constexpr int32_t kVoicesPerStaff = 4;

    clsSyncMaat();
    clsSyncMaat(const clsSyncMaat&) = delete;
    clsSyncMaat& operator=(const clsSyncMaat&) = delete;

    // Takes the score's synchroniser and links the bar flag to the score flag.
    void Constructor(std::shared_ptr<BarSynchroniser> synchroniser, std::shared_ptr<clsSyncMaatGroepChange> scoreFlag);
    bool TestDirtys() const;

    void ClearMaten();
    const std::shared_ptr<clsMaat>& GetMaatItem(int32_t maatIndex) const { return maten_.ItemInUse(maatIndex); }
    int32_t GetMaatCount() const { return maten_.Count(); }
    std::shared_ptr<clsMaat> CreateAndAddMaat();
    void AddMaat(std::shared_ptr<clsMaat> maat);
    void RemoveMaat(int32_t maatIndex);

    // The longest real content among the measures (empty measures and whole
    // rests do not count); 0 when there is none.
    int32_t Duration() const;
    bool DurationIsValid() const;

    const std::shared_ptr<clsMaat>& GetMaatGroupItemEx(int32_t groepNr, int32_t voiceNr) const;
    const std::shared_ptr<clsMaat>& GetMaatGroupItem(int32_t groepNr) const { return GetMaatGroupItemEx(groepNr, 1); }
    int32_t GetMaatGroupCount() const { return maten_.Count() / kVoicesPerStaff; }
    void MustHaveMatenCount(int32_t n);
    void ClearAllAccoorden();

    // Gives voice 1 of a staff with nothing in it a fake whole rest, and
    // takes it away again once any voice of the staff has content.
    void HandleFakeRests();

    // The width in page units. Reading it lays a changed bar out first.
    void WUnits(int32_t value) { wunits_ = value; }
    int32_t WUnits();

    // Attributes: a new value raises the flag, the same value changes nothing.
    void KeySignatureNr(int32_t value);
    int32_t KeySignatureNr() const { return keySignatureNr_; }
    void TimeSignatureAbove(int32_t value);
    int32_t TimeSignatureAbove() const { return timeSignatureAbove_; }
    void TimeSignatureBelow(int32_t value);
    int32_t TimeSignatureBelow() const { return timeSignatureBelow_; }
    void TimeSignatureGraphical(bool value);
    bool TimeSignatureGraphical() const { return timeSignatureGraphical_; }
    // These two raise the flag on every call.
    void SetTimeSignature(int32_t above, int32_t below);
    void SetTimeSignatureEx(int32_t above, int32_t below, bool graphical);
    void RepeatLeft(int32_t value);
    int32_t RepeatLeft() const { return repeatLeft_; }
    void RepeatRight(int32_t value);
    int32_t RepeatRight() const { return repeatRight_; }
    void RepeatLineType(int32_t value);
    int32_t RepeatLineType() const { return repeatLineType_; }
    void RepeatText(const std::string& value);
    const std::string& RepeatText() const { return repeatText_; }

    // For the engraving code: the bar's flag (its layout lowers it) and the
    // synchroniser it was given.
    const std::shared_ptr<clsSyncMaatChange>& GetDirty() const { return dirty_; }
    const std::shared_ptr<BarSynchroniser>& GetSynchroniser() const { return synchroniser_; }
    EngravingSlot& Engraving() { return engraving_; }

private:
    void setFlag() { dirty_->Change(true); }
    // For the changes that can move a value in force at this bar or later.
    void setFlagMovingValuesInForce() {
        setFlag();
        dirty_->ValuesInForceMoved();
    }
    template <class T>
    bool storeAndFlagWhenNew(T& field, const T& value);
    bool hasRealContent(const clsMaat& maat) const;
    bool staffHasContent(int32_t groepNr) const;

    clsObjectVector<clsMaat> maten_;
    std::shared_ptr<BarSynchroniser> synchroniser_;
    int32_t wunits_ = 0;
    std::shared_ptr<clsSyncMaatChange> dirty_;
    int32_t keySignatureNr_ = 0;
    int32_t timeSignatureAbove_ = 0;
    int32_t timeSignatureBelow_ = 0;
    bool timeSignatureGraphical_ = true;
    int32_t repeatLeft_ = 0;
    int32_t repeatRight_ = 0;
    int32_t repeatLineType_ = 0;
    std::string repeatText_;
    EngravingSlot engraving_;
};

} // namespace vl
