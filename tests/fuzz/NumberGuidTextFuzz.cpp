// Number and identifier texts from outside (settings, documents, callers by
// name). The input is taken as one text.
//
// Properties: a number text reads as a finite number or is refused with the
// documented outcome; the default text of every number read reads back, and
// gives the same text again; the runtime's conversions of a text agree with
// the reader; an identifier text that reads formats to a text that reads
// back as the same identifier.
#include "FuzzInput.h"

#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Variant.h"
#include "platform/lang/NumberText.h"
#include "platform/lang/RuntimeError.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

void checkDefaultTextReadsBack(double value) {
    const std::string text = platform::doubleToText(value);
    double again = 0;
    VELMORA_FUZZ_CHECK(platform::parseNumberText(text, again) == platform::NumberTextStatus::Number);
    VELMORA_FUZZ_CHECK(platform::doubleToText(again) == text);
    if (std::fabs(value) <= std::numeric_limits<float>::max()) {
        const std::string single = platform::singleToText(static_cast<float>(value));
        VELMORA_FUZZ_CHECK(platform::parseNumberText(single, again) == platform::NumberTextStatus::Number);
        VELMORA_FUZZ_CHECK(std::fabs(again) <= std::numeric_limits<float>::max());
    }
}

void checkNumberText(const std::string& text) {
    double value = 0;
    const platform::NumberTextStatus status = platform::parseNumberText(text, value);
    if (status == platform::NumberTextStatus::Number) {
        VELMORA_FUZZ_CHECK(std::isfinite(value));
        checkDefaultTextReadsBack(value);
    }

    // The same text converted by the runtime, code unit per byte.
    com::Variant from(com::Bstr::attach(com::bstrFromBytes(text)));
    com::Variant toDouble;
    const com::HRESULT hr = com::VariantChangeType(&toDouble, &from, 0, com::VT_R8);
    VELMORA_FUZZ_CHECK(hr == com::S_OK || hr == com::DISP_E_OVERFLOW || hr == com::DISP_E_TYPEMISMATCH);
    if (status == platform::NumberTextStatus::Number) VELMORA_FUZZ_CHECK(hr == com::S_OK && toDouble.dblVal == value);
    if (status == platform::NumberTextStatus::Overflow) VELMORA_FUZZ_CHECK(hr == com::DISP_E_OVERFLOW);
    if (hr != com::S_OK) return;
    VELMORA_FUZZ_CHECK(std::isfinite(toDouble.dblVal));
    com::Variant asText;
    VELMORA_FUZZ_CHECK(com::VariantChangeType(&asText, &toDouble, 0, com::VT_BSTR) == com::S_OK);
    com::Variant back;
    VELMORA_FUZZ_CHECK(com::VariantChangeType(&back, &asText, 0, com::VT_R8) == com::S_OK);
    for (com::VARTYPE vt : {com::VT_R4, com::VT_I4, com::VT_I2, com::VT_UI1, com::VT_BOOL, com::VT_DATE}) {
        com::Variant narrow;
        const com::HRESULT narrowed = com::VariantChangeType(&narrow, &from, 0, vt);
        VELMORA_FUZZ_CHECK(narrowed == com::S_OK || narrowed == com::DISP_E_OVERFLOW);
    }
}

void checkGuidText(const std::string& text) {
    const std::optional<com::GUID> guid = com::parseGuid(text);
    int error = 0;
    try {
        com::guidFromText(text);
    } catch (const platform::RuntimeError& e) {
        error = e.number();
    }
    VELMORA_FUZZ_CHECK(error == (guid ? 0 : platform::ErrInvalidCall));
    if (!guid) return;
    const std::string formatted = com::formatGuid(*guid);
    VELMORA_FUZZ_CHECK(formatted.size() == 38);
    VELMORA_FUZZ_CHECK(com::parseGuid(formatted) == guid);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkNumberText(text);
    checkGuidText(text);
    return 0;
}
