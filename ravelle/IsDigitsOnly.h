#pragma once
#include "platform/com/Variant.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ravelle {

// Whether a text box holds a whole number the user typed: at least one
// character, and only the digits 0 to 9 (no sign, blank or decimal mark).
// Shared by the palette's page box and the editing dialogs.
bool IsDigitsOnly(std::string_view text);

// The same for a value of any kind: a value that is not a text (a number
// included) is never digits only. A reference is followed.
bool IsDigitsOnly(const com::VARIANT& value);

// The value of a text of digits (leading zeros allowed), or nothing when it
// is not digits only or does not fit a 32-bit integer.
std::optional<int32_t> DigitsValue(std::string_view text);

} // namespace ravelle
