/*
 * Tests the default text of doubles and singles and the reader parseNumberText. Doubles show up to
 * 15 significant digits and singles 7, with an E exponent form for magnitudes the plain form
 * cannot hold. The reader reports Number, Overflow or NotANumber, and its value is compared only
 * for Number. The last test checks that texts written for extreme values read back.
 */
#include "platform/lang/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

TEST(NumberText, DoubleDefaultText) {
    struct Case {
        double in;
        const char* out;
    };
    // 1e15 needs 16 digits, one more than the 15 kept, so it takes the exponent form, while
    // 123456789012345 fits. 0.00001 stays plain, but 1/30000 needs the exponent to show 15
    // significant digits.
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
    // 1/3 keeps seven 3s, and 1e7, eight digits, takes the exponent form.
    for (auto c : {Case{0.1f, "0.1"}, Case{1.0f / 3, "0.3333333"}, Case{1e7f, "1E+07"}, Case{1234567.0f, "1234567"},
                   Case{-0.75f, "-0.75"}}) {
        EXPECT_EQ(singleToText(c.in), c.out) << c.in;
    }
}

TEST(NumberText, ReadingNumberTexts) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    struct Case {
        const char* text;
        NumberTextStatus status;
        double value;
    };
    for (auto c : {
             // Blanks around the text, a sign and a lower-case exponent are accepted. The rounded
             // 15-digit text of the largest double reads as that double, while one more in its
             // last digit overflows. Underflow reads as 0, not as an error.
             Case{" +12.5e1\t", NumberTextStatus::Number, 125},
             Case{"-.5", NumberTextStatus::Number, -0.5},
             Case{"1.79769313486232E+308", NumberTextStatus::Number, kLargest},
             Case{"-1.79769313486232E+308", NumberTextStatus::Number, -kLargest},
             Case{"1.7976931348623157E+308", NumberTextStatus::Number, kLargest},
             Case{"1.79769313486233E+308", NumberTextStatus::Overflow, 0},
             Case{"1E+309", NumberTextStatus::Overflow, 0},
             Case{"-1e99999", NumberTextStatus::Overflow, 0},
             Case{"1e-400", NumberTextStatus::Number, 0},
             Case{"-0.0001e-99999", NumberTextStatus::Number, 0},
             Case{"inf", NumberTextStatus::NotANumber, 0},
             Case{"0x10", NumberTextStatus::NotANumber, 0},
             Case{"1e", NumberTextStatus::NotANumber, 0},
             Case{"", NumberTextStatus::NotANumber, 0},
         }) {
        double value = 0;
        EXPECT_EQ(parseNumberText(c.text, value), c.status) << c.text;
        if (c.status == NumberTextStatus::Number) {
            // Only a Number status promises a value, so other statuses are not compared.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberText, DefaultTextOfTheLargestValuesReadsBack) {
    for (double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                         double(std::numeric_limits<float>::max()), std::numeric_limits<double>::denorm_min()}) {
        double back = 0;
        ASSERT_EQ(parseNumberText(doubleToText(value), back), NumberTextStatus::Number) << doubleToText(value);
        // Texts are compared rather than values, because a 15-digit text may read back as a
        // neighbouring double that prints the same.
        EXPECT_EQ(doubleToText(back), doubleToText(value));
    }
    double back = 0;
    ASSERT_EQ(parseNumberText(singleToText(std::numeric_limits<float>::max()), back), NumberTextStatus::Number);
    // The single's 7-digit text may read back rounded; the value must stay at or below the float
    // maximum so that it still fits a float.
    EXPECT_LE(back, std::numeric_limits<float>::max());
}
