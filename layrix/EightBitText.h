#pragma once
#include <cstddef>
#include <string>

namespace layrix {

// A text as the control's 8-bit drawing sees it: at most maxCharacters
// characters, each one the single-byte code page cannot hold shown as "?".
// Answers UTF-8.
std::string eightBitText(const std::string& utf8, std::size_t maxCharacters);

} // namespace layrix
