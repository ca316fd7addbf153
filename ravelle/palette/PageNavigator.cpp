/*
 * Keeps the page number and its bound. Each change is announced through the view before it is
 * stored, and the box is then rewritten with the stored number.
 */
#include "ravelle/palette/PageNavigator.h"

#include "ravelle/IsDigitsOnly.h"

#include <algorithm>

namespace ravelle {

void PageNavigator::setPageNr(std::int32_t value) {
    if (value == pageNr_) return;
    std::int32_t newval = value;
    // A handler may rewrite newval, and that value is the page stored and shown.
    if (raiseChangePage_) view_.raiseChangePage(newval);
    pageNr_ = newval;
    view_.setPageBoxText(std::to_string(pageNr_));
}

void PageNavigator::setMaxPageNr(std::int32_t value) {
    if (value == maxPageNr_) return;
    maxPageNr_ = value;
    if (pageNr_ > value) setPageNr(value);
}

void PageNavigator::SetPageNrNoEvent(std::int32_t value) {
    raiseChangePage_ = false;
    setPageNr(value);
    raiseChangePage_ = true;
}

void PageNavigator::pageDownClicked() {
    if (pageNr_ > 0) setPageNr(pageNr_ - 1);
}

void PageNavigator::pageUpClicked() {
    // Widening to 64 bits keeps pageNr_ + 1 from overflowing at the largest int32_t. Example: page
    // 100 of 100 asks for 100, which setPageNr ignores.
    setPageNr(std::int32_t(std::min<std::int64_t>(std::int64_t(pageNr_) + 1, maxPageNr_)));
}

void PageNavigator::boxChanged() {
    const std::string text = view_.pageBoxText();
    if (!IsDigitsOnly(text)) {
        view_.setPageBoxText(std::to_string(pageNr_));
        return;
    }
    // A number beyond 32 bits stands for the maximum.
    const std::int32_t typed = DigitsValue(text).value_or(maxPageNr_);
    if (typed != pageNr_) setPageNr(std::max(0, std::min(typed, maxPageNr_)));
}

} // namespace ravelle
