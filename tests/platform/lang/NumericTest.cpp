/*
 * Tests the numeric conversions and integer arithmetic. toLong, toInteger and toByte round half to
 * even, and outside their ranges they raise RuntimeError with ErrOverflow, as do addChecked and
 * mulChecked. Int, Fix, Mod and intDiv follow their own sign and rounding rules.
 */
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace platform;

TEST(Numeric, RoundsHalfToEven) {
    struct Case {
        double in;
        int32_t out;
    };
    for (auto c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{-2.5, -2},
                   Case{2.4999, 2}, Case{2.5001, 3}, Case{-2.6, -3}}) {
        EXPECT_EQ(toLong(c.in), c.out) << c.in;
    }
}

TEST(Numeric, ConversionsRaiseOverflowOutOfRange) {
    auto expectOverflow = [](auto fn) {
        try {
            fn();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrOverflow);
        }
    };
    expectOverflow([] { toLong(2147483647.5); });
    expectOverflow([] { toLong(-2147483649.0); });
    expectOverflow([] { toInteger(32767.5); });
    // -0.6 rounds to -1, below the byte range, while -0.5 rounds to the even 0 and is accepted.
    expectOverflow([] { toByte(-0.6); });
    expectOverflow([] { toByte(255.5); });
    expectOverflow([] { addChecked(INT32_MAX, 1); });
    expectOverflow([] { mulChecked(65536, 65536); });
    // 2147483646.5 rounds to the even 2147483646, which fits, but 2147483647.5 rounds up to
    // 2147483648.
    EXPECT_EQ(toLong(2147483646.5), 2147483646);
    EXPECT_EQ(toInteger(-32768.4), -32768);
    EXPECT_EQ(toByte(-0.5), 0);
}

TEST(Numeric, IntFixModFollowTheirSignRules) {
    // Int rounds toward minus infinity and Fix toward zero.
    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Int(2.7), 2.0);
    // The remainder takes the sign of the dividend.
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Mod(7, -3), 1);
    EXPECT_EQ(Mod(7.5, 2.0), 0); // operands rounded first: 8 Mod 2
    // INT32_MIN Mod -1 gives 0 without overflow, while dividing INT32_MIN by -1 raises.
    EXPECT_EQ(Mod(INT32_MIN, -1), 0);
    EXPECT_THROW(Mod(5, 0), RuntimeError);
    EXPECT_THROW(intDiv(INT32_MIN, -1), RuntimeError);
}
