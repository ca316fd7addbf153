/*
 * Tests the VariantOps free functions. variantBinaryOp is applied by raw opcode to pairs of
 * Variants, and variantCompare is checked for its status and its output. Not, increment and
 * decrement are run in place, including through references, alongside the optional-returning
 * numeric, boolean and double views. describeVariant is checked in its string form and its
 * bounded-buffer form. Every table case carries a name, so a failing expectation shows which case
 * broke.
 */
#include "kivkit/VariantOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivkit;
using com::Variant;

namespace {

Variant boolean(bool b) { return Variant(b); }

struct BinaryCase {
    const char* what;
    Variant a, b; // A is the top of the stack, B the value under it
    // The opcode is a plain number, so the table can also use codes that have no named operation.
    uint8_t op;
    // expected is compared only when succeeds is true; failing cases leave it empty.
    bool succeeds;
    Variant expected;
};

// The type is checked with ASSERT, so a type mismatch ends the check before any value compare.
// Only Long, double, Boolean and BSTR values are compared; any other type passes on its type
// alone.
void expectSame(const com::VARIANT& actual, const com::VARIANT& expected, const char* what) {
    ASSERT_EQ(actual.vt, expected.vt) << what;
    switch (actual.vt) {
    case com::VT_I4: EXPECT_EQ(actual.lVal, expected.lVal) << what; break;
    case com::VT_R8: EXPECT_DOUBLE_EQ(actual.dblVal, expected.dblVal) << what; break;
    case com::VT_BOOL: EXPECT_EQ(actual.boolVal, expected.boolVal) << what; break;
    case com::VT_BSTR: EXPECT_EQ(com::bstrToUtf8(actual.bstrVal), com::bstrToUtf8(expected.bstrVal)) << what; break;
    default: break;
    }
}

} // namespace

TEST(VariantOps, BinaryOperations) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const BinaryCase cases[] = {
        {"7/2 divides as doubles", Variant(7), Variant(2), OpDivide, true, Variant(3.5)},
        {"7\\2", Variant(7), Variant(2), OpIntegerDivide, true, Variant(3)},
        {"7 mod 2", Variant(7), Variant(2), OpModulo, true, Variant(1)},
        {"-7 mod 2 keeps the dividend's sign", Variant(-7), Variant(2), OpModulo, true, Variant(-1)},
        {"true + true counts true as 1", boolean(true), boolean(true), OpAdd, true, Variant(2)},
        {"true = true", boolean(true), boolean(true), OpEqual, true, boolean(true)},
        {"2 ^ 10 is a 32-bit integer", Variant(2), Variant(10), OpPower, true, Variant(1024)},
        {"2.0 ^ 10 is a double", Variant(2.0), Variant(10), OpPower, true, Variant(1024.0)},
        {"ab & cd", Variant("ab"), Variant("cd"), OpAdd, true, Variant("abcd")},
        {"5 = 5.0", Variant(5), Variant(5.0), OpEqual, true, boolean(true)},
        {"empty = empty", Variant(), Variant(), OpEqual, true, boolean(true)},
        {"empty <> empty", Variant(), Variant(), OpNotEqual, true, boolean(false)},
        {"integer + string fails", Variant(1), Variant("x"), OpAdd, false, {}},
        {"short + byte", Variant(int16_t(-3)), Variant(uint8_t(200)), OpAdd, true, Variant(197)},
        {"addition wraps", Variant(INT32_MAX), Variant(1), OpAdd, true, Variant(INT32_MIN)},
        {"and", Variant(12), Variant(10), OpAnd, true, Variant(8)},
        {"xor on doubles fails", Variant(1.0), Variant(2), OpXor, false, {}},
        {"double mod", Variant(7.5), Variant(2), OpModulo, true, Variant(1.5)},
        {"double integer divide", Variant(7.5), Variant(2), OpIntegerDivide, true, Variant(3)},
        {"NaN = x is true", Variant(nan), Variant(1.0), OpEqual, true, boolean(true)},
        {"NaN > x is false", Variant(nan), Variant(1.0), OpGreater, true, boolean(false)},
        {"NaN <> x is false", Variant(nan), Variant(1.0), OpNotEqual, true, boolean(false)},
        {"A >= B with A on top", Variant(3), Variant(4), OpGreaterOrEqual, true, boolean(false)},
        // Whole-number results that do not exist fail instead of trapping.
        {"mod by zero", Variant(7), Variant(0), OpModulo, false, {}},
        {"divide by zero", Variant(7), Variant(0), OpIntegerDivide, false, {}},
        {"INT_MIN \\ -1", Variant(INT32_MIN), Variant(-1), OpIntegerDivide, false, {}},
        {"INT_MIN mod -1", Variant(INT32_MIN), Variant(-1), OpModulo, false, {}},
        {"double \\ 0", Variant(1.0), Variant(0), OpIntegerDivide, false, {}},
        {"double mod 0", Variant(1.0), Variant(0), OpModulo, false, {}},
        {"huge double \\ 1", Variant(1e300), Variant(1), OpIntegerDivide, false, {}},
        {"integer power out of range", Variant(10), Variant(10), OpPower, false, {}},
        {"0 ^ -1", Variant(0), Variant(-1), OpPower, false, {}},
        // Codes with no defined result fail like 11.
        {"code 11", Variant(1), Variant(1), 11, false, {}},
        {"code 12", Variant(1), Variant(1), 12, false, {}},
        {"code 15", Variant(1.0), Variant(1.0), 15, false, {}},
        {"code 22", Variant(1), Variant(1), 22, false, {}},
        {"code 0", Variant(1), Variant(1), 0, false, {}},
    };
    for (const auto& c : cases) {
        com::VARIANT result;
        // c.a, the top of the stack, is passed first, so A >= B with 3 and 4 is false.
        const com::HRESULT hr = variantBinaryOp(c.a, c.b, c.op, &result);
        EXPECT_EQ(com::succeeded(hr), c.succeeds) << c.what;
        if (c.succeeds) expectSame(result, c.expected, c.what);
        com::VariantClear(&result);
    }
}

