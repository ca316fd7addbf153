#pragma once
#include "velmora/editor/ScorePlayback.h"

namespace vl {

class DocumentScene;
class DrawnPages;
class ViewNavigation;
class ViewState;

// The playback follow on a document window: its page, its page layout, its
// cursor layer in the scene's playback group, kept in the window's view
// state, and its scrolling.
class WindowPlaybackView : public PlaybackFollowView {
public:
    WindowPlaybackView(ViewState& view, DocumentScene& scene, DrawnPages& pages, ViewNavigation& navigation);

    int32_t CurrentPage() const override;
    void ShowPage(int32_t page) override;
    void ShowBarInScrollView(int32_t bar) override;
    clsAllePaginas& Pages() override;
    bool HasPlaybackCursor() const override;
    void DrawPlaybackCursor(double x, double y, double width, double height) override;
    void RemovePlaybackCursor() override;
    void EnsureVisibleRect(double left, double top, double right, double bottom) override;

private:
    ViewState& view_;
    DocumentScene& scene_;
    DrawnPages& pages_;
    ViewNavigation& navigation_;
};

} // namespace vl
