#pragma once
#include <string>

// The default text of a number, as the classic conversion of a Single or a
// Double to a string gives it: up to 7 (Single) or 15 (Double) significant
// digits, no trailing zeros, no leading zero dropped, a point as the decimal
// mark, and scientific notation ("1E+15", "3.33333333333333E-05") when the
// fixed form would need more digits than that.
namespace platform {

std::string singleToText(float value);
std::string doubleToText(double value);

} // namespace platform
