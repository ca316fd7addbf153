#include "platform/lang/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

// Formats with `digits` significant digits and chooses fixed or scientific.
std::string numberToText(double value, int digits) {
    if (value == 0.0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    std::string text(buf);
    auto ePos = text.find('e');
    std::string mantissa = text.substr(0, ePos);
    int exponent = std::atoi(text.c_str() + ePos + 1);

    bool negative = mantissa[0] == '-';
    std::string significand;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') significand += c;
    }
    while (significand.size() > 1 && significand.back() == '0') significand.pop_back();
    int sigCount = static_cast<int>(significand.size());

    std::string out = negative ? "-" : "";
    bool fixedFits = exponent < digits && (exponent >= 0 || sigCount - exponent - 1 <= digits);
    if (fixedFits) {
        if (exponent >= 0) {
            const auto wholeDigits = static_cast<size_t>(exponent) + 1;
            std::string whole = significand.substr(0, wholeDigits);
            whole.append(static_cast<size_t>(std::max(0, exponent + 1 - sigCount)), '0');
            out += whole;
            if (sigCount > exponent + 1) out += "." + significand.substr(wholeDigits);
        } else {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significand;
        }
        return out;
    }
    out += significand.substr(0, 1);
    if (sigCount > 1) out += "." + significand.substr(1);
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buf;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of a number text's first significant digit, plus one:
// 1 for "5", 0 for "0.5", -1 for "0.05". Used only for texts beyond even
// the long double's range, so the exponent is read with saturation.
long long decimalMagnitude(std::string_view digits) {
    const size_t ePos = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = digits.substr(ePos + 1);
        const bool negative = !e.empty() && e.front() == '-';
        if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
        for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return std::numeric_limits<long long>::min(); // zero
    const long long position =
        first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    return position + exponent;
}

// A text that does not fit a double: the largest double up to the largest
// double's own text, else the overflow; zero or a subnormal when tiny.
NumberTextStatus beyondDoubleRange(std::string_view digits, double& value) {
    // The largest double as its default text gives it, rounded up to 15
    // digits: read back, it must not overflow.
    constexpr long double kLargestText = 1.79769313486232e308L;
    long double wide = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    if (error != std::errc()) {
        if (decimalMagnitude(digits) > 0) return NumberTextStatus::Overflow;
        value = 0;
        return NumberTextStatus::Number;
    }
    if (wide > kLargestText) return NumberTextStatus::Overflow;
    value = wide > std::numeric_limits<double>::max() ? std::numeric_limits<double>::max() : static_cast<double>(wide);
    return NumberTextStatus::Number;
}

} // namespace

NumberTextStatus parseNumberText(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits and a point may start it: no "inf", "nan" or hexadecimal.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) return NumberTextStatus::NotANumber;
    double number = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
    if (end != text.data() + text.size()) return NumberTextStatus::NotANumber;
    if (error == std::errc::result_out_of_range) {
        if (beyondDoubleRange(text, number) == NumberTextStatus::Overflow) return NumberTextStatus::Overflow;
    } else if (error != std::errc()) {
        return NumberTextStatus::NotANumber;
    }
    value = negative ? -number : number;
    return NumberTextStatus::Number;
}

std::string singleToText(float value) { return numberToText(value, 7); }
std::string doubleToText(double value) { return numberToText(value, 15); }

} // namespace platform
