#pragma once
#include <optional>
#include <string>
#include <vector>

// The screen waits of the end-to-end runs' probes, which look at the X
// display the program runs on (screen pixels throughout):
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
//     milliseconds given, then writes the whole screen to the screenshot.
//   wait-same <reference.png> <x> <y> <width> <height>
//     Waits until the screen in the rectangle is the same as that rectangle
//     of the reference screenshot.
//   ink <picture.png>
//     Succeeds at once when the picture holds something black: a printed
//     page that is not blank.
//   scrolled <reference.png> <x> <y> <width> <height>
//     Prints how far the view in the rectangle has scrolled since the
//     reference screenshot, "<across> <down>" in pixels, the content having
//     moved the other way; fails when no shift along one direction makes
//     the screen agree with the reference.
//
// The waits give up after 30 s, so a loaded machine has time enough and a
// broken program still ends the run.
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
    " ink <picture.png> | scrolled <reference.png> <x> <y> <width> <height>";

} // namespace vl::test
