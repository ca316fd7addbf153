/*
 * Checks GUID text parsing and formatting, Bstr storage and conversions, and the mapping between
 * runtime error numbers and HRESULTs, each against fixed expected values.
 */
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

using namespace com;

TEST(Guid, ParsesAndFormatsRoundTrip) {
    // Parsing accepts lowercase hex, and formatting gives uppercase with braces; the check on the
    // second line below shows braces are optional on input.
    const auto g = parseGuid("{b196b284-BAB4-101a-B69C-00AA00341D07}");
    ASSERT_TRUE(g);
    EXPECT_EQ(*g, IID_IConnectionPointContainer);
    EXPECT_EQ(formatGuid(*g), "{B196B284-BAB4-101A-B69C-00AA00341D07}");
    EXPECT_EQ(parseGuid("00020400-0000-0000-C000-000000000046"), IID_IDispatch);
}

TEST(Guid, BadTextAnswersNothingOrRaisesInvalidCall) {
    // Each string breaks one rule: empty text, empty braces, a last group one digit short or one
    // long, a wrong separator, a non-hex digit, or parentheses in place of braces.
    for (const char* bad : {"", "{}", "{00020400-0000-0000-C000-00000000004}",
                            "{00020400-0000-0000-C000-0000000000467}", "{00020400x0000-0000-C000-000000000046}",
                            "{00020400-0000-0000-C000-00000000004G}", "(00020400-0000-0000-C000-000000000046)"}) {
        EXPECT_FALSE(parseGuid(bad)) << bad;
    }
    // Where parseGuid answers nothing, guidFromText raises ErrInvalidCall.
    try {
        guidFromText("nonsense");
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::ErrInvalidCall);
    }
}

TEST(Bstr, HoldsZerosAndCountsUtf16Units) {
    const char16_t raw[] = {u'a', 0, u'b'};
    Bstr b(std::u16string_view(raw, 3));
    // The embedded zero counts as a character, so the length is 3, not 1.
    EXPECT_EQ(b.length(), 3u);
    EXPECT_EQ(b.get()[3], 0); // terminated for C-string readers
    Bstr copy = b;
    EXPECT_EQ(copy, b);
    // The copy holds the same content in a buffer of its own.
    EXPECT_NE(copy.get(), b.get());

    Bstr text("Grüße 𝄞");
    EXPECT_EQ(text.length(), 8u); // the clef takes two code units
    EXPECT_EQ(text.utf8(), "Grüße 𝄞");
}

TEST(Bstr, NullReadsAsEmpty) {
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(bstrToUtf8(nullptr), "");
    EXPECT_EQ(compareBstr(nullptr, Bstr("").get()), 0);
    // Ordering is case-sensitive: "A" sorts before "a".
    EXPECT_LT(compareBstr(Bstr("A").get(), Bstr("a").get()), 0);
}

TEST(Bstr, ByteConversionKeepsOneBytePerCharacter) {
    // Each byte becomes one code unit, the zero included, and 0xE9 stays 0xE9 rather than being
    // read as UTF-8.
    Bstr b = Bstr::attach(bstrFromBytes(std::string("\xE9\x00z", 3)));
    ASSERT_EQ(b.length(), 3u);
    EXPECT_EQ(b.get()[0], 0xE9);
    EXPECT_EQ(bstrToBytes(b.get()), std::string("\xE9\x00z", 3));
}

TEST(Bstr, CaseInsensitiveComparisonIsAsciiOnly) {
    EXPECT_TRUE(equalsIgnoringCase(std::string_view("LoadFile"), std::string_view("LOADFILE")));
    EXPECT_FALSE(equalsIgnoringCase(std::u16string_view(u"é"), std::u16string_view(u"É")));
}

TEST(HResult, ErrorNumbersRoundTrip) {
    for (int number : {5, 6, 9, 11, 13, 438, 449, 450, 91, 1000, 32000}) {
        // Every listed number survives the trip through an HRESULT, and each HRESULT counts as
        // failed.
        EXPECT_EQ(errorNumberFromHresult(hresultFromErrorNumber(number)), number) << number;
        EXPECT_TRUE(failed(hresultFromErrorNumber(number)));
    }
    EXPECT_EQ(hresultFromErrorNumber(13), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(errorNumberFromHresult(DISP_E_UNKNOWNNAME), 438);
    // E_FAIL has no error number of its own and maps to ErrAutomation.
    EXPECT_EQ(errorNumberFromHresult(E_FAIL), platform::ErrAutomation);
}
