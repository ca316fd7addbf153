#include "ravelle/IsDigitsOnly.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace ravelle;

TEST(IsDigitsOnly, AcceptsOnlyPlainDecimalDigits) {
    const struct {
        std::string text;
        bool digits;
    } cases[] = {{"0", true},    {"007", true},  {"4294967296", true}, {"", false},   {"-1", false}, {"1 2", false},
                 {"1.5", false}, {"1,5", false}, {" 3", false},        {"3a", false}, {"+3", false}, {"٣", false}};
    for (const auto& c : cases) EXPECT_EQ(IsDigitsOnly(c.text), c.digits) << '"' << c.text << '"';
}

TEST(IsDigitsOnly, ValueFitsThirtyTwoBitsOrIsNothing) {
    EXPECT_EQ(DigitsValue("007"), 7);
    EXPECT_EQ(DigitsValue("0"), 0);
    EXPECT_EQ(DigitsValue("2147483647"), 2147483647);
    EXPECT_EQ(DigitsValue("2147483648"), std::nullopt);
    EXPECT_EQ(DigitsValue("00000000000000000000000000000012"), 12);
    EXPECT_EQ(DigitsValue("99999999999999999999"), std::nullopt);
    EXPECT_EQ(DigitsValue("-5"), std::nullopt);
    EXPECT_EQ(DigitsValue(""), std::nullopt);
}
