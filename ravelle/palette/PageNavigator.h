#pragma once
#include <cstdint>
#include <string>

namespace ravelle {

// What the page navigator needs of the palette around it: the ChangePage
// event, whose handlers may change the page they are given, and the
// page-number box.
class PageNavigatorView {
public:
    virtual ~PageNavigatorView() = default;
    virtual void raiseChangePage(std::int32_t& newval) = 0;
    virtual std::string pageBoxText() = 0;
    // Rewriting the box with a different text runs boxChanged again.
    virtual void setPageBoxText(const std::string& text) = 0;
};

// The page number of the host's view and its upper bound. Every change the
// user makes (buttons, box) or the host makes through PageNr or MaxPageNr
// is announced by ChangePage before it takes effect; SetPageNrNoEvent is the
// host's silent way. Page 0 stands for the host's scroll view.
class PageNavigator {
public:
    explicit PageNavigator(PageNavigatorView& view) : view_(view) {}

    std::int32_t PageNr() const { return pageNr_; }
    void setPageNr(std::int32_t value);
    std::int32_t MaxPageNr() const { return maxPageNr_; }
    // Pulls the page down to a lower maximum.
    void setMaxPageNr(std::int32_t value);
    void SetPageNrNoEvent(std::int32_t value);

    // Stops at 0.
    void pageDownClicked();
    // Stops at MaxPageNr.
    void pageUpClicked();
    // A number in the box turns the page, kept within 0 to MaxPageNr; any
    // other text is replaced by the page number at once.
    void boxChanged();

private:
    PageNavigatorView& view_;
    std::int32_t pageNr_ = 1;
    std::int32_t maxPageNr_ = 100;
    bool raiseChangePage_ = true;
};

} // namespace ravelle
