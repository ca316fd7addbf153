/*
 * Converts Qt mouse buttons, modifiers and keys into the flag sums and virtual-key codes of
 * InputFlags.h. virtualKeyCode tries keypad keys first, then letters, digits and function keys by
 * arithmetic, then shifted digits, and last the named-key table.
 */
#include "platform/ui/InputCodes.h"

#include <array>
#include <utility>

namespace platform::ui {
namespace {

// Keys outside the letter and digit ranges, with their virtual-key codes.
constexpr std::pair<int, int32_t> kNamedKeys[] = {
    {Qt::Key_Backspace, 0x08},  {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},     {Qt::Key_Enter, 0x0D},      {Qt::Key_Shift, 0x10},      {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},        {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},   {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},      {Qt::Key_PageUp, 0x21},     {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},       {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},       {Qt::Key_Print, 0x2C},      {Qt::Key_Insert, 0x2D},     {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},       {Qt::Key_Meta, 0x5B},       {Qt::Key_Menu, 0x5D},       {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Semicolon, 0xBA},  {Qt::Key_Colon, 0xBA},      {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},       {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},       {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},     {Qt::Key_Greater, 0xBE},    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},   {Qt::Key_QuoteLeft, 0xC0},  {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},  {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},        {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

// Shifted digits on a US keyboard report the digit's key.
constexpr std::array<int, 10> kShiftedDigits{
    Qt::Key_ParenRight, Qt::Key_Exclam,      Qt::Key_At,        Qt::Key_NumberSign, Qt::Key_Dollar,
    Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,   Qt::Key_ParenLeft};

// Keypad digits count up from 0x60, so keypad 7 gives 0x67. Any other key answers 0, and the
// caller then falls through to the general rules.
int32_t keypadCode(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Plus: return 0x6B;
    case Qt::Key_Minus: return 0x6D;
    case Qt::Key_Period: return 0x6E;
    case Qt::Key_Slash: return 0x6F;
    default: return 0;
    }
}

// This is a linear search. Several shifted Qt keys share their unshifted key's code; Key_Colon and
// Key_Semicolon both give 0xBA. An unlisted key answers 0.
int32_t namedKeyCode(int key) {
    for (const auto& [qtKey, code] : kNamedKeys)
        if (qtKey == key) return code;
    return 0;
}

} // namespace

int32_t mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int32_t flags = 0;
    if (buttons & Qt::LeftButton) flags |= MouseLeft;
    if (buttons & Qt::RightButton) flags |= MouseRight;
    if (buttons & Qt::MiddleButton) flags |= MouseMiddle;
    // Alt is not reported in mouse flags, only in shiftState.
    if (modifiers & Qt::ShiftModifier) flags |= MouseShift;
    if (modifiers & Qt::ControlModifier) flags |= MouseControl;
    return flags;
}

int32_t shiftState(Qt::KeyboardModifiers modifiers) {
    int32_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= ShiftKey;
    if (modifiers & Qt::ControlModifier) state |= ControlKey;
    if (modifiers & Qt::AltModifier) state |= AltKey;
    return state;
}

int32_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    // This is checked first so that a keypad digit or operator gets its keypad code: keypad 5
    // gives 0x65 rather than 53. Keypad keys that keypadCode does not know fall through to the
    // rules below.
    if (modifiers & Qt::KeypadModifier) {
        if (const int32_t code = keypadCode(qtKey)) return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey; // Qt's letter keys are the upper-case character codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    // Qt numbers its function keys consecutively, so F3 becomes 0x70 + 2 = 0x72.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
    // The index in kShiftedDigits is the digit: Key_Exclam sits at 1 and gives Key_0 + 1, which is
    // 49.
    for (size_t digit = 0; digit < kShiftedDigits.size(); ++digit)
        if (kShiftedDigits[digit] == qtKey) return int32_t(Qt::Key_0 + digit);
    return namedKeyCode(qtKey);
}

} // namespace platform::ui
