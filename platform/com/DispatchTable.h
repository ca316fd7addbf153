#pragma once
#include "platform/com/Variant.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Late binding for native classes: a table per class maps case-insensitive
// member names to DISPIDs and each (DISPID, kind) to a C++ callable. The
// table converts the arguments to the parameter types with ChangeType,
// writes by-reference parameters back, and turns a run-time error thrown by
// the member into the result code (and the error information) of Invoke.
//
//   const com::DispatchTable& Widget::dispatchTable() {
//       static const auto table = com::DispatchTableBuilder<Widget>()
//           .method(1, "Resize", &Widget::Resize)            // (int32_t, int32_t)
//           .property(2, "Caption", &Widget::caption, &Widget::setCaption)
//           .method(3, "Measure", [](Widget& w, const std::string& text, int32_t& width) {
//               width = w.measure(text);                     // by-reference Long
//           })
//           .build();
//       return table;
//   }
//
// Parameter types: int32_t, int16_t, uint8_t, float, double, bool,
// std::string (UTF-8), Bstr, Variant, ComPtr<IDispatch>, ComPtr<IUnknown>,
// IDispatch*; a non-const reference is a by-reference parameter; a trailing
// std::optional<T> is an optional parameter. Results: void or any of the
// value types above.
namespace com {

enum MemberKind : uint8_t {
    KindMethod = DISPATCH_METHOD,
    KindGet = DISPATCH_PROPERTYGET,
    KindPut = DISPATCH_PROPERTYPUT,
    KindPutRef = DISPATCH_PROPERTYPUTREF,
};

// One call in progress, with the arguments in source order.
class Invocation {
public:
    Invocation(DISPPARAMS* params, VARIANT* result, WORD flags) : params_(params), result_(result), flags_(flags) {}
    size_t count() const { return params_ ? params_->cArgs : 0; }
    // The i-th argument (0 = first), as passed: it may be a reference.
    VARIANT* arg(size_t i) const { return &params_->rgvarg[count() - 1 - i]; }
    // Position of the i-th argument in the caller's array, for argErr.
    UINT rawIndex(size_t i) const { return static_cast<UINT>(count() - 1 - i); }
    bool isMissing(size_t i) const;
    WORD flags() const { return flags_; }
    bool wantsResult() const { return result_ != nullptr; }
    void setResult(Variant value);

private:
    DISPPARAMS* params_;
    VARIANT* result_;
    WORD flags_;
};

struct DispatchMember {
    DISPID id;
    std::string name;
    std::u16string wideName;
    uint8_t kind; // one MemberKind
    uint16_t minArgs;
    uint16_t maxArgs;
    std::function<HRESULT(void* self, Invocation&, UINT* argErr)> invoke;
};

class DispatchTable {
public:
    DispatchTable() = default;
    explicit DispatchTable(std::vector<DispatchMember> members);

    // IDispatch::GetIDsOfNames: one member name (named arguments are not
    // supported); DISP_E_UNKNOWNNAME with DISPID_UNKNOWN when not found.
    HRESULT getIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const;
    // IDispatch::Invoke on the object self (the exact type the table was
    // built for).
    HRESULT invoke(void* self, DISPID id, REFIID riid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excepInfo, UINT* argErr) const;

