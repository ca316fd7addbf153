#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vl::test {

// Compares a text with a reviewed golden file under tests/engraving/golden.
// With VELMORA_UPDATE_GOLDENS set, the file is written instead, for review
// in the change that alters it.
inline void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(VELMORA_ENGRAVING_GOLDEN_DIR) + "/" + name;
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "golden " << name;
}

} // namespace vl::test
