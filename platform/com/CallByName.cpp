/*
 * Makes late-bound IDispatch calls from C++. A member name is turned into a DISPID through
 * GetIDsOfNames. The caller's arguments, given in source order, are reversed into the order Invoke
 * expects. A failed HRESULT becomes a raised run-time error. Every public call funnels into
 * invokeWith, and the two property puts also send their last argument as the named
 * DISPID_PROPERTYPUT argument. Arguments are passed as shallow VARIANT views, so the caller's
 * Variants keep owning their values.
 */
#include "platform/com/CallByName.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

#include <vector>

namespace com {

namespace {

void requireObject(IDispatch* object) {
    if (!object) platform::raiseError(platform::ErrObjectNotSet);
}

// DISP_E_EXCEPTION means the member filled EXCEPINFO. Its description is taken over by a Bstr and
// the other two strings are freed here, before the error is raised. A zero scode is mapped as
// E_FAIL.
[[noreturn]] void raiseFromInvoke(HRESULT hr, EXCEPINFO& info) {
    if (hr == DISP_E_EXCEPTION) {
        Bstr description = Bstr::attach(info.bstrDescription);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
        const HRESULT code = info.scode ? info.scode : E_FAIL;
        const int number = errorNumberFromHresult(code);
        if (description.empty()) platform::raiseError(number);
        platform::raiseError(number, description.utf8());
    }
    platform::raiseError(errorNumberFromHresult(hr));
}

Variant invokeWith(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> args, bool namedPut) {
    requireObject(object);
    // The callee expects the last argument first.
    std::vector<VARIANT> reversed(args.size());
    // For example, arguments a, b, c go out as c, b, a. For a put with (index, value), the value
    // lands at position 0, the slot the named DISPID_PROPERTYPUT argument refers to.
    for (size_t i = 0; i < args.size(); ++i) reversed[args.size() - 1 - i] = args[i];
    DISPID putId = DISPID_PROPERTYPUT;
    // putId is a local, so it lives through the Invoke call that reads it through
    // rgdispidNamedArgs.
    DISPPARAMS params{reversed.data(), namedPut ? &putId : nullptr, static_cast<UINT>(args.size()), namedPut ? 1u : 0u};
    Variant result;
    EXCEPINFO info{};
    UINT argErr = 0;
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &info, &argErr);
    if (failed(hr)) raiseFromInvoke(hr, info);
    return result;
}

// Views of the caller's variants, which keep owning their values.
std::vector<VARIANT> viewOf(std::span<Variant> args) { return std::vector<VARIANT>(args.begin(), args.end()); }

} // namespace

std::optional<DISPID> findDispid(IDispatch* object, std::string_view name) {
    requireObject(object);
    std::u16string wide = platform::utf8ToUtf16(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    // Any failure of GetIDsOfNames gives nothing rather than raising; dispidOfName decides what to
    // raise.
    if (failed(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return std::nullopt;
    return id;
}

DISPID dispidOfName(IDispatch* object, std::string_view name) {
    if (auto id = findDispid(object, name)) return *id;
    // A member the object does not have raises 438.
    platform::raiseError(platform::ErrMemberNotSupported);
}

Variant invokeArguments(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> args) {
    return invokeWith(object, id, flags, args, false);
}

Variant invoke(IDispatch* object, DISPID id, WORD flags, std::span<Variant> args) {
    return invokeWith(object, id, flags, viewOf(args), false);
}

Variant invokeByName(IDispatch* object, std::string_view name, WORD flags, std::span<Variant> args) {
    return invokeWith(object, dispidOfName(object, name), flags, viewOf(args), false);
}

void putProperty(IDispatch* object, std::string_view name, std::span<Variant> indexThenValue) {
    invokeWith(object, dispidOfName(object, name), DISPATCH_PROPERTYPUT, viewOf(indexThenValue), true);
}

void putPropertyRef(IDispatch* object, std::string_view name, Variant value) {
    // The value is a by-value copy that lives for the call, and it goes out as the single named
    // put argument with the reference-assignment flag.
    invokeWith(object, dispidOfName(object, name), DISPATCH_PROPERTYPUTREF, viewOf(std::span(&value, 1)), true);
}

} // namespace com
