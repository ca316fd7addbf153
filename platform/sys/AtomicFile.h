#pragma once
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes. A write goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the target, so a failed
// save never destroys the old file.
namespace platform {

// Raises 76 (path not found) when the folder is missing, 70 (permission
// denied) for any other failure; the target is then unchanged.
void writeFileAtomically(const std::string& path, std::string_view bytes);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace platform
