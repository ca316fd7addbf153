/*
 * Converts doubles to bounded integers by rounding half to even and then range-checking, and does
 * 32-bit arithmetic that raises run-time errors instead of wrapping. Every conversion passes
 * through checkedWhole, which throws the overflow error for NaN or for anything outside the target
 * type.
 */
#include "platform/lang/Numeric.h"

#include "platform/lang/RuntimeError.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

template <typename T>
T checkedWhole(double whole) {
    if (std::isnan(whole) || whole < static_cast<double>(std::numeric_limits<T>::min()) ||
        whole > static_cast<double>(std::numeric_limits<T>::max())) {
        raiseError(ErrOverflow);
    }
    return static_cast<T>(whole);
}

} // namespace

double roundHalfEven(double value) {
    // Worked out by hand rather than with nearbyint, so that the result never
    // depends on the floating-point rounding mode in force.
    double floorValue = std::floor(value);
    double diff = value - floorValue;
    if (diff < 0.5) return floorValue;
    if (diff > 0.5) return floorValue + 1.0;
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 because
    // fmod(-3, 2) is -1.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

int32_t toLong(double value) { return checkedWhole<int32_t>(roundHalfEven(value)); }
int16_t toInteger(double value) { return checkedWhole<int16_t>(roundHalfEven(value)); }
// For example, 254.5 rounds to 254, but 255.5 rounds to 256 and raises the overflow error.
uint8_t toByte(double value) { return checkedWhole<uint8_t>(roundHalfEven(value)); }

double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

int32_t intToLong(double value) { return checkedWhole<int32_t>(Int(value)); }
int32_t fixToLong(double value) { return checkedWhole<int32_t>(Fix(value)); }

// Operands are rounded before dividing: Mod(7.5, 2) is Mod(8, 2), which is 0, and Mod(-7, 3) is
// -1.
int32_t Mod(double dividend, double divisor) { return Mod(toLong(dividend), toLong(divisor)); }

int32_t Mod(int32_t dividend, int32_t divisor) {
    if (divisor == 0) raiseError(ErrDivisionByZero);
    if (divisor == -1) return 0; // INT32_MIN % -1 is undefined in C++
    return dividend % divisor;
}

int32_t intDiv(int32_t dividend, int32_t divisor) {
    if (divisor == 0) raiseError(ErrDivisionByZero);
    // This is the one quotient that does not fit: INT32_MIN / -1 would be 2147483648.
    if (dividend == std::numeric_limits<int32_t>::min() && divisor == -1) raiseError(ErrOverflow);
    return dividend / divisor;
}

int32_t addChecked(int32_t a, int32_t b) {
    int32_t result;
    if (__builtin_add_overflow(a, b, &result)) raiseError(ErrOverflow);
    return result;
}

int32_t subChecked(int32_t a, int32_t b) {
    int32_t result;
    if (__builtin_sub_overflow(a, b, &result)) raiseError(ErrOverflow);
    return result;
}

int32_t mulChecked(int32_t a, int32_t b) {
    int32_t result;
    if (__builtin_mul_overflow(a, b, &result)) raiseError(ErrOverflow);
    return result;
}

} // namespace platform
