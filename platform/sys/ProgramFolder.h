#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Where the program and its data live: the folder of the running
// executable, with the five libraries and the data folders beside it.
namespace platform {

std::string programFolder();
// The running executable's full path, links resolved.
std::string executablePath();
// Tests point the program folder elsewhere; an empty text restores it.
void setProgramFolderOverride(const std::string& folder);

// <program folder>/a/b/...; each part may itself use '\' or '/' as
// separators (stored paths such as "\images1\X.bmp").
std::string dataPath(std::initializer_list<std::string_view> parts);
template <typename... Parts>
std::string dataPath(const Parts&... parts) {
    return dataPath({std::string_view(parts)...});
}

// Joins folder and name with '/', turning '\' into '/'.
std::string joinPath(std::string_view folder, std::string_view name);

// Per-user configuration folder: $XDG_CONFIG_HOME/velmora (default
// ~/.config/velmora), created when missing.
std::string configFolder();

} // namespace platform
