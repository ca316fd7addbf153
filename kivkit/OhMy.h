#pragma once
#include "kivkit/IOhMy.h"
#include "kivkit/SignatureMath.h"
#include "platform/com/DispatchObject.h"

#include <optional>
#include <string>

// "OhMy Class": checks signed files. A signed file is its content, the
// 12-byte footer "\r\n**FOOTER\r\n", a line with the signature s in
// hexadecimal ended by a line feed, and anything after. The file is genuine
// when (s ^ exponent mod modulus) ^ exponent2 mod modulus is the MD5 digest
// of the content. Only the content is vouched for: what follows the
// signature line is not covered.
namespace kivkit {

// A public key as hexadecimal texts.
struct SignatureKey {
    std::string modulus;
    std::string exponent;
    std::string exponent2;
};

// The key the service checks with: the public half of a key pair made for
// the program.
const SignatureKey& builtInSignatureKey();

inline constexpr const char* kFooter = "\r\n**FOOTER\r\n";
inline constexpr int32_t kGenuine = 0;
inline constexpr int32_t kNotGenuine = -1;
inline constexpr int32_t kNoFooter = -2;
inline constexpr int32_t kNoSignatureLine = -3;
inline constexpr int32_t kNoDigest = -4;
inline constexpr int32_t kNoPower = -5;

// The steps of the service on their own; nothing where the service fails.
std::optional<std::string> md5OfFile(const std::string& fileName);
std::optional<std::string> md5OfFileUntil(const std::string& fileName, const std::string& delimiter);
std::optional<std::string> readLineAfter(const std::string& fileName, const std::string& delimiter);
std::optional<std::string> powerModText(const std::string& message, const std::string& exponent,
                                        const std::string& exponent2, const std::string& modulus,
                                        const ExponentProgress& progress = {});
int32_t checkFooterSignature(const std::string& fileName, const SignatureKey& key);

class OhMy final : public com::DispatchObject<OhMy, IOhMy, IOhMyCrypt> {
public:
    explicit OhMy(SignatureKey key = builtInSignatureKey()) : key_(std::move(key)) {}

    com::HRESULT PowerMod(const std::string& message, const std::string& exponent, const std::string& exponent2,
                          const std::string& modulus, int32_t window, com::BSTR* result) override;
    com::HRESULT MD5OfFile(const std::string& fileName, com::BSTR* result) override;
    com::HRESULT MD5OfFileUntil(const std::string& fileName, const std::string& delimiter, com::BSTR* result) override;
    com::HRESULT ReadLineAfter(const std::string& fileName, const std::string& delimiter, com::BSTR* result) override;
    com::HRESULT CheckFooterSignature(const std::string& fileName, int32_t* result) override;

private:
    SignatureKey key_;
};

} // namespace kivkit