    std::optional<DISPID> idOfName(std::string_view name) const;
    std::optional<DISPID> idOfName(std::u16string_view name) const;
    std::string nameOf(DISPID id) const;
    const DispatchMember* find(DISPID id, uint8_t kind) const;
    const std::vector<DispatchMember>& members() const { return members_; }

private:
    const DispatchMember* resolve(DISPID id, WORD flags) const;
    std::vector<DispatchMember> members_;
};

// Fills the error information of a failed call when the caller asked for it
// and answers the code to return from Invoke.
HRESULT reportInvokeError(HRESULT code, const std::string& description, EXCEPINFO* excepInfo);

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct ValueType; // the variant type of a parameter or result type
template <>
struct ValueType<int32_t> {
    static constexpr VARTYPE vt = VT_I4;
};
template <>
struct ValueType<int16_t> {
    static constexpr VARTYPE vt = VT_I2;
};
template <>
struct ValueType<uint8_t> {
    static constexpr VARTYPE vt = VT_UI1;
};
template <>
struct ValueType<float> {
    static constexpr VARTYPE vt = VT_R4;
};
template <>
struct ValueType<double> {
    static constexpr VARTYPE vt = VT_R8;
};
template <>
struct ValueType<bool> {
    static constexpr VARTYPE vt = VT_BOOL;
};
template <>
struct ValueType<std::string> {
    static constexpr VARTYPE vt = VT_BSTR;
};
template <>
struct ValueType<Bstr> {
    static constexpr VARTYPE vt = VT_BSTR;
};
template <>
struct ValueType<Variant> {
    static constexpr VARTYPE vt = VT_VARIANT;
};
template <>
struct ValueType<ComPtr<IDispatch>> {
    static constexpr VARTYPE vt = VT_DISPATCH;
};
template <>
struct ValueType<ComPtr<IUnknown>> {
    static constexpr VARTYPE vt = VT_UNKNOWN;
};

// Converts a variant that already has the type ValueType<T>::vt.
template <typename T>
T fromConverted(Variant& v) {
    if constexpr (std::is_same_v<T, int32_t>)
        return v.lVal;
    else if constexpr (std::is_same_v<T, int16_t>)
        return v.iVal;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return v.bVal;
    else if constexpr (std::is_same_v<T, float>)
        return v.fltVal;
    else if constexpr (std::is_same_v<T, double>)
        return v.dblVal;
    else if constexpr (std::is_same_v<T, bool>)
        return v.boolVal != 0;
    else if constexpr (std::is_same_v<T, std::string>)
        return bstrToUtf8(v.bstrVal);
    else if constexpr (std::is_same_v<T, Bstr>)
        return Bstr::copyOf(v.bstrVal);
    else if constexpr (std::is_same_v<T, Variant>)
        return std::move(v);
    else if constexpr (std::is_same_v<T, ComPtr<IDispatch>>)
        return ComPtr<IDispatch>(v.pdispVal);
    else if constexpr (std::is_same_v<T, ComPtr<IUnknown>>)
        return ComPtr<IUnknown>(v.punkVal);
}

template <typename T>
Variant toVariant(T&& value) {
    using B = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<B, Variant>)
        return Variant(std::forward<T>(value));
    else if constexpr (std::is_same_v<B, Bstr> || std::is_same_v<B, std::string>)
        return Variant(value);
    else if constexpr (std::is_same_v<B, ComPtr<IDispatch>>)
        return Variant(value.get());
    else if constexpr (std::is_same_v<B, ComPtr<IUnknown>>)
        return Variant(value.get());
    else
        return Variant(static_cast<B>(value));
}

HRESULT convertArgument(const VARIANT* arg, VARTYPE vt, Variant& out);

// Holds one converted argument for the duration of a call.
template <typename Param>
struct Holder {
    using Stored = std::remove_cvref_t<Param>;
    static constexpr bool byRef = std::is_lvalue_reference_v<Param> && !std::is_const_v<std::remove_reference_t<Param>>;
    static constexpr bool optional = IsOptional<Stored>::value;
    Stored value{};

    HRESULT load(const Invocation& call, size_t i) {
        if constexpr (optional) {
            if (call.isMissing(i)) return S_OK;
            typename Stored::value_type inner{};
            HRESULT hr = loadValue(call.arg(i), inner);
            if (succeeded(hr)) value = std::move(inner);
            return hr;
        } else {
            if (call.isMissing(i)) return DISP_E_PARAMNOTOPTIONAL;
            return loadValue(call.arg(i), value);
        }
    }
    template <typename T>
    static HRESULT loadValue(const VARIANT* arg, T& out) {
        Variant converted;
        const HRESULT hr = convertArgument(arg, ValueType<T>::vt, converted);
        if (succeeded(hr)) out = fromConverted<T>(converted);
        return hr;
    }
    HRESULT storeBack(const Invocation& call, size_t i) {
        if constexpr (byRef && !optional) {
            Variant v = toVariant(value);
            return storeThroughReference(call.arg(i), &v);
        }
        return S_OK;
    }
    decltype(auto) get() {
        if constexpr (byRef)
            return (value);
        else
            return std::move(value);
    }
};

template <>
struct Holder<IDispatch*> : Holder<ComPtr<IDispatch>> {
    IDispatch* get() { return value.get(); }
};

template <typename... Params>
constexpr uint16_t requiredCount() {
    constexpr bool optional[] = {IsOptional<std::remove_cvref_t<Params>>::value..., false};
    uint16_t required = 0;
    for (uint16_t i = 0; i < sizeof...(Params); ++i) {
        if (!optional[i]) required = i + 1;
    }
    return required;
}

template <typename C, typename R, typename... Params>
struct Signature {
    using Result = R;
    static constexpr uint16_t minArgs = requiredCount<Params...>();
    static constexpr uint16_t maxArgs = sizeof...(Params);

