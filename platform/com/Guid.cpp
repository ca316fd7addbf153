/*
 * Compares, parses, formats and hashes GUIDs. Equality and ordering compare the raw 16 bytes, so
 * the order follows the memory layout rather than the text. parseGuid reads the fixed dashed
 * layout field by field, and formatGuid writes it back braced and in upper case.
 */
#include "platform/com/Guid.h"

#include "platform/lang/RuntimeError.h"

#include <cstdio>
#include <cstring>
#include <functional>

namespace com {

bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
bool operator<(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at `pos`; false on any non-digit.
bool readHex(std::string_view text, size_t pos, size_t digits, uint64_t& out) {
    out = 0;
    for (size_t i = 0; i < digits; ++i) {
        const int d = hexDigit(text[pos + i]);
        if (d < 0) return false;
        out = out * 16 + static_cast<uint64_t>(d);
    }
    return true;
}

} // namespace

std::optional<GUID> parseGuid(std::string_view text) {
    // A 38-character text must be braced at both ends; stripping the braces leaves the
    // 36-character form checked next, so a single brace fails.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return std::nullopt;
        text = text.substr(1, 36);
    }
    if (text.size() != 36) return std::nullopt;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return std::nullopt;
    GUID g{};
    uint64_t v = 0;
    if (!readHex(text, 0, 8, v)) return std::nullopt;
    g.Data1 = static_cast<uint32_t>(v);
    if (!readHex(text, 9, 4, v)) return std::nullopt;
    g.Data2 = static_cast<uint16_t>(v);
    if (!readHex(text, 14, 4, v)) return std::nullopt;
    g.Data3 = static_cast<uint16_t>(v);
    // The last eight bytes are two hex digits each, and the positions skip the dash at 23: 19 and
    // 21 give Data4[0] and Data4[1], 24 through 34 give Data4[2] to Data4[7].
    static constexpr size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i) {
        if (!readHex(text, kBytePos[i], 2, v)) return std::nullopt;
        g.Data4[i] = static_cast<uint8_t>(v);
    }
    return g;
}

GUID guidFromText(std::string_view text) {
    if (auto g = parseGuid(text)) return *g;
    platform::raiseError(platform::ErrInvalidCall, "Invalid class or interface identifier");
}

std::string formatGuid(const GUID& g) {
    char buf[40];
    // The buffer holds the 38 characters and the terminator, and the Data4 bytes promote to int
    // for %02X.
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
                  static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2],
                  g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

} // namespace com

// Mixes the two 8-byte halves, multiplying the second by an odd constant before the XOR so that
// equal halves do not cancel to zero.
size_t std::hash<com::GUID>::operator()(const com::GUID& g) const noexcept {
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &g, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
    return std::hash<uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
}
