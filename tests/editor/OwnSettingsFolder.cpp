#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// The editor's tests read and write the user's settings (recent files,
// language, MIDI device) and the per-user data folder. Whatever starts the
// program, CTest or a person at a shell, they get folders of the program's
// own, made empty at the start and removed at the end, so that nothing of
// the real user's settings is read and nothing is written there.
class OwnSettingsFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) / ("velmora-editor-settings-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "config");
        fs::create_directories(folder_ / "data");
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    fs::path folder_;
};

[[maybe_unused]] ::testing::Environment* const ownSettingsFolder =
    ::testing::AddGlobalTestEnvironment(new OwnSettingsFolder);

} // namespace
} // namespace vl::test
