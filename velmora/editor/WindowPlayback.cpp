/*
 * Adapts a document window to the playback follow interface by forwarding each call to the
 * window's view state, scene, page layout or navigation. The playback cursor is kept in two
 * places: the scene holds its layer and the view state records that layer, so drawing and removing
 * the cursor update both.
 */
#include "velmora/editor/WindowPlayback.h"

#include "velmora/editor/DocumentScene.h"
#include "velmora/editor/DrawnPages.h"
#include "velmora/editor/ViewNavigation.h"
#include "velmora/editor/ViewState.h"

namespace vl {

WindowPlaybackView::WindowPlaybackView(ViewState& view, DocumentScene& scene, DrawnPages& pages,
                                       ViewNavigation& navigation)
    : view_(view), scene_(scene), pages_(pages), navigation_(navigation) {}

int32_t WindowPlaybackView::CurrentPage() const { return view_.CurrentPage(); }

void WindowPlaybackView::ShowPage(int32_t page) { navigation_.ShowPage(page); }

void WindowPlaybackView::ShowBarInScrollView(int32_t bar) { navigation_.ShowBarInScrollView(bar); }

clsAllePaginas& WindowPlaybackView::Pages() { return pages_.Pages(); }

bool WindowPlaybackView::HasPlaybackCursor() const { return view_.HasPlaybackCursor(); }

void WindowPlaybackView::DrawPlaybackCursor(double x, double y, double width, double height) {
    // The layer the scene adds is handed to the view state, which later gives its ID back for
    // removal.
    view_.PlaybackCursorDrawn(scene_.AddPlaybackCursor(x, y, width, height));
}

void WindowPlaybackView::RemovePlaybackCursor() {
    // The layer goes first, while the view state can still name it; clearing the view state first
    // would lose the ID.
    scene_.RemoveLayerShown(view_.PlaybackCursorLayerID());
    view_.PlaybackCursorRemoved();
}

void WindowPlaybackView::EnsureVisibleRect(double left, double top, double right, double bottom) {
    navigation_.EnsureVisibleRect(left, top, right, bottom);
}

} // namespace vl
