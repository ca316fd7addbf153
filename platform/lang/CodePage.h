#pragma once
#include <string>
#include <string_view>

// The single-byte code page (Windows-1252) used wherever one byte holds one
// character: document chunk streams and the compositor's 8-bit texts.
// Text inside the program is UTF-8.
namespace platform {

// UTF-8 to Windows-1252. A character the code page cannot hold, or malformed
// UTF-8, raises the overflow error before anything is returned.
std::string toCodePage(std::string_view utf8);

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool fitsCodePage(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to
// the C1 control characters of the same number, so nothing is lost.
std::string fromCodePage(std::string_view bytes);

// UTF-8 <-> UTF-16, for the dispatch edge. Malformed input raises the
// overflow error.
std::u16string utf8ToUtf16(std::string_view utf8);
// For texts that must get through whatever their bytes (error
// descriptions): each malformed byte becomes U+FFFD. utf16ToUtf8 is always
// this lenient: a lone surrogate becomes U+FFFD.
std::u16string utf8ToUtf16Lenient(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace platform
