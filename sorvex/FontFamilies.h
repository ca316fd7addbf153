#pragma once
#include <string>
#include <vector>

namespace sorvex {

// The installed font families, one name each whatever styles a family has,
// in the order the system lists them; each name at most 999 characters.
std::vector<std::string> installedFontFamilies();

} // namespace sorvex
