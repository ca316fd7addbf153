#pragma once
#include <string>

namespace vl {

// The text with every `what` replaced by `with`, as the messages with a
// placeholder ("fname", "mnr") are filled in.
inline std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace vl
