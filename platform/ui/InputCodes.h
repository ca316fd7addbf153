#pragma once
#include "platform/ui/InputFlags.h"

#include <cstdint>

#include <Qt>

// Qt's mouse and key events turned into the numbers controls report to
// their hosts: key-state flags of mouse messages, virtual-key codes and the
// shift state of key events.
namespace platform::ui {

// The buttons held during the event and the Shift and Ctrl keys.
int32_t mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// 1 Shift, 2 Ctrl, 4 Alt, added together.
int32_t shiftState(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key: letters and digits are their upper-case
// character codes, whatever the shift state (Shift+A is 65, Shift+1 is 49);
// 0 for a key that has none.
int32_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace platform::ui
