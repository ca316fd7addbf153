#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// CTest runs the tests of one program in parallel processes that share the
// program's settings folder; a test that writes settings or the registry store
// takes a folder of its own, named after the test, and starts it empty.
// The folders of all tests of a program lie side by side in the folder the
// first test found, never one inside the folder of the test before.
inline void useIsolatedConfigFolder() {
    static const std::string base = [] {
        const char* given = std::getenv("XDG_CONFIG_HOME");
        return std::string(given && *given == '/' ? given : "/tmp");
    }();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = base + "/" + test->test_suite_name() + "." + test->name();
    std::filesystem::remove_all(folder);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

// A fixture member that gives its test a settings folder of its own.
struct IsolatedSettings {
    IsolatedSettings() { useIsolatedConfigFolder(); }
};

} // namespace testsupport
