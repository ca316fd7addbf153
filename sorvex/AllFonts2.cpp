#include "sorvex/AllFonts2.h"

#include "sorvex/FontFamilies.h"

namespace sorvex {

AllFonts2::AllFonts2()
    : events_(unknown(), {DIID__AllFonts2Events}),
      window_([] { return new platform::ui::PlaceholderWindow("AllFonts2", "All Fonts 2"); }) {}

void AllFonts2::Constructor() {
    // Each handler runs to its end before the next family is reported.
    for (const std::string& family : installedFontFamilies()) events_.fire(DISPID_FontName, family);
}

com::HRESULT AllFonts2::GetControlWindow(std::int32_t* handle) {
    if (!handle) return com::E_POINTER;
    *handle = std::int32_t(window_.handle());
    return com::S_OK;
}

void* AllFonts2::queryExtraInterface(const com::IID& riid) { return events_.queryInterface(riid); }

} // namespace sorvex
