/*
 * Page changes report whether they cross between scroll view and page view.
 */
#include "velmora/editor/ViewState.h"

namespace vl {

bool ViewState::ShowPage(int32_t page) {
    const bool otherView = IsScrollView() != (page == kScrollView);
    currentPage_ = page;
    return otherView;
}

} // namespace vl
