#pragma once
#include "platform/com/Bstr.h"

#include <string>
#include <string_view>

// Narrow texts of the library (class files, file names, message texts) are
// UTF-8 and of any length. A class-file text that is not valid UTF-8 is read
// in the single-byte code page instead, so that no byte sequence is refused
// or lost at run time.
namespace kivkit {

std::u16string wideFromNarrow(std::string_view narrow);
com::BSTR bstrFromNarrow(std::string_view narrow); // null when memory runs out
inline std::string narrowFromBstr(com::BSTR text) { return com::bstrToUtf8(text); }

} // namespace kivkit
