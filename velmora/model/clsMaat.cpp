/*
 * Keeps one measure's chords in sounding order, along with its clef, and reports every change
 * through the bar flag that clsSyncMaat hands in through Constructor. Each chord the measure takes
 * in gets that same flag through the chord's own Constructor, so chords and measure share one flag
 * object. The bar decides, staff by staff, when a fake whole rest is added or removed.
 */
#include "velmora/model/clsMaat.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "velmora/model/ScoreValues.h"

namespace vl {

namespace {

// Null chords are refused before they reach the vector, so the loops below can dereference every
// stored chord.
void requireChord(const std::shared_ptr<clsAccoord>& chord) {
    if (!chord) platform::raiseError(platform::ErrObjectNotSet);
}

} // namespace

// Every measure of a score gets the bar's flag before use; one that has
// none has no bar to tell, so there is nothing to raise.
void clsMaat::setFlag() {
    if (dirty_) dirty_->Change(true);
}

void clsMaat::bindAndFlag(const std::shared_ptr<clsAccoord>& chord) {
    // The chord gets the flag before the flag is raised; a measure that has no flag passes a null
    // flag on.
    chord->Constructor(dirty_);
    setFlag();
}

void clsMaat::AddAccoord(std::shared_ptr<clsAccoord> chord) {
    requireChord(chord);
    chords_.Add(chord);
    bindAndFlag(chord);
}

void clsMaat::AddAccoordAfter(std::shared_ptr<clsAccoord> chord, const std::shared_ptr<clsAccoord>& anchor) {
    requireChord(chord);
    // A missing anchor makes Find return -1, and a null anchor is treated the same way, so both
    // cases insert at position 1. An anchor at position 3 puts the new chord at 4.
    const int32_t at = anchor ? chords_.Find(anchor) : -1;
    chords_.InsertAt(at == -1 ? 1 : at + 1, chord);
    bindAndFlag(chord);
}

void clsMaat::RemoveAccoord(const std::shared_ptr<clsAccoord>& chord) {
    chords_.RemoveItem(chord);
    setFlag();
}

void clsMaat::ClearAllAccoorden() {
    chords_.Clear();
    setFlag();
}

void clsMaat::MustHaveAccCount(int32_t n) {
    // Each removal takes position n + 1, so with five chords and n = 3, chord 4 goes and then
    // chord 5. Added chords go through AddAccoord, which raises the flag.
    if (n < 0) platform::raiseError(platform::ErrInvalidCall, "A measure cannot hold fewer than 0 chords.");
    while (chords_.Count() > n) chords_.Remove(n + 1);
    while (chords_.Count() < n) AddAccoord(newChord());
}

void clsMaat::AccoordenStickDirOverwrite(int32_t stickdir) {
    for (int32_t i = 1; i <= chords_.Count(); ++i) chords_.Item(i)->StickDirOverwritten(stickdir);
}

int32_t clsMaat::TotalDuration() const {
    int32_t total = 0;
    // Fake rests are summed as well, so a measure that holds only its fake rest reports 1536.
    for (int32_t i = 1; i <= chords_.Count(); ++i) total = platform::addChecked(total, chords_.Item(i)->Duration());
    return total;
}

bool clsMaat::IsWholeRest() const {
    if (chords_.Count() != 1) return false;
    const auto& only = chords_.Item(1);
    return only->SignNr() == kSignWholeRest && !only->IsTuplet();
}

bool clsMaat::HasFakeAccoord() const {
    for (int32_t i = 1; i <= chords_.Count(); ++i)
        if (chords_.Item(i)->IsFake()) return true;
    return false;
}

bool clsMaat::HasNonFakeAccoord() const {
    for (int32_t i = 1; i <= chords_.Count(); ++i)
        if (!chords_.Item(i)->IsFake()) return true;
    return false;
}

void clsMaat::RemoveFake() {
    // Walking backwards keeps the positions of chords not yet visited valid while Remove closes
    // each gap.
    for (int32_t i = chords_.Count(); i >= 1; --i)
        if (chords_.Item(i)->IsFake()) chords_.Remove(i);
}

void clsMaat::AddFake() {
    auto rest = newChord();
    AddAccoord(rest);
    // The rest is added first and then given the fake duration, width and sign, so IsWholeRest
    // counts it afterwards.
    rest->Duration(kFakeRestDuration);
    rest->WunitsInMeasure(kFakeRestWidth);
    rest->SignNr(kSignWholeRest);
    rest->IsFake(true);
}

void clsMaat::clef(int32_t value) {
    if (value == clef_) return;
    clef_ = value;
    setFlag();
    // A clef can change the clef in force at later bars, so the values in force are marked as
    // moved as well.
    if (dirty_) dirty_->ValuesInForceMoved();
}

} // namespace vl
