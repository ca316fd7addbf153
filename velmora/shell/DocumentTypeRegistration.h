#pragma once
#include <string>
#include <string_view>
#include <vector>

// Registers the document type with the desktop, for the user alone: a
// shared-mime-info package that gives "*.vl2" its type, a desktop entry that
// opens such files in this program, and the document icon. Written at
// every start, each file only when it differs from what is there; failures
// are silent and never stop the start.
namespace vl {

inline constexpr const char* kDocumentMimeType = "application/x-velmora2-document";

// One argument of a desktop entry's Exec line: quoted, with '"', '`', '$'
// and '\' escaped inside the quotes and '%' doubled, then escaped as a
// string value (each '\' doubled), as the Desktop Entry rules ask.
std::string desktopExecArgument(std::string_view argument);

struct RegistrationFile {
    std::string path; // relative to the data folder
    std::string content;
};

// The files the registration writes for a program at `executablePath`,
// except the icons.
std::vector<RegistrationFile> documentTypeFiles(const std::string& executablePath);

// $XDG_DATA_HOME, else ~/.local/share.
std::string userDataFolder();

// Writes the registration under `dataFolder` for the program at
// `executablePath`, with the icons from `iconFile`, then refreshes the
// desktop's databases with the tools that are installed. Answers whether
// anything was rewritten.
bool RegisterDocumentType(const std::string& dataFolder, const std::string& executablePath,
                          const std::string& iconFile);
// The same for the running program and the user's data folder.
void RegisterDocumentType();

} // namespace vl
