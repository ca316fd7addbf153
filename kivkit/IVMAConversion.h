#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/DualInterface.h"

#include <cstdint>
#include <string>

// The run-time functions that compiled scripts call: conversions, a message
// box, objects as numbers, event connections and a late call with a DISPID
// chosen at run time. A dual interface: the same members by vtable, by name
// and by DISPID.
namespace kivkit {

// The arguments arg1 to arg9 of InvokeMethodEx.
using InvokeArguments = const com::VARIANT* const (&)[9];

#define IVMACONVERSION_MEMBERS(X)                                                                                      \
    X(HR_METHOD, 1, Fix, (const com::VARIANT& Number, com::VARIANT* retVal))                                           \
    X(HR_METHOD, 2, Chr, (std::int32_t CharCode, com::BSTR * retVal))                                                  \
    X(HR_METHOD, 3, Conversion, (com::IDispatch * *retVal))                                                            \
    /* By name, Length may be left out. */                                                                             \
    X(HR_METHOD, 4, Mid,                                                                                               \
      (const std::u16string& string, std::int32_t Start, const com::VARIANT& Length, com::BSTR* retVal))               \
    /* By name, Buttons and Title may be left out. */                                                                  \
    X(HR_METHOD, 5, MsgBox,                                                                                            \
      (const std::string& prompt, const com::VARIANT& Buttons, const com::VARIANT& Title, std::int32_t* retVal))       \
    X(HR_METHOD, 6, CDisp2Long, (com::IDispatch * disp, std::int32_t * retVal))                                        \
    X(HR_METHOD, 7, CLong2Disp, (std::int32_t l, com::IDispatch * *retVal))                                            \
    X(HR_METHOD, 8, ConnectionPoint_Advise,                                                                            \
      (com::IDispatch * disp_eventtalker, com::IDispatch * disp_listener, std::int32_t * retVal))                      \
    X(HR_METHOD, 9, ConnectionPoint_Unadvise, (com::IDispatch * disp_eventtalker, std::int32_t cookienr))              \
    /* The first ArgCount of args (arg1 to arg9) are passed; by name, the unused ones may be left out. */              \
    X(HR_METHOD, 10, InvokeMethodEx,                                                                                   \
      (com::IDispatch * object, std::int32_t DispID, std::int32_t ArgCount, InvokeArguments args))

class IVMAConversion : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IVMACONVERSION_MEMBERS)

protected:
    ~IVMAConversion() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IVMAConversion, kivkit::IID_IVMAConversion)
