#pragma once
#include <cstdint>

// Whole-number conversions and integer arithmetic with the classic rules:
// conversions round half to even and raise the overflow error when the result
// does not fit; Int is floor, Fix truncation, Mod keeps the dividend's sign.
namespace platform {

double roundHalfEven(double value);

int32_t toLong(double value); // round half to even, overflow error outside int32
int16_t toInteger(double value); // round half to even, overflow error outside int16
uint8_t toByte(double value); // round half to even, overflow error outside 0..255

double Int(double value); // largest whole number not above value
double Fix(double value); // whole part, towards zero

int32_t intToLong(double value); // Int, then overflow-checked to int32
int32_t fixToLong(double value); // Fix, then overflow-checked to int32

// Operands are rounded to whole numbers first; the result has the sign of the
// dividend. A zero divisor raises the division-by-zero error.
int32_t Mod(double dividend, double divisor);
int32_t Mod(int32_t dividend, int32_t divisor);

// Integer division (truncating), with the same rounding of operands.
int32_t intDiv(int32_t dividend, int32_t divisor);

// Checked 32-bit arithmetic that raises the overflow error.
int32_t addChecked(int32_t a, int32_t b);
int32_t subChecked(int32_t a, int32_t b);
int32_t mulChecked(int32_t a, int32_t b);

// A boolean as stored in variants and returned by properties: true is -1.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
constexpr int16_t toBool16(bool value) { return value ? kTrue : kFalse; }

} // namespace platform
