#pragma once
#include "platform/sys/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Points the registry at an empty store of the running test's own: CTest
// may run other tests beside this one.
inline void useRegistryOfThisTest() {
    const char* base = std::getenv("XDG_CONFIG_HOME");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = std::string(base ? base : "/tmp") + "/" + test->name();
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::remove(platform::RegistryStore::filePath());
}