TEST(VariantOps, ObjectsCompareByIdentity) {
    Variant first = Variant::fromDate(0); // any non-object
    com::VARIANT result;
    // A date against empty fails rather than comparing unequal.
    ASSERT_FALSE(com::succeeded(variantBinaryOp(Variant(), first, OpEqual, &result)));
    // A null IDispatch compares equal to empty, both counting as no object.
    Variant none(static_cast<com::IDispatch*>(nullptr));
    ASSERT_TRUE(com::succeeded(variantBinaryOp(Variant(), none, OpEqual, &result)));
    EXPECT_EQ(result.boolVal, com::VARIANT_TRUE) << "empty and no object are the same none";
}

TEST(VariantOps, ComparisonTiers) {
    struct Case {
        const char* what;
        Variant a, b;
        bool succeeds;
        int r;
    } cases[] = {
        {"integers", Variant(3), Variant(4), true, -1},
        {"true counts as 1", boolean(true), Variant(1), true, 0},
        {"integer and double do not compare", Variant(5), Variant(5.0), false, -10},
        {"doubles", Variant(2.5), Variant(1.0), true, 1},
        {"strings by code unit", Variant("b"), Variant("a"), true, 1},
        {"string and double", Variant("a"), Variant(1.0), false, -10},
        {"empties", Variant(), Variant(), false, 0},
    };
    for (const auto& c : cases) {
        // r starts at 99, so each case also shows what variantCompare writes. Failing mismatched
        // types leave -10, and two empties leave 0 even though that comparison fails.
        int r = 99;
        EXPECT_EQ(com::succeeded(variantCompare(c.a, c.b, r)), c.succeeds) << c.what;
        EXPECT_EQ(r, c.r) << c.what;
    }
}

