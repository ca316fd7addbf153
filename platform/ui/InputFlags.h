#pragma once
#include <cstdint>

// The numbers controls report to their hosts with mouse and key events, free
// of any GUI toolkit so that code without one can test them.
namespace platform::ui {

// Key-state flags of a mouse event, added together.
enum MouseFlag : int32_t {
    MouseLeft = 1,
    MouseRight = 2,
    MouseShift = 4,
    MouseControl = 8,
    MouseMiddle = 16,
};

// Any mouse button held.
inline constexpr int32_t AnyMouseButton = MouseLeft | MouseRight | MouseMiddle;

// The shift state of a key event, added together.
enum ShiftState : int32_t {
    ShiftKey = 1,
    ControlKey = 2,
    AltKey = 4,
};

} // namespace platform::ui