    template <typename F>
    static HRESULT call(F& f, C& self, Invocation& call, UINT* argErr) {
        return callWith(f, self, call, argErr, std::index_sequence_for<Params...>{});
    }

    template <typename F, size_t... I>
    static HRESULT callWith(F& f, C& self, Invocation& call, [[maybe_unused]] UINT* argErr, std::index_sequence<I...>) {
        std::tuple<Holder<Params>...> args;
        HRESULT hr = S_OK;
        ((hr = succeeded(hr) ? loadOne(std::get<I>(args), call, I, argErr) : hr), ...);
        if (failed(hr)) return hr;
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, self, std::get<I>(args).get()...);
            ((hr = succeeded(hr) ? std::get<I>(args).storeBack(call, I) : hr), ...);
        } else {
            Variant result = toVariant(std::invoke(f, self, std::get<I>(args).get()...));
            ((hr = succeeded(hr) ? std::get<I>(args).storeBack(call, I) : hr), ...);
            if (call.wantsResult()) call.setResult(std::move(result));
        }
        return hr;
    }

    template <typename H>
    static HRESULT loadOne(H& holder, Invocation& call, size_t i, UINT* argErr) {
        const HRESULT hr = holder.load(call, i);
        if (failed(hr) && argErr) *argErr = call.rawIndex(i);
        return hr;
    }
};

template <typename C, typename Pmf>
struct MemberSignature;
template <typename C, typename R, typename K, typename... P>
struct MemberSignature<C, R (K::*)(P...)> {
    using type = Signature<C, R, P...>;
};
template <typename C, typename R, typename K, typename... P>
struct MemberSignature<C, R (K::*)(P...) const> {
    using type = Signature<C, R, P...>;
};
template <typename C, typename Call>
struct LambdaSignature;
template <typename C, typename R, typename L, typename Self, typename... P>
struct LambdaSignature<C, R (L::*)(Self, P...) const> {
    using type = Signature<C, R, P...>;
};
template <typename C, typename R, typename L, typename Self, typename... P>
struct LambdaSignature<C, R (L::*)(Self, P...)> {
    using type = Signature<C, R, P...>;
};

template <typename C, typename F, bool isMember = std::is_member_function_pointer_v<F>>
struct SignatureSelect {
    using type = typename MemberSignature<C, F>::type;
};
template <typename C, typename F>
struct SignatureSelect<C, F, false> {
    using type = typename LambdaSignature<C, decltype(&F::operator())>::type;
};
template <typename C, typename F>
struct SignatureOf {
    using type = typename SignatureSelect<C, F>::type;
};

} // namespace detail

template <typename C>
class DispatchTableBuilder {
public:
    template <typename F>
    DispatchTableBuilder& method(DISPID id, std::string name, F f) {
        return add(id, std::move(name), KindMethod, f);
    }
    template <typename F>
    DispatchTableBuilder& get(DISPID id, std::string name, F f) {
        return add(id, std::move(name), KindGet, f);
    }
    template <typename F>
    DispatchTableBuilder& put(DISPID id, std::string name, F f) {
        return add(id, std::move(name), KindPut, f);
    }
    template <typename F>
    DispatchTableBuilder& putRef(DISPID id, std::string name, F f) {
        return add(id, std::move(name), KindPutRef, f);
    }
    template <typename G, typename P>
    DispatchTableBuilder& property(DISPID id, const std::string& name, G getter, P setter) {
        add(id, name, KindGet, getter);
        return add(id, name, KindPut, setter);
    }
    // Full control: the callable reads the Invocation itself.
    DispatchTableBuilder& raw(DISPID id, std::string name, MemberKind kind, uint16_t minArgs, uint16_t maxArgs,
                              std::function<HRESULT(C&, Invocation&)> f) {
        members_.push_back(
            {id, std::move(name), {}, kind, minArgs, maxArgs, [f = std::move(f)](void* self, Invocation& call, UINT*) {
                 return f(*static_cast<C*>(self), call);
             }});
        return *this;
    }
    DispatchTable build() { return DispatchTable(std::move(members_)); }

private:
    template <typename F>
    DispatchTableBuilder& add(DISPID id, std::string name, MemberKind kind, F f) {
        using Sig = typename detail::SignatureOf<C, F>::type;
        members_.push_back({id,
                            std::move(name),
                            {},
                            kind,
                            Sig::minArgs,
                            Sig::maxArgs,
                            [f](void* self, Invocation& call, UINT* argErr) mutable {
                                return Sig::call(f, *static_cast<C*>(self), call, argErr);
                            }});
        return *this;
    }

    std::vector<DispatchMember> members_;
};

} // namespace com
