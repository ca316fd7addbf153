/*
 * Implements the run-time functions that scripts call on the conversion object: cutting numbers to
 * whole ones, building characters and substrings, showing message boxes, turning objects into
 * integer handles and back, hooking a listener to an event source, and calling a method by its
 * dispatch ID. The dispatch_ members serve callers by name whose trailing arguments may be
 * missing: each missing one becomes an empty Variant. dispatch_Mid and dispatch_InvokeMethodEx
 * pass the resulting HRESULT to requireSuccess. ConnectionSteps finds the connection point for one
 * Advise or Unadvise call and shows a numbered message box for whichever step fails.
 */
#include "kivkit/VMAConversion.h"

#include "kivkit/EventInterfaceTable.h"
#include "kivkit/VariantOps.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ObjectHandle.h"
#include "platform/lang/MessageService.h"

#include <string>

namespace kivkit {

using namespace com;

namespace {

// The most arguments InvokeMethodEx forwards, matching the nine optional parameters of
// dispatch_InvokeMethodEx.
constexpr int kMaxInvokeArguments = 9;

// The steps of finding an event source's default connection point, each
// failure with its own text.
class ConnectionSteps {
public:
    ConnectionSteps(const char* textPrefix, const char* caption) : prefix_(textPrefix), caption_(caption) {}

    // Runs the four lookups in order and stops at the first failure, so the number 1 to 4 in the
    // message tells which failed: no connection point container, no class info, no default source
    // interface ID, or no connection point for that ID.
    bool find(IDispatch* talker) {
        container_ = queryInterface<IConnectionPointContainer>(talker);
        if (!container_) return failAt(1);
        auto info = queryInterface<IProvideClassInfo2>(talker);
        if (!info) return failAt(2);
        if (failed(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid_))) return failAt(3);
        if (failed(container_->FindConnectionPoint(iid_, point_.put())) || !point_) return failAt(4);
        return true;
    }
    // Always returns false, so callers can write return failAt(n). Callers use 5 for a failed
    // Advise or Unadvise, and the prefix tells the two calls apart, so a failed Advise reads
    // [SA5].
    bool failAt(int step) {
        platform::msgBox("[" + std::string(prefix_) + std::to_string(step) + "] Layrix has no events.",
                         platform::MbIconStop, caption_);
        return false;
    }
    const IID& iid() const { return iid_; }
    IConnectionPoint* point() const { return point_.get(); }

private:
    const char* prefix_;
    const char* caption_;
    ComPtr<IConnectionPointContainer> container_;
    ComPtr<IConnectionPoint> point_;
    // Stays IID_NULL until GetGUID succeeds.
    IID iid_ = IID_NULL;
};

} // namespace

// A missing Length becomes an empty Variant, which numericView does not accept, so Mid takes the
// rest of the string.
Bstr VMAConversion::dispatch_Mid(const std::u16string& string, int32_t Start, std::optional<Variant> Length) {
    BSTR text = nullptr;
    com::detail::requireSuccess(Mid(string, Start, Length.value_or(Variant()), &text));
    return Bstr::attach(text);
}

int32_t VMAConversion::dispatch_MsgBox(const std::string& prompt, std::optional<Variant> Buttons,
                                       std::optional<Variant> Title) {
    int32_t answer = 0;
    MsgBox(prompt, Buttons.value_or(Variant()), Title.value_or(Variant()), &answer);
    return answer;
}

void VMAConversion::dispatch_InvokeMethodEx(IDispatch* object, int32_t DispID, int32_t ArgCount,
                                            std::optional<Variant> arg1, std::optional<Variant> arg2,
                                            std::optional<Variant> arg3, std::optional<Variant> arg4,
                                            std::optional<Variant> arg5, std::optional<Variant> arg6,
                                            std::optional<Variant> arg7, std::optional<Variant> arg8,
                                            std::optional<Variant> arg9) {
    // Every slot holds a valid Variant, even past ArgCount; InvokeMethodEx reads only the first
    // ArgCount of them.
    const Variant values[kMaxInvokeArguments] = {
        arg1.value_or(Variant()), arg2.value_or(Variant()), arg3.value_or(Variant()),
        arg4.value_or(Variant()), arg5.value_or(Variant()), arg6.value_or(Variant()),
        arg7.value_or(Variant()), arg8.value_or(Variant()), arg9.value_or(Variant())};
    const VARIANT* args[kMaxInvokeArguments];
    for (int i = 0; i < kMaxInvokeArguments; ++i) args[i] = &values[i];
    com::detail::requireSuccess(InvokeMethodEx(object, DispID, ArgCount, args));
}

// Integer variants are copied as they are with VariantCopyInd. Float and double are cut towards
// zero, so 2.7 gives 2 and -2.7 gives -2, and NaN or a value outside the 32-bit range fails. Every
// other type gives E_FAIL with retVal left empty.
HRESULT VMAConversion::Fix(const VARIANT& Number, VARIANT* retVal) {
    VariantInit(retVal);
    if (integerView(Number)) return VariantCopyInd(retVal, &Number);
    if (const auto real = doubleView(Number)) {
        const auto whole = truncateToLong(*real);
        if (!whole) return E_FAIL; // NaN or beyond a 32-bit integer
        retVal->vt = VT_I4;
        retVal->lVal = *whole;
        return S_OK;
    }
    if (stringView(Number)) {
        platform::msgBox("Fix(BSTR ]\nBSTR's not implemented yet, sorry..", platform::MbIconStop,
                         "VMAConversion Fix Error");
    }
    return E_FAIL;
}

