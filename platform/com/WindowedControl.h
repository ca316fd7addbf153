#pragma once
#include "platform/com/Unknown.h"

#include <cstdint>

// How a host finds the window of any control it has created, whatever the
// control's own interface offers, so that every control is placed on a form
// the same way. The answer is a number of the handle table
// (platform::HandleTable, kind Window) standing for the control's QWidget;
// 0 when the control has no window any more.
namespace com {

inline constexpr IID IID_IWindowedControl = {
    0x26F70110, 0x0353, 0x4DF3, {0xA2, 0xBF, 0x5C, 0xBE, 0xCD, 0xA0, 0xA7, 0x66}};

class IWindowedControl : public IUnknown {
public:
    virtual HRESULT GetControlWindow(int32_t* handle) = 0;

protected:
    ~IWindowedControl() = default;
};

} // namespace com

VELMORA_DECLARE_IID(com::IWindowedControl, com::IID_IWindowedControl)
