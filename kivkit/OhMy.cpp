/*
 * Computes file MD5 digests, reads the line after a delimiter, raises hexadecimal numbers to
 * powers modulo a modulus, and checks footer signatures. checkFooterSignature chains the other
 * steps and gives a distinct status for each step that fails. The COM methods wrap the free
 * functions, and textResult turns an empty result into E_FAIL.
 */
#include "kivkit/OhMy.h"

#include "kivkit/FileStreams.h"
#include "kivkit/NarrowText.h"
#include "platform/ui/WindowOperations.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kivkit {

using namespace com;

namespace {

// The longest signature line read.
constexpr size_t kMaxLineLength = 7'999;
// Files are read in blocks of this size, for digests and for signature lines alike.
constexpr size_t kReadBlock = 1'024;
// The part of the footer that tells a signed file at all.
constexpr std::string_view kFooterStart = "\r\n**FOOTER";

// Digests up to count bytes of an open file.
std::string digestOf(InputFile& file, int64_t count) {
    // Stops at count bytes or at the first read that gives nothing or fails. A file shorter than
    // count therefore gets the digest of what could be read; a short but positive read simply
    // continues the loop.
    Md5 digest;
    char block[kReadBlock];
    while (count > 0) {
        const ssize_t got = file.read(block, size_t(std::min<int64_t>(count, kReadBlock)));
        if (got <= 0) break;
        digest.update(block, size_t(got));
        count -= got;
    }
    digest.finalize();
    return digest.hexDigest();
}

// Without leading zeros (zeros only stay whole) and in lower case.
std::string canonicalHex(std::string text) {
    // "00AbC" becomes "abc". "000" stays "000", because find_first_not_of finds no other character
    // and nothing is erased.
    const size_t first = text.find_first_not_of('0');
    if (first != std::string::npos) text.erase(0, first);
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A null out-pointer returns E_POINTER without writing. Otherwise *result is nulled first, so a
// caller sees null on E_FAIL (no value) and on E_OUTOFMEMORY (the allocation failed).
HRESULT textResult(const std::optional<std::string>& text, BSTR* result) {
    if (!result) return E_POINTER;
    *result = nullptr;
    if (!text) return E_FAIL;
    *result = bstrFromNarrow(*text);
    return *result ? S_OK : E_OUTOFMEMORY;
}

} // namespace

// Built once, on the first call, as a function-local static; the texts are modulus, exponent and
// exponent2 in the member order of SignatureKey.
const SignatureKey& builtInSignatureKey() {
    static const SignatureKey key{
        "C9B592F52DB1F9CD7CEB55FE56A17789603F42D06FFB2F3E372665B30ED2BD3F8C87D44909BBD90C805B8E0D651B3995"
        "08253B1B618735BF5291440F640E01855B72FC8ED610FA6BA6A139C999FD3D4A6B0DD75161A515D8D2079861C3E8921F"
        "7AFD5CC11AE2A99F478060689DD6AB1B48E767AEBC604B69FE1A257CF963C12F",
        "10001", "1"};
    return key;
}

// A file that cannot be opened gives no digest; otherwise the digest covers file.size() bytes.
std::optional<std::string> md5OfFile(const std::string& fileName) {
    InputFile file(fileName);
    if (!file.isOpen()) return std::nullopt;
    return digestOf(file, file.size());
}

// Finds the first delimiter from offset 0; a negative offset means it is missing. The digest
// covers only the bytes before the delimiter, so a delimiter at offset 0 gives the digest of no
// bytes.
std::optional<std::string> md5OfFileUntil(const std::string& fileName, const std::string& delimiter) {
    const int64_t at = findInFile(fileName, delimiter, 0);
    if (at < 0) return std::nullopt;
    InputFile file(fileName);
    if (!file.isOpen()) return std::nullopt;
    return digestOf(file, at);
}

// Starts just after the first delimiter and returns text up to the line feed, without it; a
// carriage return before the line feed stays in the text. The length is checked after each block,
// so 7,999 characters pass and 8,000 fail. End of file before a line feed also fails.
std::optional<std::string> readLineAfter(const std::string& fileName, const std::string& delimiter) {
    const int64_t at = findInFile(fileName, delimiter, 0);
    if (at < 0) return std::nullopt;
    InputFile file(fileName);
    if (!file.isOpen() || !file.seek(at + int64_t(delimiter.size()))) return std::nullopt;
    std::string line;
    char block[kReadBlock];
    for (;;) {
        const ssize_t got = file.read(block, sizeof block);
        if (got <= 0) return std::nullopt; // no line feed
        const char* end = std::find(block, block + got, '\n');
        line.append(block, size_t(end - block));
        if (line.size() > kMaxLineLength) return std::nullopt;
        if (end != block + got) return line;
    }
}

// All four texts are parsed before any arithmetic, so one unreadable number ends the call with no
// result and powerMod is never run.
std::optional<std::string> powerModText(const std::string& message, const std::string& exponent,
                                        const std::string& exponent2, const std::string& modulus,
                                        const ExponentProgress& progress) {
    auto m = readHexNumber(message);
    auto e = readHexNumber(exponent);
    auto e2 = readHexNumber(exponent2);
    auto n = readHexNumber(modulus);
    if (!m || !e || !e2 || !n) return std::nullopt;
    auto result = powerMod(**m, **e, **e2, **n, progress);
    if (!result) return std::nullopt;
    return writeHexNumber(**result);
}

// The short start is looked for first, so a file without it gives kNoFooter. A file with the start
// but not the full kFooter gives kNoSignatureLine. Both the signature line and the digest use the
// first kFooter. The final comparison ignores leading zeros and case.
int32_t checkFooterSignature(const std::string& fileName, const SignatureKey& key) {
    if (findInFile(fileName, kFooterStart, 0) < 0) return kNoFooter;
    const auto signature = readLineAfter(fileName, kFooter);
    if (!signature) return kNoSignatureLine;
    const auto digest = md5OfFileUntil(fileName, kFooter);
    if (!digest) return kNoDigest;
    // s and s + n would give the same power: only s below n is a signature.
    const auto s = readHexNumber(*signature);
    const auto n = readHexNumber(key.modulus);
    // An unreadable signature or modulus also counts as not genuine, not as a missing power.
    if (!s || !n || compareNumbers(**s, **n) >= 0) return kNotGenuine;
    const auto power = powerModText(*signature, key.exponent, key.exponent2, key.modulus);
    if (!power) return kNoPower;
    return canonicalHex(*power) == canonicalHex(*digest) ? kGenuine : kNotGenuine;
}

// Window 0 gives an empty progress callback. Otherwise each step sets that window's text to
// "Exponent i/top"; the 40-byte buffer holds the prefix and two full ints.
HRESULT OhMy::PowerMod(const std::string& message, const std::string& exponent, const std::string& exponent2,
                       const std::string& modulus, int32_t window, BSTR* result) {
    ExponentProgress progress;
    if (window != 0) {
        progress = [number = platform::ui::WindowNumber(window)](int i, int top) {
            char text[40];
            std::snprintf(text, sizeof text, "Exponent %d/%d", i, top);
            platform::ui::windowOperations().setText(number, text);
        };
    }
    return textResult(powerModText(message, exponent, exponent2, modulus, progress), result);
}

HRESULT OhMy::MD5OfFile(const std::string& fileName, BSTR* result) { return textResult(md5OfFile(fileName), result); }

HRESULT OhMy::MD5OfFileUntil(const std::string& fileName, const std::string& delimiter, BSTR* result) {
    return textResult(md5OfFileUntil(fileName, delimiter), result);
}

HRESULT OhMy::ReadLineAfter(const std::string& fileName, const std::string& delimiter, BSTR* result) {
    return textResult(readLineAfter(fileName, delimiter), result);
}

// Returns S_OK whenever the pointer is valid and reports the outcome through the status codes. It
// checks with key_, which is the built-in key unless the constructor was given another.
HRESULT OhMy::CheckFooterSignature(const std::string& fileName, int32_t* result) {
    if (!result) return E_POINTER;
    *result = checkFooterSignature(fileName, key_);
    return S_OK;
}

} // namespace kivkit
