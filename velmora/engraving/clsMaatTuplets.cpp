/*
 * Collects the tuplet chords of one voice-measure and, when a run closes, draws its marks through
 * the kit into the parent layer. AddTuplet adds to entries_ and closes the run on a chord unlike
 * the run's first, on a non-tuplet, or on the third entry. Finish picks the mark from the run's
 * length and the middle chord's flags, then empties the list. Start must come first so that kit_
 * is set before a non-empty run is finished.
 */
#include "velmora/engraving/clsMaatTuplets.h"

#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr double kFigureLeft = 26; // the figure stands this far left of x
constexpr double kFigureGap = 40; // half the gap in the bracket for the figure
constexpr double kFigureRaise = 50;
constexpr double kHookLength = 70;

} // namespace

void clsMaatTuplets::Start(clsLYXNoot& lr, int32_t lparentLID) {
    entries_.clear();
    kit_ = &lr;
    parentLID_ = lparentLID;
}

bool clsMaatTuplets::CompareAcc(const clsAccoord& acc1, const clsAccoord& acc2) {
    return acc1.PeriodCount() == acc2.PeriodCount() && acc1.Duration() == acc2.Duration() &&
        acc1.IsTuplet() == acc2.IsTuplet();
}

void clsMaatTuplets::AddTuplet(const std::shared_ptr<clsAccoord>& Acc, double x, double y, double y2) {
    if (!Acc) platform::raiseError(platform::ErrObjectNotSet);
    // A mismatch closes the old run before this chord is judged, so a differing tuplet chord
    // starts a fresh run of its own.
    if (!entries_.empty() && !CompareAcc(*Acc, *entries_.front().chord)) Finish();
    // A non-tuplet closes any run; Finish on an empty list draws nothing, since markIncompleteRun
    // then loops over no entries.
    if (!Acc->IsTuplet()) {
        Finish();
        return;
    }
    entries_.push_back({Acc, x, y, y2});
    // The third entry closes the run at once, so entries_ never holds more than kRunLength.
    if (tupletDBCount() == kRunLength) Finish();
}

void clsMaatTuplets::Finish() {
    if (!entries_.empty() && !kit_) platform::raiseError(platform::ErrObjectNotSet);
    if (tupletDBCount() == kRunLength) {
        // The middle chord's flag count decides: flagged chords get the figure alone, unflagged
        // ones a bracket.
        if (entries_[1].chord->FlagCount() > 0)
            markBeamedRun();
        else
            drawBracket();
    } else {
        markIncompleteRun();
    }
    entries_.clear();
}

void clsMaatTuplets::markBeamedRun() {
    const Entry& middle = entries_[1];
    // Only a direction of -1 or 1 draws; any other value leaves the beamed run unmarked.
    const int32_t direction = middle.chord->StickDirOverwritten();
    if (direction == -1) kit_->DrawSign(parentLID_, sign::kTupletThree, middle.x - kFigureLeft, middle.y, kBlack);
    if (direction == 1) kit_->DrawSign(parentLID_, sign::kTupletThree, middle.x - kFigureLeft, middle.y2, kBlack);
}

void clsMaatTuplets::drawBracket() {
    const double x1 = entries_[0].x, x3 = entries_[2].x;
    // Midpoint of the outer chords, halved as a whole number: with x1 100 and x3 300, middle is
    // 200.
    const double middle = platform::intDiv(platform::toLong(x1 + x3), 2);
    const double top = std::min({entries_[0].y, entries_[1].y, entries_[2].y});
    // Line thickness is 8 scaled by the zoom and rounded, with 1 as the least.
    const double lineWidth = std::max(std::floor(8 * double(kit_->GetZoomin()) + 0.5), 1.0);
    kit_->DrawSign(parentLID_, sign::kTupletThree, middle - kFigureLeft, top - kFigureRaise, kBlack);
    // The two horizontal pieces leave a gap of twice kFigureGap around middle for the figure: with
    // x1 100 and middle 200, the left piece runs from 100 to 160 and the right starts at 240 and
    // ends at x3.
    kit_->DrawColorRectHPix(parentLID_, kBlack, x1, top, middle - kFigureGap - x1, lineWidth);
    kit_->DrawColorRectHPix(parentLID_, kBlack, middle + kFigureGap, top, x3 - (middle + kFigureGap), lineWidth);
    kit_->DrawColorRectWPix(parentLID_, kBlack, x1, top, lineWidth, kHookLength);
    kit_->DrawColorRectWPix(parentLID_, kBlack, x3, top, lineWidth, kHookLength);
}

void clsMaatTuplets::markIncompleteRun() {
    for (const Entry& entry : entries_)
        kit_->DrawSign(parentLID_, sign::kTupletThreeInParentheses, entry.x - kFigureLeft, entry.y, kRed);
}

} // namespace vl
