/*
 * Converts text between UTF-8, UTF-16 and a single-byte code page. In that page, bytes 0x80 to
 * 0x9F map through kHighTable and every other byte stands for the code point of the same value.
 * The strict conversions raise ErrOverflow on malformed UTF-8 or on a character the page lacks.
 * fitsCodePage answers the same question without raising, and utf8ToUtf16Lenient puts U+FFFD in
 * place of each bad byte. All UTF-8 reading goes through decodeUtf8, and all writing through
 * appendUtf8 or appendUtf16.
 */
#include "platform/lang/CodePage.h"

#include "platform/lang/RuntimeError.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Any other is found by a linear
// search of the table, whose index i gives byte 0x80 + i, or has no byte at all.
std::optional<unsigned char> byteForCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

char32_t codePointForByte(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kHighTable[b - 0x80];
    return b;
}

// Decodes one UTF-8 sequence at pos; returns nullopt on malformed input.
std::optional<char32_t> decodeUtf8(std::string_view s, size_t& pos) {
    // pos must be inside s; on failure pos is left unchanged.
    unsigned char lead = static_cast<unsigned char>(s[pos]);
    size_t extra;
    char32_t cp;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else
        return std::nullopt;
    // All continuation bytes must lie inside s, so a two-byte lead as the last byte fails.
    if (pos + extra >= s.size()) return std::nullopt;
    for (size_t i = 1; i <= extra; ++i) {
        unsigned char c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are rejected. C0 80 decodes to 0, below
    // the two-byte minimum 0x80, while C3 A9 gives 0xE9.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    pos += extra + 1;
    return cp;
}

// cp must be at most 0x10FFFF; the callers pass only decoded code points, table values or values
// built from UTF-16.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string toCodePage(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        auto cp = decodeUtf8(utf8, pos);
        // Malformed UTF-8 and characters the page lacks both raise ErrOverflow, so no partial
        // result is returned.
        if (!cp) raiseError(ErrOverflow);
        auto byte = byteForCodePoint(*cp);
        if (!byte) raiseError(ErrOverflow);
        out += static_cast<char>(*byte);
    }
    return out;
}

bool fitsCodePage(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        auto cp = decodeUtf8(utf8, pos);
        if (!cp || !byteForCodePoint(*cp)) return false;
    }
    return true;
}

std::string fromCodePage(std::string_view bytes) {
    std::string out;
    // The reservation only pre-sizes the string; longer output still grows it.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) appendUtf8(out, codePointForByte(static_cast<unsigned char>(c)));
    return out;
}

namespace {

void appendUtf16(std::u16string& out, char32_t cp) {
    // Code points above U+FFFF become a surrogate pair: U+1F600 gives v = 0xF600, so 0xD83D then
    // 0xDE00.
    if (cp >= 0x10000) {
        char32_t v = cp - 0x10000;
        out += static_cast<char16_t>(0xD800 + (v >> 10));
        out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        auto cp = decodeUtf8(utf8, pos);
        // The first malformed sequence raises ErrOverflow, so no partial result is returned.
        if (!cp) raiseError(ErrOverflow);
        appendUtf16(out, *cp);
    }
    return out;
}

std::u16string utf8ToUtf16Lenient(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        auto cp = decodeUtf8(utf8, pos);
        if (!cp) ++pos; // decodeUtf8 leaves pos on the bad byte
        appendUtf16(out, cp.value_or(0xFFFD));
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] < 0xE000) {
            // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = U+1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            unit = 0xFFFD; // a lone surrogate cannot be written as UTF-8
        }
        appendUtf8(out, unit);
    }
    return out;
}

} // namespace platform
