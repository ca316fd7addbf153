#pragma once
#include "kivkit/IVMAConversion.h"
#include "platform/com/Bstr.h"
#include "platform/com/DispatchObject.h"

#include <optional>

// The run-time function object. It keeps no state of its own.
namespace kivkit {

class VMAConversion final : public com::DispatchObject<VMAConversion, IVMAConversion> {
public:
    VELMORA_DUAL_OVERRIDES(IVMACONVERSION_MEMBERS)

    // Callers by name may leave out the trailing arguments of these.
    com::Bstr dispatch_Mid(const std::u16string& string, std::int32_t Start, std::optional<com::Variant> Length);
    std::int32_t dispatch_MsgBox(const std::string& prompt, std::optional<com::Variant> Buttons,
                                 std::optional<com::Variant> Title);
    void dispatch_InvokeMethodEx(com::IDispatch* object, std::int32_t DispID, std::int32_t ArgCount,
                                 std::optional<com::Variant> arg1, std::optional<com::Variant> arg2,
                                 std::optional<com::Variant> arg3, std::optional<com::Variant> arg4,
                                 std::optional<com::Variant> arg5, std::optional<com::Variant> arg6,
                                 std::optional<com::Variant> arg7, std::optional<com::Variant> arg8,
                                 std::optional<com::Variant> arg9);
};

} // namespace kivkit
