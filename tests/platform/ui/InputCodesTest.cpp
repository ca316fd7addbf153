/*
 * Checks the pure conversions from Qt buttons and modifiers to mouse flags and shift state, and
 * from Qt keys to virtual key codes.
 */
#include "platform/ui/InputCodes.h"

#include <gtest/gtest.h>

using namespace platform::ui;

TEST(InputCodes, MouseFlagsCombineButtonsAndKeys) {
    EXPECT_EQ(mouseFlags(Qt::LeftButton, Qt::NoModifier), 1);
    EXPECT_EQ(mouseFlags(Qt::RightButton, Qt::ShiftModifier), 2 + 4);
    // Buttons and keys are separate bits, so middle 16, left 1 and Control 8 add up to 25; Alt has
    // no mouse flag.
    EXPECT_EQ(mouseFlags(Qt::MiddleButton | Qt::LeftButton, Qt::ControlModifier), 16 + 1 + 8);
    EXPECT_EQ(mouseFlags(Qt::NoButton, Qt::AltModifier), 0);
}

TEST(InputCodes, ShiftStateIsShiftCtrlAlt) {
    EXPECT_EQ(shiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(shiftState(Qt::ControlModifier | Qt::AltModifier), 6);
    // The keypad modifier is not part of the shift state.
    EXPECT_EQ(shiftState(Qt::KeypadModifier), 0);
}

TEST(InputCodes, VirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t code;
    };
    // Codes follow the unshifted key: Shift with ! gives 49, the code for 1. The keypad modifier
    // turns 5 and + into their keypad codes, and a key with no code, such as volume up, gives 0.
    const Case cases[] = {
        {Qt::Key_A, Qt::ShiftModifier, 65},     {Qt::Key_Z, Qt::NoModifier, 90},
        {Qt::Key_5, Qt::NoModifier, 53},        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},  {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Delete, Qt::NoModifier, 46},   {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Down, Qt::NoModifier, 40},     {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},   {Qt::Key_F1, Qt::NoModifier, 0x70},
        {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Comma, Qt::NoModifier, 0xBC},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyCode(c.key, c.modifiers), c.code) << std::hex << c.key;
}
