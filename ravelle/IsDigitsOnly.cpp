/*
 * Tests texts for plain digits and converts them; the VARIANT overload follows referenced variants
 * down to a BSTR text.
 */
#include "ravelle/IsDigitsOnly.h"

#include <algorithm>
#include <limits>

namespace ravelle {

bool IsDigitsOnly(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsDigitsOnly(const com::VARIANT& value) {
    if (value.vt == (com::VT_BYREF | com::VT_VARIANT)) return value.pvarVal && IsDigitsOnly(*value.pvarVal);
    const com::BSTR* text = nullptr;
    if (value.vt == com::VT_BSTR)
        text = &value.bstrVal;
    else if (value.vt == (com::VT_BYREF | com::VT_BSTR))
        text = value.pbstrVal;
    return text && IsDigitsOnly(com::bstrToUtf8(*text));
}

std::optional<int32_t> DigitsValue(std::string_view text) {
    if (!IsDigitsOnly(text)) return std::nullopt;
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Tested after every digit, so value is at most ten times the limit plus 9 before the test
        // and int64 never overflows; "2147483648" is refused at its last digit.
        if (value > kLimit) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace ravelle
