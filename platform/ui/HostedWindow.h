#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <cstdint>

class QWidget;

// The windows of controls that hosts place on their forms: a control hands
// out its window as a number of the handle table (through
// com::IWindowedControl), and a host turns that number back into the widget.
namespace platform::ui {

// The window's number, made on first request; 0 for no window.
std::int32_t windowNumber(QWidget* window);
// The number goes when the window is destroyed, by whoever destroys it, so
// it never comes to name another widget made later at the same address.
void forgetNumberWhenDestroyed(QWidget* window);
// The window of a control that answers com::IWindowedControl; null when it
// has none (any more).
QWidget* controlWindow(com::IUnknown* control);
// The way back, for controls inside other controls that a host only meets
// as windows: the window names its control by the control's object number,
// which holds no reference. Empty when the window names none or the
// control is gone.
void nameControlOfWindow(QWidget* window, com::IUnknown* control);
com::ComPtr<com::IUnknown> controlOfWindow(const QWidget* window);
// The control that owns the window is going: the window leaves its host and
// its number at once, and is deleted once the event it may be handling (a
// click whose handler released the control) is over.
void retireWindow(QWidget* window);

} // namespace platform::ui