TEST(VariantOps, NotIncDecThroughReferences) {
    Variant member(41);
    // The reference points at member, so the increment changes member from 41 to 42 in place.
    Variant reference = Variant::byRef(static_cast<com::VARIANT*>(&member));
    ASSERT_EQ(variantIncrement(&reference), com::S_OK);
    EXPECT_EQ(member.lVal, 42);

    int32_t hostValue = 7;
    // A reference to a plain 32-bit integer is followed too, and 7 becomes 6.
    Variant hostReference = Variant::byRef(&hostValue);
    ASSERT_EQ(variantDecrement(&hostReference), com::S_OK);
    EXPECT_EQ(hostValue, 6);

    // A byte at 255 wraps to 0 rather than failing or widening.
    Variant byte(uint8_t(255));
    ASSERT_EQ(variantIncrement(&byte), com::S_OK);
    EXPECT_EQ(byte.bVal, 0) << "bytes wrap";
    Variant flag(false);
    ASSERT_EQ(variantNot(&flag), com::S_OK);
    EXPECT_EQ(flag.boolVal, com::VARIANT_TRUE);
    // Not works on a Boolean, but increment does not; Not on a string fails.
    EXPECT_NE(variantIncrement(&flag), com::S_OK) << "Booleans do not count";
    Variant text("x");
    EXPECT_NE(variantNot(&text), com::S_OK);

    // A reference to itself is a broken chain, not an endless walk.
    com::VARIANT loop;
    loop.vt = com::VT_BYREF | com::VT_VARIANT;
    // The VARIANT refers to itself, so following references never reaches a value. Increment must
    // fail, and integerView must give nothing.
    loop.pvarVal = &loop;
    EXPECT_NE(variantIncrement(&loop), com::S_OK);
    EXPECT_FALSE(integerView(loop));
}

TEST(VariantOps, Views) {
    // -2.7 truncates to -2. 3e9 exceeds 2147483647 and gives nothing, as does NaN.
    EXPECT_EQ(numericView(Variant(-2.7)), -2);
    EXPECT_FALSE(numericView(Variant(3e9))) << "beyond a 32-bit integer";
    EXPECT_FALSE(numericView(Variant(std::nan(""))));
    // Only VT_BOOL has a Boolean view; a short of 1 gives none.
    EXPECT_EQ(booleanView(Variant(int16_t(1))), std::nullopt);
    com::VARIANT oddTrue;
    com::VariantInit(&oddTrue);
    oddTrue.vt = com::VT_BOOL;
    // boolVal 1 is not VARIANT_TRUE, which has every bit set, so the view reads it as 0.
    oddTrue.boolVal = 1;
    EXPECT_EQ(booleanView(oddTrue), 0) << "only all bits set is true";
    // A Long gets no double view: the view does not widen.
    EXPECT_FALSE(doubleView(Variant(1)));
}

TEST(VariantOps, Describe) {
    int16_t shortValue = -4;
    Variant text("héllo");
    // Floats and doubles print with six decimals. A reference to a short is followed to its value.
    // VT_NULL, type number 1, is reported as unknown, and a string reached by reference prints its
    // text without a type prefix.
    const std::pair<Variant, std::string> cases[] = {
        {Variant(), "Empty"},
        {Variant(5), "Long: 5"},
        {Variant(int16_t(3)), "Short: 3"},
        {Variant(1.5f), "Float: 1.500000"},
        {Variant(2.25), "Double: 2.250000"},
        {Variant(true), "Bool: VARIANT_TRUE"},
        {Variant(uint8_t(9)), "Byte: 9"},
        {Variant::byRef(&shortValue), "Short: -4"},
        {Variant::null(), "Unknown type: 1"},
        {Variant::byRef(static_cast<com::VARIANT*>(&text)), "héllo"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(describeVariant(value), expected);

    char small[4];
    // In UTF-8 "aé" takes three bytes: one for a and two for é. A limit of 3 leaves room for "a"
    // and the terminator, so the cut falls before é instead of splitting its two bytes.
    describeVariant(Variant("aé"), small, 3); // two bytes fit, not half of é
    EXPECT_STREQ(small, "a");
}
