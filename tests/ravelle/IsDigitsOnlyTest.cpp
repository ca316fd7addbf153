#include "ravelle/IsDigitsOnly.h"

#include <gtest/gtest.h>

using ravelle::IsDigitsOnly;

TEST(IsDigitsOnly, AcceptsOnlyNonEmptyRunsOfDecimalDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"0", true},    {"007", true}, {"1234567890", true}, {"", false},    {"-1", false}, {"+1", false},
        {"1 2", false}, {" 1", false}, {"1.5", false},       {"1,5", false}, {"1a", false}, {"\xd9\xa3", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(IsDigitsOnly(text), expected) << '"' << text << '"';
        EXPECT_EQ(IsDigitsOnly(com::Variant(text)), expected) << "variant \"" << text << '"';
    }
}

TEST(IsDigitsOnly, AValueThatIsNoTextIsNever) {
    EXPECT_FALSE(IsDigitsOnly(com::Variant(int32_t{12})));
    EXPECT_FALSE(IsDigitsOnly(com::Variant(12.0)));
    EXPECT_FALSE(IsDigitsOnly(com::Variant()));
    EXPECT_FALSE(IsDigitsOnly(com::Variant::null()));
    EXPECT_FALSE(IsDigitsOnly(com::Variant(std::string_view("1\0"
                                                            "2",
                                                            3))));
}

TEST(IsDigitsOnly, FollowsAReference) {
    com::Variant text("42");
    EXPECT_TRUE(IsDigitsOnly(com::Variant::byRef(static_cast<com::VARIANT*>(&text))));
    com::BSTR raw = com::bstrFromUtf8("4x");
    EXPECT_FALSE(IsDigitsOnly(com::Variant::byRef(&raw)));
    com::SysFreeString(raw);
}
