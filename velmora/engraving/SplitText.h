#pragma once
#include <string>
#include <vector>

namespace vl {

// The parts of a text between separators, empty ones included; none at all
// for the empty text.
std::vector<std::string> splitText(const std::string& text, char separator);

} // namespace vl
