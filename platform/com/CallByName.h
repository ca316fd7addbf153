#pragma once
#include "platform/com/Variant.h"

#include <span>
#include <string_view>

// Late-bound calls from C++: by member name or DISPID, with the arguments in
// source order. A failure raises the run-time error it stands for: 438 for
// an unknown member, 13 for an argument of the wrong type, 450 for a wrong
// argument count, 91 for no object, or the number and description that the
// member raised itself. Pass Variant::byRef(&x) for a by-reference argument.
namespace com {

// The DISPID of a member name; raises 438 when the object has none.
DISPID dispidOfName(IDispatch* object, std::string_view name);
std::optional<DISPID> findDispid(IDispatch* object, std::string_view name);

Variant invoke(IDispatch* object, DISPID id, WORD flags, std::span<Variant> args);
Variant invokeByName(IDispatch* object, std::string_view name, WORD flags, std::span<Variant> args);

// A method call that also reaches a property get of the same name.
template <typename... Args>
Variant callByName(IDispatch* object, std::string_view name, Args&&... args) {
    Variant list[] = {Variant(std::forward<Args>(args))..., Variant()};
    return invokeByName(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::span(list, sizeof...(Args)));
}

template <typename... Args>
Variant callByDispid(IDispatch* object, DISPID id, Args&&... args) {
    Variant list[] = {Variant(std::forward<Args>(args))..., Variant()};
    return invoke(object, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::span(list, sizeof...(Args)));
}

template <typename... Index>
Variant getProperty(IDispatch* object, std::string_view name, Index&&... index) {
    Variant list[] = {Variant(std::forward<Index>(index))..., Variant()};
    return invokeByName(object, name, DISPATCH_PROPERTYGET, std::span(list, sizeof...(Index)));
}

// Index arguments (if any) come first, the value last.
void putProperty(IDispatch* object, std::string_view name, std::span<Variant> indexThenValue);
inline void putProperty(IDispatch* object, std::string_view name, Variant value) {
    putProperty(object, name, std::span(&value, 1));
}
void putPropertyRef(IDispatch* object, std::string_view name, Variant value);

} // namespace com
