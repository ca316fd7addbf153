#pragma once
#include "platform/com/Unknown.h"

#include <string>
#include <string_view>

// Length-prefixed UTF-16 strings of the dispatch edge. They may hold zeros;
// a null BSTR reads as the empty string everywhere.
namespace com {

using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* text); // zero-terminated; null gives null
BSTR SysAllocStringLen(const OLECHAR* text, UINT length); // null text: zero-filled
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
std::u16string_view bstrView(BSTR text);

BSTR bstrFromUtf8(std::string_view utf8);
std::string bstrToUtf8(BSTR text);
// One byte per character both ways (bytes 0-255 <-> code units 0-255), for
// peers that speak bytes; code units above 255 keep their low byte.
BSTR bstrFromBytes(std::string_view bytes);
std::string bstrToBytes(BSTR text);

// Ordinal comparison by code unit: negative, zero or positive.
int compareBstr(BSTR a, BSTR b);
// ASCII letters compared without regard to case; everything else exactly.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Owns one BSTR.
class Bstr {
public:
    Bstr() = default;
    Bstr(std::string_view utf8) : value_(bstrFromUtf8(utf8)) {}
    Bstr(const char* utf8) : Bstr(std::string_view(utf8)) {}
    Bstr(const std::string& utf8) : Bstr(std::string_view(utf8)) {}
    Bstr(std::u16string_view utf16);
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept : value_(other.detach()) {}
    Bstr& operator=(Bstr other) noexcept;
    ~Bstr() { SysFreeString(value_); }

    static Bstr attach(BSTR owned);
    static Bstr copyOf(BSTR text);
    BSTR detach() noexcept;
    BSTR get() const { return value_; }
    BSTR* out(); // frees the current text, for out-parameters

    UINT length() const { return SysStringLen(value_); }
    bool empty() const { return length() == 0; }
    std::u16string_view view() const { return bstrView(value_); }
    std::string utf8() const { return bstrToUtf8(value_); }

    friend bool operator==(const Bstr& a, const Bstr& b) { return a.view() == b.view(); }

private:
    BSTR value_ = nullptr;
};

} // namespace com
