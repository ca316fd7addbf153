#pragma once
#include <string>
#include <vector>

// Lists the files and folders of a folder tree. The frame carries one, which
// nothing calls.
namespace vl {

class UCGetFiles {
public:
    // The full paths of the files in `path` and in all its subfolders, each
    // folder's files in name order, a folder before its subfolders. A folder
    // that cannot be read ends the walk: the files found so far come back.
    std::vector<std::string> GetFiles(const std::string& path);
    // `path` and all its subfolders, each ending with a separator, a folder
    // before its subfolders. A folder that cannot be read raises "path not
    // found". Folders reached through a symbolic link are not entered.
    std::vector<std::string> GetDirectories(const std::string& path);

private:
    void walk(const std::string& path, bool failQuietly);

    std::vector<std::string> files_;
    std::vector<std::string> folders_;
};

} // namespace vl
