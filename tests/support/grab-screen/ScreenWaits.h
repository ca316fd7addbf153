#pragma once
#include <optional>
#include <string>
#include <vector>

// The screen waits of the end-to-end runs, which look at the X display the
// program runs on (screen pixels throughout); grab-screen and the runs'
// probes offer them:
//
//   wait-ink <x> <y> <width> <height>
//     Waits until the screen shows something black in the rectangle: the
//     score has been drawn there.
//   wait-colour <rrggbb> <x> <y> <width> <height>
//     Waits until the screen shows the colour (hexadecimal red, green and
//     blue) in the rectangle, or one near it.
//   wait-change <reference.png> <x> <y> <width> <height>
//     Waits until the screen in the rectangle differs from the same
//     rectangle of the reference screenshot.
//   wait-still <ms> <x> <y> <width> <height> [screenshot.png]
//     Waits until the screen in the rectangle has stayed the same for the
//     milliseconds given and over three looks in a row (a busy machine may
//     keep the program from drawing for a while), then writes the whole
//     screen to the screenshot.
//   wait-same <reference.png> <x> <y> <width> <height>
//     Waits until the screen in the rectangle is the same as that rectangle
//     of the reference screenshot.
//   ink <picture.png>
//     Succeeds at once when the picture holds something black: a printed
//     page that is not blank.
//   scrolled <reference.png> <x> <y> <width> <height>
//     Waits until the view in the rectangle has scrolled from the reference
//     screenshot and come to rest, a shift along one direction making the
//     screen agree with the reference, then prints how far,
//     "<across> <down>" in pixels, the content having moved the other way.
//   wait-pointer-free
//     Waits until no window holds the pointer (a control that captured it
//     at a press, an open menu), so that a move goes where it points.
//   pointer-held
//     Succeeds at once when a window holds the pointer now.
//   shot <screenshot.png>
//     Waits until the whole screen has settled, a text cursor blinking in
//     a box being no drawing, then writes it to the screenshot.
//   wait-selection <text>
//     Waits until the X selection holds exactly the text.
//
// The waits give up after XS_PATIENCE seconds of the environment, two
// minutes without it: a machine many times slower than usual has time
// enough, and a broken program still ends the run.
namespace vl::test {

// The exit status of the wait the arguments name; none when they name no
// wait. Needs a QGuiApplication.
std::optional<int> runScreenWait(const std::vector<std::string>& args);

// A probe's whole main: a QGuiApplication, then run over the arguments; an
// error it throws is printed after the probe's name and gives status 1.
int runProbe(const char* name, int argc, char** argv, int (*run)(const std::vector<std::string>&));

inline constexpr const char* kScreenWaitUsage =
    "wait-ink <x> <y> <width> <height> | wait-colour <rrggbb> <x> <y> <width> <height> | wait-change <reference.png> "
    "<x> <y> <width> <height> |"
    " wait-still <ms> <x> <y> <width> <height> [screenshot.png] | wait-same <reference.png> <x> <y> <width> <height> |"
    " ink <picture.png> | scrolled <reference.png> <x> <y> <width> <height> | wait-pointer-free |"
    " pointer-held | shot <screenshot.png> | wait-selection <text>";

} // namespace vl::test
