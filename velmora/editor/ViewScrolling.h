#pragma once
#include <cstdint>

// Where the view of a document window stands. The window's compositor
// control is a 30000 × 30000 pixel window inside the drawing area and the
// drawing lies at (5000, 5000) of its scene; the scroll bars count tens of
// page units. Along each axis the compositor's viewport origin moves in
// steps of 5000 pixels and the control by the rest, so that the scene
// column at the left edge, and the scene row at the top edge, is 5000 +
// value × 10 × zoom however wide or tall the drawing: the control alone
// would end 30000 pixels into the scene.
namespace vl::viewscrolling {

inline constexpr int32_t kSceneOrigin = 5000;

// One axis of the view.
struct AxisView {
    int32_t viewportOrigin; // the compositor's viewport origin, a multiple of 5000
    int32_t controlOffset; // the control's left or top in the drawing area, -4999..0
};

AxisView axisView(float zoom, int32_t value);
// The screen pixels of one scroll value.
double valuePixels(float zoom);

struct ScrollValues {
    int32_t horizontal;
    int32_t vertical;
    bool operator==(const ScrollValues&) const = default;
};

// One direction of the view, in page units where not said otherwise: the
// scroll value and its maximum, the drawing area's size in pixels, and
// where the drawing lies (the page, or the score's one line in scroll
// view).
struct Axis {
    int32_t value, maximum;
    double pixels;
    double drawnStart, drawnEnd;
    int32_t minimum = 0;
};

// The scroll value after the zoom changes from `from` to `to`: what was in
// the middle of the part of the drawing in view stays in the middle of the
// view (the drawing's nearest edge, when none of it was in view), within 0
// and the maximum. Zooming in shows more of the music that was in view,
// not of the empty paper beside it. Within the minimum and the maximum.
int32_t valueAfterZoom(const Axis& axis, float from, float to);

// What EnsureVisibleRect works with, in page units: the visible width and
// height, the margin kept round the rectangle, the scroll values now and
// their maxima.
struct View {
    double width, height, margin;
    ScrollValues now, maximum;
    ScrollValues minimum{0, 0};
};

// The scroll values that bring the rectangle, with its margins, into view:
// unchanged when it is in view, its right side winning when it is wider
// than the view, centred vertically when it is taller. Values are kept
// within 0 and the maxima.
ScrollValues ensureVisible(const View& view, double left, double top, double right, double bottom);

} // namespace vl::viewscrolling
