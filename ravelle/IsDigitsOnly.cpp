#include "ravelle/IsDigitsOnly.h"

#include <limits>

namespace ravelle {

bool IsDigitsOnly(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<int32_t> DigitsValue(std::string_view text) {
    if (!IsDigitsOnly(text)) return std::nullopt;
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > kLimit) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace ravelle
