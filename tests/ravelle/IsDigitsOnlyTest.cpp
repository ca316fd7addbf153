/*
 * Pins down IsDigitsOnly and DigitsValue. Only a non-empty run of the ASCII digits 0 to 9 counts,
 * as a plain string, as a text Variant, or as text behind a by-reference Variant or BSTR. Non-text
 * Variants and texts with an embedded zero never count. DigitsValue gives the number when it fits
 * a signed 32-bit int, and nullopt otherwise.
 */
#include "ravelle/IsDigitsOnly.h"

#include <gtest/gtest.h>

using ravelle::DigitsValue;
using ravelle::IsDigitsOnly;

TEST(IsDigitsOnly, AcceptsOnlyNonEmptyRunsOfDecimalDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"0", true},    {"007", true}, {"1234567890", true}, {"", false},    {"-1", false}, {"+1", false},
        {"1 2", false}, {" 1", false}, {"1.5", false},       {"1,5", false}, {"1a", false}, {"\xd9\xa3", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(IsDigitsOnly(text), expected) << '"' << text << '"';
        // Each text is also checked wrapped in a Variant, with the same expected result.
        EXPECT_EQ(IsDigitsOnly(com::Variant(text)), expected) << "variant \"" << text << '"';
    }
}

TEST(IsDigitsOnly, AValueThatIsNoTextIsNever) {
    EXPECT_FALSE(IsDigitsOnly(com::Variant(int32_t{12})));
    EXPECT_FALSE(IsDigitsOnly(com::Variant(12.0)));
    EXPECT_FALSE(IsDigitsOnly(com::Variant()));
    EXPECT_FALSE(IsDigitsOnly(com::Variant::null()));
    // The two literals join into "1\0" "2", a three-character view with a zero in the middle.
    EXPECT_FALSE(IsDigitsOnly(com::Variant(std::string_view("1\0"
                                                            "2",
                                                            3))));
}

TEST(IsDigitsOnly, FollowsAReference) {
    com::Variant text("42");
    // The reference leads to a Variant holding text, and that inner text is what gets checked.
    EXPECT_TRUE(IsDigitsOnly(com::Variant::byRef(static_cast<com::VARIANT*>(&text))));
    com::BSTR raw = com::bstrFromUtf8("4x");
    EXPECT_FALSE(IsDigitsOnly(com::Variant::byRef(&raw)));
    com::SysFreeString(raw);
}

TEST(IsDigitsOnly, ValueFitsThirtyTwoBitsOrIsNothing) {
    EXPECT_EQ(DigitsValue("007"), 7);
    EXPECT_EQ(DigitsValue("0"), 0);
    EXPECT_EQ(DigitsValue("2147483647"), 2147483647);
    // 2147483647 is the largest signed 32-bit value, so one more overflows.
    EXPECT_EQ(DigitsValue("2147483648"), std::nullopt);
    // Leading zeros do not count toward the limit: 32 characters still give 12.
    EXPECT_EQ(DigitsValue("00000000000000000000000000000012"), 12);
    EXPECT_EQ(DigitsValue("99999999999999999999"), std::nullopt);
    EXPECT_EQ(DigitsValue("-5"), std::nullopt);
    EXPECT_EQ(DigitsValue(""), std::nullopt);
}
