/*
 * Calls methods of an automation object by name or by DISPID, passing 32-bit integer arguments,
 * and reduces the result to one 32-bit integer. Each lookup or invoke failure shows a stop-icon
 * message box naming the routine and the stage, then yields an empty optional. The fixed-shape
 * wrappers turn that empty optional into 0 or drop the result altogether.
 */
#include "sorvex/DispatchRoutines.h"

#include "platform/com/Variant.h"
#include "platform/lang/CodePage.h"
#include "platform/lang/MessageService.h"
#include "sorvex/Truncation.h"

#include <string>
#include <vector>

namespace sorvex {

namespace {

void showFailure(std::string_view routine, char stage, const char* caption) {
    // The text is the routine's name followed by the stage; for example, a failed invoke of
    // DispMethod_Long_RetLong shows "[DispMethod_Long_RetLong2]".
    platform::msgBox("[" + std::string(routine) + stage + "]", platform::MbOk | platform::MbIconStop, caption);
}

std::optional<com::DISPID> dispidOfName(com::IDispatch* object, std::string_view name) {
    if (!object) return std::nullopt;
    // wide must outlive the GetIDsOfNames call, because names points into its buffer.
    std::u16string wide = platform::utf8ToUtf16(name);
    com::LPOLESTR names[] = {wide.data()};
    com::DISPID id = com::DISPID_UNKNOWN;
    // A failed lookup shows no message here; the callers decide what to show.
    if (com::failed(object->GetIDsOfNames(com::IID_NULL, names, 1, com::LOCALE_USER_DEFAULT, &id))) return std::nullopt;
    return id;
}

template <typename T>
std::int32_t referenced(const T* target) {
    // A null reference reads 0. Otherwise the referenced value is wrapped in a Variant and goes
    // through the by-value cases.
    return target ? longFromResult(com::Variant(*target)) : 0;
}

} // namespace

std::int32_t longFromResult(const com::VARIANT& result) {
    // Only these numeric types and references to them convert; any other type, such as a string or
    // an empty result, reads 0.
    switch (result.vt) {
    case com::VT_I2: return result.iVal;
    case com::VT_I4: return result.lVal;
    case com::VT_UI1: return result.bVal;
    case com::VT_R4: return truncateToLong(result.fltVal);
    case com::VT_R8: return truncateToLong(result.dblVal);
    case com::VT_BYREF | com::VT_I2: return referenced(result.piVal);
    case com::VT_BYREF | com::VT_I4: return referenced(result.plVal);
    case com::VT_BYREF | com::VT_UI1: return referenced(result.pbVal);
    case com::VT_BYREF | com::VT_R4: return referenced(result.pfltVal);
    case com::VT_BYREF | com::VT_R8: return referenced(result.pdblVal);
    case com::VT_BYREF | com::VT_VARIANT:
        // Followed once: a reference to a further reference is no value.
        if (!result.pvarVal || (result.pvarVal->vt & com::VT_BYREF)) return 0;
        return longFromResult(*result.pvarVal);
    default: return 0;
    }
}

std::optional<std::int32_t> lateBoundCall(com::IDispatch* object, com::DISPID id,
                                          std::span<const std::int32_t> arguments, std::string_view routine) {
    // The callee expects the last argument first.
    std::vector<com::VARIANT> reversed(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The first argument lands in the last slot; for example, {width, height} becomes {height,
        // width}.
        reversed[arguments.size() - 1 - i].vt = com::VT_I4;
        reversed[arguments.size() - 1 - i].lVal = arguments[i];
    }
    // There are no named arguments, only positional ones.
    com::DISPPARAMS params{reversed.data(), nullptr, com::UINT(reversed.size()), 0};
    com::Variant result;
    // A null object is treated as a failed invoke, so it shows the stage-2 message.
    const com::HRESULT hr = object ? object->Invoke(id, com::IID_NULL, com::LOCALE_USER_DEFAULT, com::DISPATCH_METHOD,
                                                    &params, &result, nullptr, nullptr)
                                   : com::E_POINTER;
    if (com::failed(hr)) {
        showFailure(routine, '2', kInvokeFailedCaption);
        return std::nullopt;
    }
    return longFromResult(result);
}

std::optional<std::int32_t> lateBoundCall(com::IDispatch* object, std::string_view name,
                                          std::span<const std::int32_t> arguments, std::string_view routine) {
    // A null object also fails here, in the lookup, so it reports stage 1 and never reaches
    // Invoke.
    const std::optional<com::DISPID> id = dispidOfName(object, name);
    if (!id) {
        showFailure(routine, '1', kLookupFailedCaption);
        return std::nullopt;
    }
    return lateBoundCall(object, *id, arguments, routine);
}

std::int32_t DispMethod_Long_RetLong(com::IDispatch* object, std::string_view name, std::int32_t a) {
    const std::int32_t arguments[] = {a};
    // A failure answers 0, which the caller cannot tell apart from a real result of 0.
    return lateBoundCall(object, name, arguments, "DispMethod_Long_RetLong").value_or(0);
}

void DispMethod_Long(com::IDispatch* object, std::string_view name, std::int32_t a) {
    const std::int32_t arguments[] = {a};
    // The result is dropped, but a failure still shows its message.
    lateBoundCall(object, name, arguments, "DispMethod_Long");
}

std::optional<com::DISPID> DispGetID(com::IDispatch* object, std::string_view name) {
    const std::optional<com::DISPID> id = dispidOfName(object, name);
    // Unlike lateBoundCall, only the lookup stage exists here, so the message always carries stage
    // 1.
    if (!id) platform::msgBox("[DispGetID1]", platform::MbOk | platform::MbIconStop, kDispGetIdCaption);
    return id;
}

} // namespace sorvex
