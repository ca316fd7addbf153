#include "ravelle/IsDigitsOnly.h"

#include <algorithm>

namespace ravelle {

bool IsDigitsOnly(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsDigitsOnly(const com::VARIANT& value) {
    if (value.vt == (com::VT_BYREF | com::VT_VARIANT)) return value.pvarVal && IsDigitsOnly(*value.pvarVal);
    const com::BSTR* text = nullptr;
    if (value.vt == com::VT_BSTR)
        text = &value.bstrVal;
    else if (value.vt == (com::VT_BYREF | com::VT_BSTR))
        text = value.pbstrVal;
    return text && IsDigitsOnly(com::bstrToUtf8(*text));
}

} // namespace ravelle
