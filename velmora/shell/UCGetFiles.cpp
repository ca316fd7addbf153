/*
 * Walks a folder tree depth first, collecting each visited folder with a separator added, and the
 * full path of each file in it. listFolder reads one folder and sorts its files and its non-link
 * subfolders by name, while walk keeps the folders still to visit on its own stack. GetFiles and
 * GetDirectories clear both lists first; they differ only in whether an unreadable folder ends the
 * walk quietly or raises.
 */
#include "velmora/shell/UCGetFiles.h"

#include "velmora/services/ModuleProcedures.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <filesystem>

namespace vl {

namespace {

namespace fs = std::filesystem;

// The entries of one folder in name order: its files and, apart, its
// subfolders that are no symbolic links.
struct FolderListing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

FolderListing listFolder(const std::string& path) {
    FolderListing listing;
    std::error_code error;
    // The error_code form turns an unreadable folder into "path not found" rather than a
    // filesystem exception.
    fs::directory_iterator it(fs::path(StripTrailingChar(path, '/')), error);
    if (error) platform::raiseError(platform::ErrPathNotFound, "Path not found: " + path);
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // Links are tested first because is_directory follows them: a link to a folder is never
        // entered, while a link to a file still counts as a file.
        if (entry.is_symlink(error)) {
            if (entry.is_regular_file(error)) listing.files.push_back(name);
        } else if (entry.is_directory(error)) {
            listing.folders.push_back(name);
        } else if (entry.is_regular_file(error)) {
            listing.files.push_back(name);
        }
    }
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    return listing;
}

} // namespace

void UCGetFiles::walk(const std::string& path, bool failQuietly) {
    // The tree is walked with a stack of its own, so that a deep tree cannot
    // exhaust the call stack.
    std::vector<std::string> pending = {path};
    while (!pending.empty()) {
        const std::string folder = AddBackslash(pending.back());
        pending.pop_back();
        folders_.push_back(folder);
        FolderListing listing;
        try {
            listing = listFolder(folder);
        } catch (const platform::RuntimeError&) {
            if (failQuietly) return;
            throw;
        }
        for (const std::string& file : listing.files) files_.push_back(folder + file);
        // The subfolders are pushed in reverse so the first name is popped next: for a and b, all
        // of a's subtree is listed before b.
        for (auto it = listing.folders.rbegin(); it != listing.folders.rend(); ++it) pending.push_back(folder + *it);
    }
}

std::vector<std::string> UCGetFiles::GetFiles(const std::string& path) {
    files_.clear();
    folders_.clear();
    walk(path, true);
    return files_;
}

std::vector<std::string> UCGetFiles::GetDirectories(const std::string& path) {
    files_.clear();
    folders_.clear();
    walk(path, false);
    return folders_;
}

} // namespace vl
