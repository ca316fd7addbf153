#pragma once
#include <cstdint>

namespace vl {

// What the helpers of a document window (mouse editing, the playback
// follow) ask of its scrolling and its page choice.
class ViewNavigation {
public:
    // Shows another page as the palette's page navigator would: the page is
    // drawn, with no undo snapshot.
    virtual void ShowPage(int32_t page) = 0;
    // In scroll view, scrolls a bar that is not drawn yet into view, which
    // draws it.
    virtual void ShowBarInScrollView(int32_t bar) = 0;
    // Scrolls so that the rectangle (page units) is in view.
    virtual void EnsureVisibleRect(double left, double top, double right, double bottom) = 0;

protected:
    ~ViewNavigation() = default;
};

} // namespace vl
