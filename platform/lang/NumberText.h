#pragma once
#include <string>
#include <string_view>

// The default text of a number, as the classic conversion of a Single or a
// Double to a string gives it: up to 7 (Single) or 15 (Double) significant
// digits, no trailing zeros, no leading zero dropped, a point as the decimal
// mark, and scientific notation ("1E+15", "3.33333333333333E-05") when the
// fixed form would need more digits than that.
namespace platform {

std::string singleToText(float value);
std::string doubleToText(double value);

enum class NumberTextStatus { Number, NotANumber, Overflow };

// Reads a number text as a conversion to Double does: blanks around it, an
// optional sign, digits with at most one point and an optional exponent
// ("-1.5E-03"). A text beyond the Double range is the overflow, except the
// largest Double's own text and those below it ("1.79769313486232E+308"),
// which read as the largest Double; a text too small to tell from zero
// reads as zero. The value is set only for a number.
NumberTextStatus parseNumberText(std::string_view text, double& value);

} // namespace platform
