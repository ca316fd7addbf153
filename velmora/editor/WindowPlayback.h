#pragma once
#include "velmora/editor/ScorePlayback.h"

namespace vl {

class frmTestVM;
class ViewState;

// The playback follow on a document window: its page, its page layout, its
// cursor layer under the playback group (document bitmap 6, colourised
// white), kept in the window's view state, and its scrolling.
class WindowPlaybackView : public PlaybackFollowView {
public:
    explicit WindowPlaybackView(frmTestVM& window);

    int32_t CurrentPage() const override;
    void ShowPage(int32_t page) override;
    void ShowBarInScrollView(int32_t bar) override;
    clsAllePaginas& Pages() override;
    bool HasPlaybackCursor() const override;
    void DrawPlaybackCursor(double x, double y, double width, double height) override;
    void RemovePlaybackCursor() override;
    void EnsureVisibleRect(double left, double top, double right, double bottom) override;

private:
    frmTestVM& window_;
    ViewState& view_;
};

} // namespace vl
