#include "platform/lang/NumberText.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(NumberText, DoubleDefaultText) {
    struct Case {
        double in;
        const char* out;
    };
    for (auto c : {Case{0, "0"}, Case{1, "1"}, Case{-2.5, "-2.5"}, Case{0.1, "0.1"}, Case{1.0 / 3, "0.333333333333333"},
                   Case{1e15, "1E+15"}, Case{123456789012345.0, "123456789012345"}, Case{0.00001, "0.00001"},
                   Case{1.0 / 30000, "3.33333333333333E-05"}, Case{1e-20, "1E-20"}, Case{1500, "1500"}}) {
        EXPECT_EQ(doubleToText(c.in), c.out) << c.in;
    }
}

TEST(NumberText, SingleDefaultText) {
    struct Case {
        float in;
        const char* out;
    };
    for (auto c : {Case{0.1f, "0.1"}, Case{1.0f / 3, "0.3333333"}, Case{1e7f, "1E+07"}, Case{1234567.0f, "1234567"},
                   Case{-0.75f, "-0.75"}}) {
        EXPECT_EQ(singleToText(c.in), c.out) << c.in;
    }
}
