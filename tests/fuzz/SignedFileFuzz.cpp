// The checker of signed files, which come from outside. The input is taken
// as a whole file.
//
// Properties: the check answers one of its six results, checking the file
// with the built-in key; and with a key that makes the signature the digest
// itself (both exponents 1, a modulus above every digest), so that inputs
// can reach the genuine answer, the result is the one that follows from the
// file's own parts, worked out here independently: -2 without the footer's
// start, -3 without the whole footer or the line feed that ends the
// signature line (or for a line of more than 7,999 bytes), 0 when the
// line's hexadecimal digits are the MD5 digest of the content, else -1.
#include "FuzzInput.h"

#include "kivkit/OhMy.h"

#include <openssl/evp.h>

#include <cctype>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const kivkit::SignatureKey kDigestKey{"1" + std::string(33, '0'), "1", "1"}; // modulus 2^132

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// Hexadecimal digits only, lower case, without leading zeros.
std::string digitsOf(std::string_view text) {
    std::string digits;
    for (const char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += char(std::tolower(static_cast<unsigned char>(c)));
    digits.erase(0, digits.find_first_not_of('0'));
    return digits;
}

int32_t expectedWithDigestKey(std::string_view file) {
    if (file.find("\r\n**FOOTER") == std::string_view::npos) return kivkit::kNoFooter;
    const std::string_view footer = kivkit::kFooter;
    const size_t at = file.find(footer);
    if (at == std::string_view::npos) return kivkit::kNoSignatureLine;
    const size_t lineStart = at + footer.size();
    const size_t lineEnd = file.find('\n', lineStart);
    if (lineEnd == std::string_view::npos || lineEnd - lineStart > 7'999) return kivkit::kNoSignatureLine;
    const std::string signature = digitsOf(file.substr(lineStart, lineEnd - lineStart));
    return signature == digitsOf(md5Hex(file.substr(0, at))) ? kivkit::kGenuine : kivkit::kNotGenuine;
}

const std::string& scratchFile() {
    static const std::string path =
        (fuzzScratchFolder() / ("velmora-signed-file-" + std::to_string(::getpid()) + ".bin")).string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { ::unlink(scratchFile().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc).write(file.data(), std::streamsize(file.size()));

    const int32_t builtIn = kivkit::checkFooterSignature(scratchFile(), kivkit::builtInSignatureKey());
    VELMORA_FUZZ_CHECK(builtIn <= 0 && builtIn >= -5);

    const int32_t withDigestKey = kivkit::checkFooterSignature(scratchFile(), kDigestKey);
    VELMORA_FUZZ_CHECK(withDigestKey == expectedWithDigestKey(file));
    // Up to the check of the signature itself, both keys agree.
    if (withDigestKey < kivkit::kNotGenuine) VELMORA_FUZZ_CHECK(builtIn == withDigestKey);
    return 0;
}
