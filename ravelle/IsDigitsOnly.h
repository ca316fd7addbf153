#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Number boxes of the library (the palette's page box, the time-signature
// and staff dialogs) accept only plain decimal digits: no sign, no blank,
// no decimal mark.
namespace ravelle {

// True for a text of at least one character made only of the digits 0 to 9.
bool IsDigitsOnly(std::string_view text);

// The value of a text of digits (leading zeros allowed), or nothing when it
// is not digits only or does not fit a 32-bit integer.
std::optional<int32_t> DigitsValue(std::string_view text);

} // namespace ravelle
