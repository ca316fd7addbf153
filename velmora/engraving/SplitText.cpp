/*
 * Splits at every separator and keeps empty parts: "a,,b" gives "a", "", "b" and "a," gives "a",
 * "". The empty text gives no parts at all, not one empty part.
 */
#include "velmora/engraving/SplitText.h"

namespace vl {

std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (size_t found; (found = text.find(separator, start)) != std::string::npos; start = found + 1)
        parts.push_back(text.substr(start, found - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace vl
