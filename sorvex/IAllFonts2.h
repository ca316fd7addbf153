#pragma once
#include "platform/com/DualInterface.h"
#include "platform/com/Guid.h"

// The font-list control of the Sorvex library (type library SORVEXLib).
// The text-shape dialog places one on its window, connects a sink to
// _AllFonts2Events and calls Constructor, which raises FontName once for
// every installed family before it returns.
namespace sorvex {

// {440F4EE4-E82B-11D6-A19E-FA94351D9E28}
inline constexpr com::IID IID_IAllFonts2 = {
    0x440F4EE4, 0xE82B, 0x11D6, {0xA1, 0x9E, 0xFA, 0x94, 0x35, 0x1D, 0x9E, 0x28}};
// {440F4EE5-E82B-11D6-A19E-EB54351D9E28}
inline constexpr com::IID DIID__AllFonts2Events = {
    0x440F4EE5, 0xE82B, 0x11D6, {0xA1, 0x9E, 0xEB, 0x54, 0x35, 0x1D, 0x9E, 0x28}};
// {440F4EE5-E82B-11D6-A19E-FA94351D9E28}
inline constexpr com::CLSID CLSID_AllFonts2 = {
    0x440F4EE5, 0xE82B, 0x11D6, {0xA1, 0x9E, 0xFA, 0x94, 0x35, 0x1D, 0x9E, 0x28}};

inline constexpr const char* kAllFonts2ProgId = "AllFonts2.AllFonts2.1";
inline constexpr const char* kAllFonts2VersionIndependentProgId = "AllFonts2.AllFonts2";

// _AllFonts2Events::FontName(FontName): one family's name as text.
inline constexpr com::DISPID DISPID_FontName = 1;

#define IALLFONTS2_MEMBERS(X)                                                                                          \
    /* Raises FontName for every installed family, synchronously. */                                                   \
    X(METHOD, 1, Constructor, void, ())

class IAllFonts2 : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IALLFONTS2_MEMBERS)

protected:
    ~IAllFonts2() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IAllFonts2, sorvex::IID_IAllFonts2)
