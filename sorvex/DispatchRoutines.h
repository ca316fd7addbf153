#pragma once
#include "platform/com/Unknown.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Late-bound calls that the library makes on the compositor objects its
// callers hand in: the member's DISPID is looked up by name, then the member
// is invoked as a method with 32-bit integer arguments, and a result is read
// as a 32-bit integer. A failed lookup or call shows an error box (no owner
// window) naming the failing stage, and the result is then 0.
namespace sorvex {

// The failure boxes carry these captions, whatever member was called.
inline constexpr const char* kLookupFailedCaption = "Sorvex Invoke GetBitmapWidth Error";
inline constexpr const char* kInvokeFailedCaption = "Sorvex Invoke GetBitmapWidth(..) Error";
inline constexpr const char* kDispGetIdCaption = "Sorvex DispGetID Error";

std::int32_t DispMethod_Long_RetLong(com::IDispatch* object, std::string_view name, std::int32_t a);
void DispMethod_Long(com::IDispatch* object, std::string_view name, std::int32_t a);

// The calls themselves, for callers that must tell a failure from a result
// of 0 (a BitmapID of 0 is a real bitmap): nothing when the call failed,
// after its box. routine names the call shape in the box: "[routine1]" when
// the lookup failed, "[routine2]" when the call did
// ("[DispMethod_Long_Long_RetLong2]").
std::optional<std::int32_t> lateBoundCall(com::IDispatch* object, std::string_view name,
                                          std::span<const std::int32_t> arguments, std::string_view routine);
std::optional<std::int32_t> lateBoundCall(com::IDispatch* object, com::DISPID id,
                                          std::span<const std::int32_t> arguments, std::string_view routine);
// The DISPID of a member, for a run of calls to it; nothing after the box
// "[DispGetID1]" when the object has no such member.
std::optional<com::DISPID> DispGetID(com::IDispatch* object, std::string_view name);

// A call's result as a 32-bit integer: 16- and 32-bit integers and bytes as
// they are, single and double precision truncated toward zero, each also
// when held by reference, a variant held by reference followed to its
// value; anything else gives 0.
std::int32_t longFromResult(const com::VARIANT& result);

} // namespace sorvex
