#pragma once
#include "velmora/editor/ViewScrolling.h"

#include <cstdint>

namespace vl {

// How far a turn of the mouse wheel scrolls a document window. As over any
// scroll area, a notch scrolls the desktop's wheel lines of 20 screen
// pixels each, at every zoom and whatever the scroll bars count in; a wheel
// of finer steps, or a touchpad that tells pixels, scrolls in proportion.
// The bars move in whole values, so what has been turned but falls short of
// a value waits for the next turn the same way.
class WheelScrolling {
public:
    // A notch of a common wheel, in eighths of a degree.
    static constexpr int32_t kNotch = 120;
    static constexpr double kLinePixels = 20;

    // One wheel event. Angles in eighths of a degree, positive away from
    // the user or to the left; pixels where the device tells them, with the
    // same signs. Sideways: Shift was held, or the wheel is over the
    // horizontal scroll bar.
    struct Turn {
        int32_t angleX = 0, angleY = 0;
        int32_t pixelX = 0, pixelY = 0;
        bool sideways = false;
    };
    // A scroll bar and the size of the view along it, in screen pixels.
    struct Bar {
        int32_t value, minimum, maximum;
        double viewPixels;
    };
    struct View {
        Bar across, down;
        double valuePixels; // screen pixels of one scroll value
        int32_t wheelLines; // the desktop's lines per notch
    };

    // The scroll values after the turn: one of them moves, by no more than
    // a view at a time, within its bar's range.
    viewscrolling::ScrollValues turn(const Turn& turn, const View& view);

private:
    static int32_t scrolled(double& rest, const Bar& bar, double pixels, double valuePixels);

    // Screen pixels turned but not yet scrolled, towards the end.
    double restAcross_ = 0;
    double restDown_ = 0;
};

} // namespace vl
