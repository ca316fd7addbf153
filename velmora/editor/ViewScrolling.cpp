/*
 * Converts between scroll values, counted in tens of page units, and compositor positions.
 * axisView splits a scene position into a viewport origin and a control offset. valueAfterZoom
 * keeps the middle of the visible drawing fixed across a zoom, and ensureVisible moves the scroll
 * values just far enough to show a rectangle. Both of the last two round half to even and clamp
 * into the minimum-to-maximum range.
 */
#include "velmora/editor/ViewScrolling.h"

#include "platform/lang/Numeric.h"

#include <algorithm>

namespace vl::viewscrolling {

namespace {

constexpr int32_t kOriginStep = 5000;

// Scene pixels of a scroll value, in double precision and 64 bits: a wide
// score in scroll view at a large zoom goes far past 16 bits, and past what
// single precision holds to the pixel.
int64_t scenePixels(float zoom, int32_t value) {
    // At zoom 1.5 and value 200 this is 1.5 × 2000 = 3000 scene pixels.
    return int64_t(platform::roundHalfEven(double(zoom) * (double(value) * 10)));
}

int32_t clamped(double value, int32_t minimum, int32_t maximum) {
    // Taking the larger of maximum and minimum keeps std::clamp's precondition; when the maximum
    // lies below the minimum, the minimum wins.
    return int32_t(std::clamp(platform::roundHalfEven(value), double(minimum), double(std::max(maximum, minimum))));
}

} // namespace

AxisView axisView(float zoom, int32_t value) {
    // With 3000 pixels the edge is 8000 and the rest 3000, giving origin 5000 and offset -3000.
    // The clamp at 0 keeps the rest from ever being negative.
    const int64_t edge = std::clamp<int64_t>(scenePixels(zoom, value) + kSceneOrigin, 0, INT32_MAX);
    const int64_t rest = edge % kOriginStep;
    return {int32_t(edge - rest), int32_t(-rest)};
}

double valuePixels(float zoom) { return double(zoom) * 10; }

int32_t valueAfterZoom(const Axis& axis, float from, float to) {
    const double start = axis.value * 10.0, end = start + axis.pixels / double(from);
    const double shownStart = std::max(start, axis.drawnStart), shownEnd = std::min(end, axis.drawnEnd);
    const double middle = shownStart < shownEnd ? (shownStart + shownEnd) / 2
                                                : std::clamp((start + end) / 2, axis.drawnStart, axis.drawnEnd);
    // Half the view at the new zoom is subtracted: with middle 3000, 800 pixels and zoom 2, the
    // start is 2800, which gives value 280.
    return clamped((middle - axis.pixels / 2 / double(to)) / 10, axis.minimum, axis.maximum);
}

ScrollValues ensureVisible(const View& view, double left, double top, double right, double bottom) {
    const double l = left - view.margin, r = right + view.margin;
    const double t = top - view.margin, b = bottom + view.margin;
    double sx = view.now.horizontal * 10.0, sy = view.now.vertical * 10.0;
    double h = view.now.horizontal, v = view.now.vertical;
    // The left side is checked before the right, so when the rectangle is wider than the view the
    // right-side check comes last and wins.
    if (l < sx) {
        h = l / 10;
        sx = h * 10;
    }
    if (r > sx + view.width) h = (r - view.width) / 10;
    if (t < sy) {
        v = t / 10;
        sy = v * 10;
    }
    if (b > sy + view.height) v = (b - view.height) / 10;
    // A rectangle taller than the view overrides both vertical checks and is centred instead.
    if (b - t > view.height) v = ((t + b) / 2 - view.height / 2) / 10;
    return {clamped(h, view.minimum.horizontal, view.maximum.horizontal),
            clamped(v, view.minimum.vertical, view.maximum.vertical)};
}

} // namespace vl::viewscrolling
