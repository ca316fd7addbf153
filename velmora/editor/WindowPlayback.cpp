#include "velmora/editor/WindowPlayback.h"

#include "velmora/editor/frmTestVM.h"

#include "layrix/LayrixConstants.h"
#include "ravelle/RavelleControls.h"

namespace vl {

namespace {

constexpr int32_t kCursorBitmap = 6;
constexpr int32_t kCursorColour = 0xFFFFFF;

} // namespace

WindowPlaybackView::WindowPlaybackView(frmTestVM& window) : window_(window), view_(window.View()) {}

int32_t WindowPlaybackView::CurrentPage() const { return view_.CurrentPage(); }

// As the palette's page navigator would, without its event: the window's
// own page change draws the page and stores no snapshot.
void WindowPlaybackView::ShowPage(int32_t page) {
    if (ravelle::_UCFormChoice* palette = window_.UCFormChoice()) palette->SetPageNrNoEvent(page);
    window_.UCFormChoice_ChangePage(page);
}

void WindowPlaybackView::ShowBarInScrollView(int32_t bar) { window_.ShowBarInScrollView(bar); }

clsAllePaginas& WindowPlaybackView::Pages() { return window_.Pages; }

bool WindowPlaybackView::HasPlaybackCursor() const { return view_.HasPlaybackCursor(); }

void WindowPlaybackView::DrawPlaybackCursor(double x, double y, double width, double height) {
    const int32_t layer = window_.DrawKit->DrawFiller2(window_.PlaybackGroupID, window_.DocBitmapIDs[kCursorBitmap], x,
                                                       y, width, height, kCursorColour);
    view_.PlaybackCursorDrawn(layer);
    window_.Layrix1()->RefreshLayer(layer);
}

void WindowPlaybackView::RemovePlaybackCursor() {
    layrix::ILayrix& layrix = *window_.Layrix1();
    const int32_t layer = view_.PlaybackCursorLayerID();
    layrix.SetLayerVisibility(layer, layrix::LX_VIS_HIDE);
    layrix.RefreshLayer(layer);
    layrix.RemoveLayer(layer);
    view_.PlaybackCursorRemoved();
}

void WindowPlaybackView::EnsureVisibleRect(double left, double top, double right, double bottom) {
    window_.EnsureVisibleRect(left, top, right, bottom);
}

} // namespace vl
