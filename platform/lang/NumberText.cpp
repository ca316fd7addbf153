#include "platform/lang/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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
            std::string whole = significand.substr(0, std::min(sigCount, exponent + 1));
            whole.append(static_cast<size_t>(std::max(0, exponent + 1 - sigCount)), '0');
            out += whole;
            if (sigCount > exponent + 1) out += "." + significand.substr(exponent + 1);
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

} // namespace

std::string singleToText(float value) { return numberToText(value, 7); }
std::string doubleToText(double value) { return numberToText(value, 15); }

} // namespace platform
