/*
 * Derives the rhythmic answers of the editing tool from its code. A note or rest code maps to a
 * value index from 0 for whole to 7 for 1/128, which picks ticks, half width and rest glyph from
 * three parallel tables; dots and the triplet option then scale the result. While a chord is being
 * dragged, the questions of its look go to that chord instead of the code.
 */
#include "velmora/editor/clsCursor.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/Numeric.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"

#include <array>
#include <string>

namespace vl {

namespace {

// By value, whole to 1/128.
constexpr std::array<int32_t, 8> kTicks = {kWholeNoteTicks,      kWholeNoteTicks / 2,  kWholeNoteTicks / 4,
                                           kWholeNoteTicks / 8,  kWholeNoteTicks / 16, kWholeNoteTicks / 32,
                                           kWholeNoteTicks / 64, kWholeNoteTicks / 128};
// Half the width in page units of each value, whole first; WunitsInMeasure doubles it.
constexpr std::array<int32_t, 8> kHalfWidths = {300, 250, 200, 150, 100, 75, 50, 25};
constexpr std::array<int32_t, 8> kRestSigns = {
    sign::kWholeRest,     sign::kHalfRest,         sign::kQuarterRest,     sign::kEighthRest,
    sign::kSixteenthRest, sign::kThirtySecondRest, sign::kSixtyFourthRest, sign::kHundredTwentyEighthRest};
// A value's codes: the listed one and the two after it.
constexpr int32_t kCodesPerValue = 3;
constexpr int32_t kValues = 8;

// One dot adds half the value, two add three quarters; every other count, 0 and three or more
// among them, adds nothing.
double dotFactor(int32_t periods) {
    switch (periods) {
    case 1: return 1.5;
    case 2: return 1.75;
    default: return 1.0;
    }
}

// A triplet value is two thirds of the plain one: a width of 400 gives 266.67 before
// platform::toLong makes a whole number of it.
int32_t inTriplet(int32_t value, bool isTuplet) { return isTuplet ? platform::toLong(value * 2.0 / 3.0) : value; }

int32_t unknownCode(const char* member, int32_t code) {
    platform::msgBox(std::string("clsCursor.") + member + "() has an unknown CursorID:" + std::to_string(code));
    return 0;
}

// Each value has three consecutive codes: with first 1, codes 7, 8 and 9 all give (code − 1) / 3 =
// 2, the quarter. Codes below first give −1, and so does code 25, whose index 8 is past the eight
// values.
int32_t indexFrom(int32_t code, int32_t first) {
    const int32_t index = (code - first) / kCodesPerValue;
    return code >= first && index < kValues ? index : -1;
}

} // namespace

// A rest code such as 200 gives (200 − 1) / 3 = 66 here, past the values, so it never reads as a
// note.
int32_t clsCursor::noteValueIndex() const { return indexFrom(CursorID, kWholeNote); }

int32_t clsCursor::valueIndex() const {
    const int32_t note = noteValueIndex();
    return note >= 0 ? note : indexFrom(CursorID, kWholeRest);
}

// Dots are applied before the triplet, and each step is rounded by platform::toLong.
int32_t clsCursor::Duration() const {
    const int32_t value = valueIndex();
    if (value < 0) return unknownCode("Duration", CursorID);
    return inTriplet(platform::toLong(kTicks[size_t(value)] * dotFactor(Periods)), IsTuplet);
}

int32_t clsCursor::WunitsInMeasure() const {
    const int32_t value = valueIndex();
    if (value < 0) return unknownCode("WunitsInMeasure", CursorID);
    // The dotted half width is rounded before it is doubled: a dotted quarter gives 200 × 1.5 =
    // 300, then 600.
    return inTriplet(platform::toLong(kHalfWidths[size_t(value)] * dotFactor(Periods)) * 2, IsTuplet);
}

bool clsCursor::OpenNote() const {
    if (SelectedAccoord) return SelectedAccoord->NoteOpen();
    const int32_t value = noteValueIndex();
    // Only the whole and half notes are open; rests and other tools answer false.
    return value == 0 || value == 1;
}

bool clsCursor::HasStick() const {
    if (SelectedAccoord) return SelectedAccoord->UseStick();
    // Every note from the half down has a stem; the whole note, rests and other tools have none.
    return noteValueIndex() >= 1;
}

int32_t clsCursor::FlagCount() const {
    if (SelectedAccoord) return SelectedAccoord->FlagCount();
    const int32_t value = noteValueIndex();
    // Flags start at the eighth, index 3, with 1, and grow to 5 at 1/128, index 7.
    return value >= 3 ? value - 2 : 0;
}

bool clsCursor::HasFlag() const { return FlagCount() >= 1; }

int32_t clsCursor::SignNr() const {
    const int32_t rest = indexFrom(CursorID, kWholeRest);
    // Only rest codes have a glyph here.
    return rest >= 0 ? kRestSigns[size_t(rest)] : -1;
}

bool clsCursor::SameAsAcc(const clsAccoord& acc) const {
    // All eight properties must match, the dots and the triplet option included, for the chord to
    // count as already having the tool's value.
    return acc.Duration() == Duration() && acc.WunitsInMeasure() == WunitsInMeasure() && acc.UseStick() == HasStick() &&
        acc.NoteOpen() == OpenNote() && acc.FlagCount() == FlagCount() && acc.PeriodCount() == Periods &&
        acc.IsTuplet() == IsTuplet && acc.SignNr() == SignNr();
}

void clsCursor::SelectNote(int32_t MaatNr, int32_t GroepNr, std::shared_ptr<clsAccoord> acc, int32_t NoteNr) {
    SelectedAccoord = std::move(acc);
    SelectedMaatNr = MaatNr;
    SelectedGroepNr = GroepNr;
    selectedNoteNr = NoteNr;
    // The destination starts on the note that was picked.
    DestNoteNr = NoteNr;
}

} // namespace vl
