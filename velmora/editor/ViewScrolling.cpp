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
    return int64_t(platform::roundHalfEven(double(zoom) * (double(value) * 10)));
}

int32_t clamped(double value, int32_t maximum) {
    return int32_t(std::clamp(platform::roundHalfEven(value), 0.0, double(std::max(maximum, 0))));
}

// The value whose view has the page unit at the middle of `pixels` that the
// view of `value` at zoom `from` has there.
double valueKeepingMiddle(int32_t value, double pixels, float from, float to) {
    const double middle = value * 10.0 + pixels / 2 / double(from);
    return (middle - pixels / 2 / double(to)) / 10;
}

} // namespace

HorizontalView horizontalView(float zoom, int32_t value) {
    const int64_t x = std::clamp<int64_t>(scenePixels(zoom, value) + kSceneOrigin, 0, INT32_MAX);
    const int64_t rest = x % kOriginStep;
    return {int32_t(x - rest), int32_t(-rest)};
}

int32_t verticalControlTop(float zoom, int32_t value) {
    return int32_t(std::clamp<int64_t>(-scenePixels(zoom, value) - kSceneOrigin, INT32_MIN, INT32_MAX));
}

ScrollValues keepMiddle(ScrollValues now, ScrollValues maximum, double width, double height, float from, float to) {
    return {clamped(valueKeepingMiddle(now.horizontal, width, from, to), maximum.horizontal),
            clamped(valueKeepingMiddle(now.vertical, height, from, to), maximum.vertical)};
}

ScrollValues ensureVisible(const View& view, double left, double top, double right, double bottom) {
    const double l = left - view.margin, r = right + view.margin;
    const double t = top - view.margin, b = bottom + view.margin;
    double sx = view.now.horizontal * 10.0, sy = view.now.vertical * 10.0;
    double h = view.now.horizontal, v = view.now.vertical;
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
    if (b - t > view.height) v = ((t + b) / 2 - view.height / 2) / 10;
    return {clamped(h, view.maximum.horizontal), clamped(v, view.maximum.vertical)};
}

} // namespace vl::viewscrolling
