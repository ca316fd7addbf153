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
// Classes with a dual interface do not build their table by hand: they
// declare their members once (DualInterface.h) and the table follows.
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
// AutomationBool, std::string (UTF-8), std::u16string, Bstr, Variant,
// ComPtr<IDispatch>, ComPtr<IUnknown>, IDispatch*, IUnknown*; a trailing
// std::optional<T> is an optional parameter. Results: void or any of the
// value types above, or a ComPtr of any interface.
//
// By reference: a non-const reference is a by-reference parameter. When the
// caller passes a reference to a value of the parameter's own type (Long to
// int32_t&, Integer to int16_t&, Byte, Single, Double), the member works on
// the caller's own variable; any other argument is converted in and written
// back after the call. Two parameter types reach the member as the caller
// passed them, never copied: `const VARIANT&` (a reference to a variant is
// followed to the caller's variant; an array in it is the caller's array)
// and `SAFEARRAY*` (the caller's array, or type mismatch for no array).
namespace com {

enum MemberKind : uint8_t {
    KindMethod = DISPATCH_METHOD,
    KindGet = DISPATCH_PROPERTYGET,
    KindPut = DISPATCH_PROPERTYPUT,
    KindPutRef = DISPATCH_PROPERTYPUTREF,
};

// A Boolean parameter as automation Booleans are read: true only when the
// low 16 bits of the argument's whole-number value are all ones (True is
// -1), so 1 counts as false. C++ callers pass and read it as a bool.
struct AutomationBool {
    constexpr AutomationBool(bool truth = false) : value(truth) {}
    constexpr operator bool() const { return value; }
    bool value;
};

// Thrown by a member to make Invoke answer this result code as it is.
struct ResultCodeError {
    HRESULT code;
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
    // built for). Nothing is thrown out of it: E_INVALIDARG for arguments
    // that contradict their own counts (more named arguments than
    // arguments, or arguments without their array), DISP_E_EXCEPTION with
    // the error information filled when the member raised a run-time error
    // and the caller asked for it, else the error's own code.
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
// and answers the code to return from Invoke. Never throws: a description
// that is no valid UTF-8 keeps its valid parts.
HRESULT reportInvokeError(HRESULT code, const std::string& description, EXCEPINFO* excepInfo) noexcept;

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsComPtr : std::false_type {};
template <typename T>
struct IsComPtr<ComPtr<T>> : std::true_type {};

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
struct ValueType<AutomationBool> {
    static constexpr VARTYPE vt = VT_I4; // read as a Long, then its low word
};
template <>
struct ValueType<std::string> {
    static constexpr VARTYPE vt = VT_BSTR;
};
template <>
struct ValueType<std::u16string> {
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
    else if constexpr (std::is_same_v<T, AutomationBool>)
        return AutomationBool(int16_t(uint32_t(v.lVal) & 0xFFFF) == -1);
    else if constexpr (std::is_same_v<T, std::string>)
        return bstrToUtf8(v.bstrVal);
    else if constexpr (std::is_same_v<T, std::u16string>)
        return std::u16string(bstrView(v.bstrVal));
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
    else if constexpr (std::is_same_v<B, std::u16string>)
        return Variant(Bstr(std::u16string_view(value)));
    else if constexpr (std::is_same_v<B, AutomationBool>)
        return Variant(bool(value));
    else if constexpr (IsComPtr<B>::value) {
        // An interface derived from IDispatch travels as an object callers
        // by name can call; any other as a plain object.
        using I = std::remove_pointer_t<decltype(value.get())>;
        if constexpr (std::is_base_of_v<IDispatch, I>)
            return Variant(static_cast<IDispatch*>(value.get()));
        else
            return Variant(static_cast<IUnknown*>(value.get()));
    } else
        return Variant(static_cast<B>(value));
}

HRESULT convertArgument(const VARIANT* arg, VARTYPE vt, Variant& out);
// The caller's variant behind a chain of variant references (the argument
// itself when it is none); null for a null reference.
const VARIANT* callersVariant(const VARIANT* arg);
// The caller's own variable of type vt behind a by-reference argument (also
// behind variant references), or null when the argument is no reference to
// a value of exactly that type.
void* callersStorage(const VARIANT* arg, VARTYPE vt);
// The caller's array in an argument: by value, by reference or behind a
// variant reference. DISP_E_TYPEMISMATCH when the argument holds no array.
HRESULT callersArray(const VARIANT* arg, SAFEARRAY*& array);

// Types whose variables a by-reference argument can hand over directly.
template <typename T>
inline constexpr bool kSharesStorage = std::is_same_v<T, int32_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, uint8_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// Holds one converted argument for the duration of a call.
template <typename Param>
struct Holder {
    using Stored = std::remove_cvref_t<Param>;
    static constexpr bool byRef = std::is_lvalue_reference_v<Param> && !std::is_const_v<std::remove_reference_t<Param>>;
    static constexpr bool optional = IsOptional<Stored>::value;
    static constexpr bool shares = byRef && kSharesStorage<Stored>;
    Stored value{};
    Stored* callers = nullptr; // the caller's own variable, when shared

