#include "velmora/editor/WheelScrolling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vl {

namespace {

// A zoom such as 0.1 is no exact binary fraction: a turn that makes whole
// values must not come out a hair short of them.
constexpr double kWholeValueSlack = 1e-6;

double wholeValues(double values) {
    const double nearest = std::round(values);
    if (std::abs(values - nearest) <= kWholeValueSlack * std::max(1.0, std::abs(values))) return nearest;
    return std::trunc(values);
}

} // namespace

// The wheel moves one bar, as over a scroll area: the one of the direction
// it turns most in. The angle wins over pixels, which some devices tell
// unreliably; pixels count only from a device that tells no angle.
viewscrolling::ScrollValues WheelScrolling::turn(const Turn& turn, const View& view) {
    const bool byAngle = turn.angleX != 0 || turn.angleY != 0;
    const double notchPixels = view.wheelLines * kLinePixels;
    const double x = byAngle ? turn.angleX * notchPixels / kNotch : turn.pixelX;
    const double y = byAngle ? turn.angleY * notchPixels / kNotch : turn.pixelY;
    const bool turnedAcross = std::abs(x) > std::abs(y);
    const double towardsStart = turnedAcross ? x : y;
    viewscrolling::ScrollValues values{view.across.value, view.down.value};
    if (turn.sideways || turnedAcross)
        values.horizontal = scrolled(restAcross_, view.across, -towardsStart, view.valuePixels);
    else
        values.vertical = scrolled(restDown_, view.down, -towardsStart, view.valuePixels);
    return values;
}

int32_t WheelScrolling::scrolled(double& rest, const Bar& bar, double pixels, double valuePixels) {
    if (pixels == 0 || !(valuePixels > 0)) return bar.value;
    if (rest * pixels < 0) rest = 0; // turned back: what was left goes
    const double most = std::max(bar.viewPixels, valuePixels);
    rest = std::clamp(rest + pixels, -most, most);
    const double values = wholeValues(rest / valuePixels);
    rest -= values * valuePixels;
    const double maximum = std::max(bar.minimum, bar.maximum);
    const double target = bar.value + values;
    const bool atTheEnd = pixels > 0 ? target >= maximum : target <= bar.minimum;
    if (atTheEnd) rest = 0; // nothing waits to scroll past the end
    return int32_t(std::clamp(target, double(bar.minimum), maximum));
}

} // namespace vl
