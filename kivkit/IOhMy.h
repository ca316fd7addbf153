#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

// The signature service. Its default interface IOhMy has no members; the
// service itself sits on the hidden interface IOhMyCrypt, which callers
// reach through QueryInterface. Numbers are hexadecimal texts; file names
// and delimiters are UTF-8.
namespace kivkit {

class IOhMy : public com::IDispatch {
protected:
    ~IOhMy() = default;
};

class IOhMyCrypt : public com::IUnknown {
public:
    // (message ^ exponent mod modulus) ^ exponent2 mod modulus. Characters
    // other than hexadecimal digits are skipped. E_FAIL for a modulus of 0 or
    // a number of more than 2,148 bits. A window other than 0 shows
    // "Exponent i/top" as its text for each bit of each exponent.
    virtual com::HRESULT PowerMod(const std::string& message, const std::string& exponent, const std::string& exponent2,
                                  const std::string& modulus, int32_t window, com::BSTR* result) = 0;
    // 32 lower-case hexadecimal digits; E_FAIL when the file cannot be read.
    virtual com::HRESULT MD5OfFile(const std::string& fileName, com::BSTR* result) = 0;
    // The digest of the bytes before the first delimiter; E_FAIL without one.
    virtual com::HRESULT MD5OfFileUntil(const std::string& fileName, const std::string& delimiter,
                                        com::BSTR* result) = 0;
    // The line after the first delimiter, up to the next line feed; E_FAIL
    // without a delimiter, without that line feed or for a line of more than
    // 7,999 bytes.
    virtual com::HRESULT ReadLineAfter(const std::string& fileName, const std::string& delimiter,
                                       com::BSTR* result) = 0;
    // 0 genuine, -1 not genuine, -2 no footer, -3 to -5 a step failed.
    virtual com::HRESULT CheckFooterSignature(const std::string& fileName, int32_t* result) = 0;

protected:
    ~IOhMyCrypt() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IOhMy, kivkit::IID_IOhMy)
VELMORA_DECLARE_IID(kivkit::IOhMyCrypt, kivkit::IID_IOhMyCrypt)
