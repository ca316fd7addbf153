/*
 * A bar creates its changed flag in its constructor and links it to the score flag in Constructor.
 * Each measure it adds gets this same flag, and TestDirtys checks that every measure still shares
 * it. Attribute setters raise the flag only when the value is new, and the key and time-signature
 * setters, like measure add and remove, also mark the values in force as moved. Reading WUnits
 * asks the synchroniser to lay out a flagged bar first. Fake rests are handled staff by staff
 * through voice 1.
 */
#include "velmora/model/clsSyncMaat.h"

#include <algorithm>

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"

namespace vl {

BarSynchroniser::~BarSynchroniser() = default;

clsSyncMaat::clsSyncMaat() : dirty_(std::make_shared<clsSyncMaatChange>()) {}

void clsSyncMaat::Constructor(std::shared_ptr<BarSynchroniser> synchroniser,
                              std::shared_ptr<clsSyncMaatGroepChange> scoreFlag) {
    synchroniser_ = std::move(synchroniser);
    dirty_->AddChange(std::move(scoreFlag));
}

bool clsSyncMaat::TestDirtys() const {
    for (int32_t i = 1; i <= maten_.Count(); ++i)
        if (maten_.Item(i)->GetDirty() != dirty_) return false;
    return true;
}

void clsSyncMaat::ClearMaten() {
    // Measures carry clefs, which count toward the values in force, so dropping them marks those
    // values as moved.
    maten_.Constructor();
    setFlagMovingValuesInForce();
}

std::shared_ptr<clsMaat> clsSyncMaat::CreateAndAddMaat() {
    auto maat = std::make_shared<clsMaat>();
    AddMaat(maat);
    return maat;
}

void clsSyncMaat::AddMaat(std::shared_ptr<clsMaat> maat) {
    if (!maat) platform::raiseError(platform::ErrObjectNotSet);
    maten_.Add(maat);
    // The measure is stored before it gets the flag; from then on its changes raise this bar's
    // flag.
    maat->Constructor(dirty_);
    setFlagMovingValuesInForce();
}

void clsSyncMaat::RemoveMaat(int32_t maatIndex) {
    maten_.Remove(maatIndex);
    setFlagMovingValuesInForce();
}

// An empty measure, or a lone whole rest that is no tuplet member (the fake rest included), does
// not fix the bar's length. Duration and DurationIsValid therefore skip such measures.
bool clsSyncMaat::hasRealContent(const clsMaat& maat) const { return !maat.IsEmpty() && !maat.IsWholeRest(); }

int32_t clsSyncMaat::Duration() const {
    int32_t longest = 0;
    for (int32_t i = 1; i <= maten_.Count(); ++i) {
        const auto& maat = *maten_.Item(i);
        // Example: measures holding a lone 1536 whole rest and 1152 of notes give 1152, because
        // the rest is skipped.
        if (hasRealContent(maat)) longest = std::max(longest, maat.TotalDuration());
    }
    return longest;
}

bool clsSyncMaat::DurationIsValid() const {
    for (int32_t i = 1; i <= maten_.Count(); ++i)
        if (hasRealContent(*maten_.Item(i))) return true;
    return false;
}

const std::shared_ptr<clsMaat>& clsSyncMaat::GetMaatGroupItemEx(int32_t groepNr, int32_t voiceNr) const {
    // Example: staff 2, voice 3 sits at (2 − 1) × 4 + 3 = 7; ItemInUse requires that position to
    // lie within the count.
    return maten_.ItemInUse((groepNr - 1) * kVoicesPerStaff + voiceNr);
}

void clsSyncMaat::MustHaveMatenCount(int32_t n) {
    while (maten_.Count() < n) CreateAndAddMaat();
    while (maten_.Count() > n && maten_.Count() > 0) RemoveMaat(maten_.Count());
    // A negative n stops the shrinking at 0, so the count can never match and the message box
    // appears.
    if (maten_.Count() != n) platform::msgBox("vl.clsSyncMaat method MustHaveMatenCount() failed");
}

void clsSyncMaat::ClearAllAccoorden() {
    for (int32_t i = 1; i <= maten_.Count(); ++i) maten_.Item(i)->ClearAllAccoorden();
}

bool clsSyncMaat::staffHasContent(int32_t groepNr) const {
    // Fake rests are not content, so a staff that holds only its own fake rest still counts as
    // empty.
    for (int32_t voice = 1; voice <= kVoicesPerStaff; ++voice)
        if (GetMaatGroupItemEx(groepNr, voice)->HasNonFakeAccoord()) return true;
    return false;
}

void clsSyncMaat::HandleFakeRests() {
    // Integer division drops a partial staff: with 10 measures there are 2 staves, and measures 9
    // and 10 are never visited.
    for (int32_t g = 1; g <= GetMaatGroupCount(); ++g) {
        clsMaat& voiceOne = *GetMaatGroupItem(g);
        const bool hasFake = voiceOne.HasFakeAccoord();
        const bool hasContent = staffHasContent(g);
        // These two cases exclude each other. A staff with content and no fake rest, or with a
        // fake rest and no content, is left as it is.
        if (hasContent && hasFake) voiceOne.RemoveFake();
        if (!hasContent && !hasFake) voiceOne.AddFake();
    }
}

int32_t clsSyncMaat::WUnits() {
    // Only a flagged bar with a synchroniser is laid out again. Otherwise the stored width is
    // returned, which is 0 until it is set or laid out.
    if (dirty_->Change() && synchroniser_) synchroniser_->SyncBar(*this);
    return wunits_;
}

template <class T>
bool clsSyncMaat::storeAndFlagWhenNew(T& field, const T& value) {
    // An equal value returns false without raising the flag, so the callers below skip
    // ValuesInForceMoved too.
    if (field == value) return false;
    field = value;
    setFlag();
    return true;
}

void clsSyncMaat::KeySignatureNr(int32_t value) {
    if (storeAndFlagWhenNew(keySignatureNr_, value)) dirty_->ValuesInForceMoved();
}
void clsSyncMaat::TimeSignatureAbove(int32_t value) {
    if (storeAndFlagWhenNew(timeSignatureAbove_, value)) dirty_->ValuesInForceMoved();
}
void clsSyncMaat::TimeSignatureBelow(int32_t value) {
    if (storeAndFlagWhenNew(timeSignatureBelow_, value)) dirty_->ValuesInForceMoved();
}
void clsSyncMaat::TimeSignatureGraphical(bool value) {
    if (storeAndFlagWhenNew(timeSignatureGraphical_, value)) dirty_->ValuesInForceMoved();
}
// Repeat signs never take part in the values in force, so these setters only raise the flag.
void clsSyncMaat::RepeatLeft(int32_t value) { storeAndFlagWhenNew(repeatLeft_, value); }
void clsSyncMaat::RepeatRight(int32_t value) { storeAndFlagWhenNew(repeatRight_, value); }
void clsSyncMaat::RepeatLineType(int32_t value) { storeAndFlagWhenNew(repeatLineType_, value); }
void clsSyncMaat::RepeatText(const std::string& value) { storeAndFlagWhenNew(repeatText_, value); }

void clsSyncMaat::SetTimeSignature(int32_t above, int32_t below) { SetTimeSignatureEx(above, below, true); }

void clsSyncMaat::SetTimeSignatureEx(int32_t above, int32_t below, bool graphical) {
    // Unlike the single setters, nothing is compared here, so even unchanged values raise the flag
    // and mark the values in force as moved.
    timeSignatureAbove_ = above;
    timeSignatureBelow_ = below;
    timeSignatureGraphical_ = graphical;
    setFlagMovingValuesInForce();
}

} // namespace vl
