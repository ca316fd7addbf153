/*
 * Turns a page-unit area into whole pixels at a zoom, flooring left and top and ceiling right and
 * bottom, and cuts one pixel window down to a rectangle by keeping the inner edge of each side.
 */
#include "velmora/engraving/DrawnArea.h"

#include "velmora/engraving/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

// Coordinates are clamped to this bound before the int64_t cast, so an infinite or huge value
// turns into a large whole number and never overflows the cast.
constexpr double kFarAreaPixels = 1e15;

int64_t areaPixel(double value) { return int64_t(std::clamp(value, -kFarAreaPixels, kFarAreaPixels)); }

} // namespace

PixelWindow PixelWindow::of(const DrawnArea& area, float zoom) {
    return {areaPixel(std::floor(scaled(area.left, zoom))), areaPixel(std::floor(scaled(area.top, zoom))),
            areaPixel(std::ceil(scaled(area.right, zoom))), areaPixel(std::ceil(scaled(area.bottom, zoom)))};
}

PixelWindow PixelWindow::within(int64_t l, int64_t t, int64_t r, int64_t b) const {
    return {std::max(left, l), std::max(top, t), std::min(right, r), std::min(bottom, b)};
}

} // namespace vl