    HRESULT load(const Invocation& call, size_t i) {
        if constexpr (optional) {
            if (call.isMissing(i)) return S_OK;
            typename Stored::value_type inner{};
            HRESULT hr = loadValue(call.arg(i), inner);
            if (succeeded(hr)) value = std::move(inner);
            return hr;
        } else {
            if (call.isMissing(i)) return DISP_E_PARAMNOTOPTIONAL;
            if constexpr (shares) {
                callers = static_cast<Stored*>(callersStorage(call.arg(i), ValueType<Stored>::vt));
                if (callers) return S_OK;
            }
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
            if (callers) return S_OK; // the member wrote into it itself
            Variant v = toVariant(value);
            return storeThroughReference(call.arg(i), &v);
        }
        return S_OK;
    }
    decltype(auto) get() {
        if constexpr (shares)
            return callers ? *callers : value;
        else if constexpr (byRef)
            return (value);
        else
            return std::move(value);
    }
};

template <>
struct Holder<IDispatch*> : Holder<ComPtr<IDispatch>> {
    IDispatch* get() { return value.get(); }
};

template <>
struct Holder<IUnknown*> : Holder<ComPtr<IUnknown>> {
    IUnknown* get() { return value.get(); }
};

// The argument as the caller passed it.
template <>
struct Holder<const VARIANT&> {
    const VARIANT* arg = nullptr;
    HRESULT load(const Invocation& call, size_t i) {
        if (call.isMissing(i)) return DISP_E_PARAMNOTOPTIONAL;
        arg = callersVariant(call.arg(i));
        return arg ? S_OK : E_INVALIDARG;
    }
    HRESULT storeBack(const Invocation&, size_t) { return S_OK; }
    const VARIANT& get() { return *arg; }
};

template <>
struct Holder<SAFEARRAY*> {
    SAFEARRAY* array = nullptr;
    HRESULT load(const Invocation& call, size_t i) {
        if (call.isMissing(i)) return DISP_E_PARAMNOTOPTIONAL;
        return callersArray(call.arg(i), array);
    }
    HRESULT storeBack(const Invocation&, size_t) { return S_OK; }
    SAFEARRAY* get() { return array; }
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

// Members in the result-code style, `HRESULT Name(in..., T* result)`: a
// trailing pointer parameter is the result, and a failed code is the
// failure of the call.
template <typename T>
struct OutValue {
    static T take(T& value) { return value; }
};
template <>
struct OutValue<BSTR> {
    static Bstr take(BSTR& value) { return Bstr::attach(std::exchange(value, nullptr)); }
};
template <>
struct OutValue<VARIANT> {
    static Variant take(VARIANT& value) { return Variant::take(value); }
};
// An interface pointer handed out with its reference.
template <typename I>
requires std::is_base_of_v<IUnknown, I>
struct OutValue<I*> {
    static ComPtr<I> take(I*& value) { return ComPtr<I>::attach(std::exchange(value, nullptr)); }
};

template <typename... T>
struct TypeList {};
template <typename Tuple, typename Seq>
struct Prefix;
template <typename Tuple, size_t... I>
struct Prefix<Tuple, std::index_sequence<I...>> {
    using type = TypeList<std::tuple_element_t<I, Tuple>...>;
};

inline void requireSuccess(HRESULT hr) {
    if (failed(hr)) throw ResultCodeError{hr};
}

template <typename C, typename Pmf, typename Ins, typename Out>
struct ResultCodeCall;
template <typename C, typename Pmf, typename... In, typename Out>
struct ResultCodeCall<C, Pmf, TypeList<In...>, Out> {
    Pmf pmf;
    auto operator()(C& self, In... in) const {
        Out out{};
        requireSuccess((self.*pmf)(std::forward<In>(in)..., &out));
        return OutValue<Out>::take(out);
    }
};
template <typename C, typename Pmf, typename... In>
struct ResultCodeCall<C, Pmf, TypeList<In...>, void> {
    Pmf pmf;
    void operator()(C& self, In... in) const { requireSuccess((self.*pmf)(std::forward<In>(in)...)); }
};

// The pointee of a trailing pointer parameter, or void when there is none.
template <typename Params, size_t count = std::tuple_size_v<Params>>
struct TrailingOut {
    using Last = std::tuple_element_t<count - 1, Params>;
    using type = std::conditional_t<std::is_pointer_v<Last>, std::remove_pointer_t<Last>, void>;
};
template <typename Params>
struct TrailingOut<Params, 0> {
    using type = void;
};

// A setter has no result: its trailing pointer (an object) is its value.
template <typename C, typename Pmf, bool hasResult = true>
struct ResultCodeMember;
template <typename C, typename K, typename... P, bool hasResult>
struct ResultCodeMember<C, HRESULT (K::*)(P...), hasResult> {
    using Params = std::tuple<P...>;
    using Out = std::conditional_t<hasResult, typename TrailingOut<Params>::type, void>;
    static constexpr size_t inCount = sizeof...(P) - (std::is_void_v<Out> ? 0 : 1);
    using Ins = typename Prefix<Params, std::make_index_sequence<inCount>>::type;
    using type = ResultCodeCall<C, HRESULT (K::*)(P...), Ins, Out>;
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
    // Members in the result-code style (HRESULT Name(in..., T* result)).
    template <typename Pmf>
    DispatchTableBuilder& resultCodeMethod(DISPID id, std::string name, Pmf pmf) {
        return add(id, std::move(name), KindMethod, resultCodeCall(pmf));
    }
    template <typename Pmf>
    DispatchTableBuilder& resultCodeGet(DISPID id, std::string name, Pmf pmf) {
        return add(id, std::move(name), KindGet, resultCodeCall(pmf));
    }
    template <typename Pmf>
    DispatchTableBuilder& resultCodePut(DISPID id, std::string name, Pmf pmf) {
        return add(id, std::move(name), KindPut, typename detail::ResultCodeMember<C, Pmf, false>::type{pmf});
    }
    // Every member of a dual interface declared with VELMORA_DUAL_INTERFACE.
    template <typename Interface>
    DispatchTableBuilder& members() {
        Interface::template bindDispatch<C>(*this);
        return *this;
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
    template <typename Pmf>
    static auto resultCodeCall(Pmf pmf) {
        return typename detail::ResultCodeMember<C, Pmf>::type{pmf};
    }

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
