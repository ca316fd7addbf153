#include "kivkit/VMAConversion.h"

#include "kivkit/EventInterfaceTable.h"
#include "kivkit/NarrowText.h"
#include "kivkit/VariantOps.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/ObjectHandle.h"
#include "platform/lang/MessageService.h"

#include <string>

namespace kivkit {

using namespace com;

namespace {

constexpr int kMaxInvokeArguments = 9;

// The i-th argument converted to type vt; an omitted argument reads as Empty.
HRESULT argument(Invocation& call, size_t i, VARTYPE vt, Variant& out) {
    out.clear();
    if (call.isMissing(i)) return vt == VT_VARIANT || vt == VT_DISPATCH ? S_OK : DISP_E_PARAMNOTOPTIONAL;
    return detail::convertArgument(call.arg(i), vt, out);
}

// Calls f with the converted arguments, then hands its result to the caller.
template <typename Result, typename F>
HRESULT withResult(Invocation& call, F f) {
    Result value{};
    const HRESULT hr = f(&value);
    if (succeeded(hr)) {
        if constexpr (std::is_same_v<Result, BSTR>)
            call.setResult(Variant(Bstr::attach(value)));
        else if constexpr (std::is_same_v<Result, IDispatch*>)
            call.setResult(Variant(ComPtr<IDispatch>::attach(value)));
        else if constexpr (std::is_same_v<Result, VARIANT>)
            call.setResult(Variant::take(value));
        else
            call.setResult(Variant(value));
    }
    return hr;
}

// The steps of finding an event source's default connection point, each
// failure with its own text.
class ConnectionSteps {
public:
    ConnectionSteps(const char* textPrefix, const char* caption) : prefix_(textPrefix), caption_(caption) {}

    bool find(IDispatch* talker) {
        container_ = queryInterface<IConnectionPointContainer>(talker);
        if (!container_) return failAt(1);
        auto info = queryInterface<IProvideClassInfo2>(talker);
        if (!info) return failAt(2);
        if (failed(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid_))) return failAt(3);
        if (failed(container_->FindConnectionPoint(iid_, point_.put())) || !point_) return failAt(4);
        return true;
    }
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
    IID iid_ = IID_NULL;
};

} // namespace

const DispatchTable& VMAConversion::dispatchTable() {
    using Self = VMAConversion;
    static const DispatchTable table =
        DispatchTableBuilder<Self>()
            .raw(DISPID_Fix, "Fix", KindMethod, 1, 1,
                 [](Self& self, Invocation& call) {
                     return withResult<VARIANT>(call, [&](VARIANT* out) { return self.Fix(*call.arg(0), out); });
                 })
            .raw(DISPID_Chr, "Chr", KindMethod, 1, 1,
                 [](Self& self, Invocation& call) {
                     Variant code;
                     HRESULT hr = argument(call, 0, VT_I4, code);
                     if (failed(hr)) return hr;
                     return withResult<BSTR>(call, [&](BSTR* out) { return self.Chr(code.lVal, out); });
                 })
            .raw(DISPID_Conversion, "Conversion", KindMethod, 0, 0,
                 [](Self& self, Invocation& call) {
                     return withResult<IDispatch*>(call, [&](IDispatch** out) { return self.Conversion(out); });
                 })
            .raw(DISPID_Mid, "Mid", KindMethod, 2, 3,
                 [](Self& self, Invocation& call) {
                     Variant text, start, length;
                     HRESULT hr = argument(call, 0, VT_BSTR, text);
                     if (succeeded(hr)) hr = argument(call, 1, VT_I4, start);
                     if (succeeded(hr)) hr = argument(call, 2, VT_VARIANT, length);
                     if (failed(hr)) return hr;
                     return withResult<BSTR>(
                         call, [&](BSTR* out) { return self.Mid(text.bstrVal, start.lVal, length, out); });
                 })
            .raw(DISPID_MsgBox, "MsgBox", KindMethod, 1, 3,
                 [](Self& self, Invocation& call) {
                     Variant prompt, buttons, title;
                     HRESULT hr = argument(call, 0, VT_BSTR, prompt);
                     if (succeeded(hr)) hr = argument(call, 1, VT_VARIANT, buttons);
                     if (succeeded(hr)) hr = argument(call, 2, VT_VARIANT, title);
                     if (failed(hr)) return hr;
                     return withResult<int32_t>(
                         call, [&](int32_t* out) { return self.MsgBox(prompt.bstrVal, buttons, title, out); });
                 })
            .raw(DISPID_CDisp2Long, "CDisp2Long", KindMethod, 1, 1,
                 [](Self& self, Invocation& call) {
                     Variant object;
                     HRESULT hr = argument(call, 0, VT_DISPATCH, object);
                     if (failed(hr)) return hr;
                     return withResult<int32_t>(call,
                                                [&](int32_t* out) { return self.CDisp2Long(object.pdispVal, out); });
                 })
            .raw(DISPID_CLong2Disp, "CLong2Disp", KindMethod, 1, 1,
                 [](Self& self, Invocation& call) {
                     Variant number;
                     HRESULT hr = argument(call, 0, VT_I4, number);
                     if (failed(hr)) return hr;
                     return withResult<IDispatch*>(call,
                                                   [&](IDispatch** out) { return self.CLong2Disp(number.lVal, out); });
                 })
            .raw(DISPID_ConnectionPoint_Advise, "ConnectionPoint_Advise", KindMethod, 2, 2,
                 [](Self& self, Invocation& call) {
                     Variant talker, listener;
                     HRESULT hr = argument(call, 0, VT_DISPATCH, talker);
                     if (succeeded(hr)) hr = argument(call, 1, VT_DISPATCH, listener);
                     if (failed(hr)) return hr;
                     return withResult<int32_t>(call, [&](int32_t* out) {
                         return self.ConnectionPoint_Advise(talker.pdispVal, listener.pdispVal, out);
                     });
                 })
            .raw(DISPID_ConnectionPoint_Unadvise, "ConnectionPoint_Unadvise", KindMethod, 2, 2,
                 [](Self& self, Invocation& call) {
                     Variant talker, cookie;
                     HRESULT hr = argument(call, 0, VT_DISPATCH, talker);
                     if (succeeded(hr)) hr = argument(call, 1, VT_I4, cookie);
                     if (failed(hr)) return hr;
                     return self.ConnectionPoint_Unadvise(talker.pdispVal, cookie.lVal);
                 })
            .raw(DISPID_InvokeMethodEx, "InvokeMethodEx", KindMethod, 3, 3 + kMaxInvokeArguments,
                 [](Self& self, Invocation& call) {
                     Variant object, id, count;
                     HRESULT hr = argument(call, 0, VT_DISPATCH, object);
                     if (succeeded(hr)) hr = argument(call, 1, VT_I4, id);
                     if (succeeded(hr)) hr = argument(call, 2, VT_I4, count);
                     if (failed(hr)) return hr;
                     Variant values[kMaxInvokeArguments];
                     const VARIANT* args[kMaxInvokeArguments];
                     for (int i = 0; i < kMaxInvokeArguments; ++i) {
                         if (failed(hr = argument(call, 3 + i, VT_VARIANT, values[i]))) return hr;
                         args[i] = &values[i];
                     }
                     return self.InvokeMethodEx(object.pdispVal, id.lVal, count.lVal, args);
                 })
            .build();
    return table;
}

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
    const OLECHAR unit = static_cast<OLECHAR>(static_cast<uint32_t>(CharCode) & 0xFFFF);
    *retVal = SysAllocStringLen(&unit, 1);
    return *retVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT VMAConversion::Conversion(IDispatch** retVal) {
    AddRef();
    *retVal = this;
    return S_OK;
}

