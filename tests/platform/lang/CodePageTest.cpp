/*
 * Tests conversion between UTF-8 text and a single-byte code page, which the test names call
 * Windows-1252, and between UTF-8 and UTF-16. The cases check that mapped characters convert both
 * ways and that page bytes with no character survive a round trip. Text the page cannot hold, or
 * that is not valid UTF-8, fails fitsCodePage and makes toCodePage raise ErrOverflow.
 */
#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, MapsWindows1252BothWays) {
    std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xC5\x93"; // A é € œ
    std::string bytes = toCodePage(utf8);
    // Each of the four characters, whether one, two or three bytes in UTF-8, becomes a single
    // byte.
    EXPECT_EQ(bytes, std::string("A\xE9\x80\x9C"));
    EXPECT_EQ(fromCodePage(bytes), utf8);
}

TEST(CodePage, UndefinedBytesSurviveRoundTrip) {
    std::string bytes("\x81\x8D\x8F\x90\x9D", 5);
    // For the round trip to hold, fromCodePage must turn each of these bytes into something that
    // toCodePage maps back to the same byte.
    EXPECT_EQ(toCodePage(fromCodePage(bytes)), bytes);
}

TEST(CodePage, CharacterOutsideThePageIsOverflow) {
    for (std::string bad : {"\xE6\x97\xA5" /* CJK */, "\xC4\x80" /* A macron */, "\xFF" /* bad */,
                            "\xC3" /* truncated */, "\xED\xA0\x80" /* surrogate */}) {
        EXPECT_FALSE(fitsCodePage(bad));
        try {
            // The valid prefix "ok" shows that a good start does not save the rest of the text.
            toCodePage("ok" + bad);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrOverflow);
        }
    }
}

TEST(CodePage, Utf16RoundTripKeepsZerosAndAstralCharacters) {
    std::string utf8("a\0b\xF0\x9D\x84\x9E", 7); // includes U+1D11E
    std::u16string utf16 = utf8ToUtf16(utf8);
    // Three one-unit characters plus a surrogate pair for the four-byte character give 5 units;
    // the explicit length 7 keeps the embedded zero.
    EXPECT_EQ(utf16.size(), 5u);
    EXPECT_EQ(utf16ToUtf8(utf16), utf8);
}
