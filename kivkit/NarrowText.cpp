/*
 * Converts narrow text to UTF-16 by reading it as UTF-8. When that throws, it converts the bytes
 * from the single-byte code page to UTF-8 and then to UTF-16; the BSTR form copies the result by
 * length.
 */
#include "kivkit/NarrowText.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

namespace kivkit {

std::u16string wideFromNarrow(std::string_view narrow) {
    try {
        return platform::utf8ToUtf16(narrow);
    } catch (const platform::RuntimeError&) {
        return platform::utf8ToUtf16(platform::fromCodePage(narrow));
    }
}

com::BSTR bstrFromNarrow(std::string_view narrow) {
    const std::u16string wide = wideFromNarrow(narrow);
    return com::SysAllocStringLen(wide.data(), static_cast<com::UINT>(wide.size()));
}

} // namespace kivkit