HRESULT VMAConversion::Mid(BSTR string, int32_t Start, const VARIANT& Length, BSTR* retVal) {
    *retVal = nullptr;
    if (Start < 1) return E_INVALIDARG;
    const std::u16string_view text = bstrView(string);
    int64_t n = int64_t(text.size()) - Start + 1;
    if (const auto length = numericView(Length); length && *length < n) n = *length;
    if (n <= 0) return (*retVal = SysAllocStringLen(u"", 0)) ? S_OK : E_OUTOFMEMORY;
    *retVal = SysAllocStringLen(text.data() + Start - 1, static_cast<UINT>(n));
    return *retVal ? S_OK : E_OUTOFMEMORY;
}

HRESULT VMAConversion::MsgBox(BSTR prompt, const VARIANT&, const VARIANT&, int32_t* retVal) {
    *retVal = platform::msgBox(narrowFromBstr(prompt), platform::MbOk, "MsgBox");
    return S_OK;
}

HRESULT VMAConversion::CDisp2Long(IDispatch* disp, int32_t* retVal) {
    *retVal = static_cast<int32_t>(objectHandle(disp));
    return S_OK;
}

HRESULT VMAConversion::CLong2Disp(int32_t l, IDispatch** retVal) {
    *retVal = objectFromHandle(static_cast<uint32_t>(l)).as<IDispatch>().detach();
    return S_OK;
}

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

HRESULT VMAConversion::ConnectionPoint_Unadvise(IDispatch* disp_eventtalker, int32_t cookienr) {
    ConnectionSteps steps("SUA", "ConnectionPoint_Unadvise Error");
    if (!steps.find(disp_eventtalker)) return E_FAIL;
    if (failed(steps.point()->Unadvise(static_cast<DWORD>(cookienr)))) {
        steps.failAt(5);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT VMAConversion::InvokeMethodEx(IDispatch* object, int32_t DispID, int32_t ArgCount,
                                      const VARIANT* const (&args)[9]) {
    if (!object || ArgCount > kMaxInvokeArguments) return E_INVALIDARG;
    const int count = ArgCount > 0 ? ArgCount : 0;
    Variant copies[kMaxInvokeArguments];
    for (int i = 0; i < count; ++i) copies[i] = Variant(*args[count - 1 - i]); // the last argument first
    DISPPARAMS params{copies, nullptr, static_cast<UINT>(count), 0};
    return object->Invoke(DispID, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

} // namespace kivkit
