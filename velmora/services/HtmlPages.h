#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Where the help and error pages live: the html folder beside the program.
// Only the known language codes ever become part of a page's path.
namespace vl {

// html/Help<language>.htm when that file exists, else html/HelpENG.htm. An
// unknown code counts as English.
std::string HelpPagePath(std::string_view language);
// html/Error<number><language>.htm in the current language.
std::string ErrorPagePath(int16_t number);
// The error window's caption: "Error #4", in Dutch "Fout #4".
std::string ErrorWindowCaption(int16_t number);

} // namespace vl