HRESULT VMAConversion::Chr(int32_t CharCode, BSTR* retVal) {
    // Only the low 16 bits of the code are kept, so 65 gives "A" and 65601 (0x10041) also gives
    // "A".
    const OLECHAR unit = static_cast<OLECHAR>(static_cast<uint32_t>(CharCode) & 0xFFFF);
    *retVal = SysAllocStringLen(&unit, 1);
    return *retVal ? S_OK : E_OUTOFMEMORY;
}

// Hands back the object itself with one added reference, which the caller then owns.
HRESULT VMAConversion::Conversion(IDispatch** retVal) {
    AddRef();
    *retVal = this;
    return S_OK;
}

// Start counts from 1. With no usable Length, n is the count from Start to the end: for a
// 5-character string and Start 2, n = 5 - 2 + 1 = 4. A smaller numeric Length shrinks n, but a
// larger one never extends it. A Length of 0 or less, or a Start past the end, gives an empty
// string, not an error.
HRESULT VMAConversion::Mid(const std::u16string& string, int32_t Start, const VARIANT& Length, BSTR* retVal) {
    *retVal = nullptr;
    if (Start < 1) return E_INVALIDARG;
    const std::u16string_view text = string;
    int64_t n = int64_t(text.size()) - Start + 1;
    if (const auto length = numericView(Length); length && *length < n) n = *length;
    if (n <= 0) return (*retVal = SysAllocStringLen(u"", 0)) ? S_OK : E_OUTOFMEMORY;
    *retVal = SysAllocStringLen(text.data() + Start - 1, static_cast<UINT>(n));
    return *retVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT VMAConversion::MsgBox(const std::string& prompt, const VARIANT&, const VARIANT&, int32_t* retVal) {
    *retVal = platform::msgBox(prompt, platform::MbOk, "MsgBox");
    return S_OK;
}

HRESULT VMAConversion::CDisp2Long(IDispatch* disp, int32_t* retVal) {
    *retVal = static_cast<int32_t>(objectHandle(disp));
    return S_OK;
}

// The reference the caller gets is detached from a smart pointer, so the caller must release it.
HRESULT VMAConversion::CLong2Disp(int32_t l, IDispatch** retVal) {
    *retVal = objectFromHandle(static_cast<uint32_t>(l)).as<IDispatch>().detach();
    return S_OK;
}

// The cookie returned is the number ConnectionPoint_Unadvise needs for the same listener. A null
// listener is reported as step 5, like a refused Advise, and Advise is never called.
HRESULT VMAConversion::ConnectionPoint_Advise(IDispatch* disp_eventtalker, IDispatch* disp_listener, int32_t* retVal) {
    ConnectionSteps steps("SA", "ConnectionPoint_Advise Error");
    if (!steps.find(disp_eventtalker)) return E_FAIL;
    // Every script object answers the event interface from now on, so
    // that the source accepts the listener as a sink.
    registerEventInterface(steps.iid());
    DWORD cookie = 0;
    if (!disp_listener || failed(steps.point()->Advise(disp_listener, &cookie))) {
        steps.failAt(5);
        return E_FAIL;
    }
    *retVal = static_cast<int32_t>(cookie);
    return S_OK;
}

// Finds the connection point again from the source instead of keeping it, so it needs the same
// event source that was advised.
HRESULT VMAConversion::ConnectionPoint_Unadvise(IDispatch* disp_eventtalker, int32_t cookienr) {
    ConnectionSteps steps("SUA", "ConnectionPoint_Unadvise Error");
    if (!steps.find(disp_eventtalker)) return E_FAIL;
    if (failed(steps.point()->Unadvise(static_cast<DWORD>(cookienr)))) {
        steps.failAt(5);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT VMAConversion::InvokeMethodEx(IDispatch* object, int32_t DispID, int32_t ArgCount, InvokeArguments args) {
    // An ArgCount above nine fails with E_INVALIDARG. A zero or negative count calls the method
    // with no arguments.
    if (!object || ArgCount > kMaxInvokeArguments) return E_INVALIDARG;
    const int count = ArgCount > 0 ? ArgCount : 0;
    Variant copies[kMaxInvokeArguments];
    // With ArgCount 3, copies holds arg3, arg2, arg1, which is the order DISPPARAMS expects.
    for (int i = 0; i < count; ++i) copies[i] = Variant(*args[count - 1 - i]); // the last argument first
    DISPPARAMS params{copies, nullptr, static_cast<UINT>(count), 0};
    // No result, exception info or argument-error index is requested, so only the HRESULT tells
    // whether the call worked.
    return object->Invoke(DispID, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

} // namespace kivkit
