#pragma once
#include "platform/com/Variant.h"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>

// Late-bound calls from C++: by member name or DISPID, with the arguments in
// source order. A failure raises the run-time error it stands for: 438 for
// an unknown member, 13 for an argument of the wrong type, 450 for a wrong
// argument count, 91 for no object, or the number and description that the
// member raised itself. Pass Variant::byRef(&x) for a by-reference argument.
// A variant of the caller's (an lvalue) is passed as it is, not copied, as a
// caller's own variable is: an array in it is the caller's array, and a
// member that takes it by reference fills the caller's array.
namespace com {

// The DISPID of a member name; raises 438 when the object has none.
DISPID dispidOfName(IDispatch* object, std::string_view name);
std::optional<DISPID> findDispid(IDispatch* object, std::string_view name);

// Arguments in source order, as Invoke receives them (not owned).
Variant invokeArguments(IDispatch* object, DISPID id, WORD flags, std::span<const VARIANT> args);
Variant invoke(IDispatch* object, DISPID id, WORD flags, std::span<Variant> args);
Variant invokeByName(IDispatch* object, std::string_view name, WORD flags, std::span<Variant> args);

namespace detail {

// Holds the arguments of one call: a variant of the caller's is viewed as
// it is, anything else is made into a variant kept for the call.
template <size_t N>
struct ArgumentList {
    template <typename... Args>
    explicit ArgumentList(Args&&... args) {
        size_t i = 0;
        ((pass(std::forward<Args>(args), i), ++i), ...);
    }
    template <typename A>
    void pass(A&& arg, size_t i) {
        if constexpr (std::is_lvalue_reference_v<A> && std::is_base_of_v<VARIANT, std::remove_cvref_t<A>>) {
            views[i] = arg;
        } else {
            held[i] = Variant(std::forward<A>(arg));
            views[i] = held[i];
        }
    }
    std::span<const VARIANT> span() const { return std::span<const VARIANT>(views.data(), N); }

    std::array<Variant, N> held;
    std::array<VARIANT, N> views{};
};

} // namespace detail

// A method call that also reaches a property get of the same name.
template <typename... Args>
Variant callByName(IDispatch* object, std::string_view name, Args&&... args) {
    const DISPID id = dispidOfName(object, name);
    detail::ArgumentList<sizeof...(Args)> list(std::forward<Args>(args)...);
    return invokeArguments(object, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, list.span());
}

template <typename... Args>
Variant callByDispid(IDispatch* object, DISPID id, Args&&... args) {
    detail::ArgumentList<sizeof...(Args)> list(std::forward<Args>(args)...);
    return invokeArguments(object, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, list.span());
}

template <typename... Index>
Variant getProperty(IDispatch* object, std::string_view name, Index&&... index) {
    const DISPID id = dispidOfName(object, name);
    detail::ArgumentList<sizeof...(Index)> list(std::forward<Index>(index)...);
    return invokeArguments(object, id, DISPATCH_PROPERTYGET, list.span());
}

// Index arguments (if any) come first, the value last.
void putProperty(IDispatch* object, std::string_view name, std::span<Variant> indexThenValue);
inline void putProperty(IDispatch* object, std::string_view name, Variant value) {
    putProperty(object, name, std::span(&value, 1));
}
void putPropertyRef(IDispatch* object, std::string_view name, Variant value);

} // namespace com
