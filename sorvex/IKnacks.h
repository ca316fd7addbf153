#pragma once
#include "platform/com/DualInterface.h"
#include "platform/com/Guid.h"

#include <cstdint>
#include <string>

// The bitmap resize service of the Sorvex library (type library SORVEXLib
// 1.0, "Sorvex 1.0 Type Library", which also describes IVectorKnack,
// IRectKnack, IPrinting and IAllFonts2). Hosts create "Knacks.Knacks.1"
// through the component runtime and call it through this dual interface or
// by name; the glyph set resizes every glyph through it.
namespace sorvex {

// {0EF3BC20-D6FE-11D6-A19E-906B1F533D21}
inline constexpr com::GUID LIBID_SORVEXLib = {
    0x0EF3BC20, 0xD6FE, 0x11D6, {0xA1, 0x9E, 0x90, 0x6B, 0x1F, 0x53, 0x3D, 0x21}};
// {0EF3BC2D-D6FE-11D6-A19E-906B1F533D21}
inline constexpr com::IID IID_IKnacks = {0x0EF3BC2D, 0xD6FE, 0x11D6, {0xA1, 0x9E, 0x90, 0x6B, 0x1F, 0x53, 0x3D, 0x21}};
// {0EF3BC2E-D6FE-11D6-A19E-906B1F533D21}
inline constexpr com::CLSID CLSID_Knacks = {
    0x0EF3BC2E, 0xD6FE, 0x11D6, {0xA1, 0x9E, 0x90, 0x6B, 0x1F, 0x53, 0x3D, 0x21}};

inline constexpr const char* kKnacksProgId = "Knacks.Knacks.1";
inline constexpr const char* kKnacksVersionIndependentProgId = "Knacks.Knacks";

// What the resize members answer when no bitmap could be made.
inline constexpr std::int32_t kNoBitmap = -1;

// The resize members take the compositor control itself (its IDispatch, an
// ILayrix will do) and answer the BitmapID of a new bitmap in it, made by
// a four-sample box filter in single precision; kNoBitmap when no bitmap
// could be made there. A null compositor answers 0 and does nothing.
#define IKNACKS_MEMBERS(X)                                                                                             \
    /* Scaled by zoomin both ways; with vtiled the result is one row high (for bitmaps that are */                     \
    /* repeated vertically). */                                                                                        \
    X(METHOD, 1, ResizeBitmap, std::int32_t,                                                                           \
      (com::IDispatch * Layrix, std::int32_t BitmapNr, bool vtiled, float zoomin))                                     \
    /* Shows the page-setup dialog; the choice is dropped. */                                                          \
    X(METHOD, 2, Test1, void, ())                                                                                      \
    /* Shows the print dialog, then a box captioned "Test2" naming the printer. */                                     \
    X(METHOD, 3, Test2, void, ())                                                                                      \
    X(METHOD, 4, Test3, void, ())                                                                                      \
    /* Scaled by horzoom across and verzoom down. */                                                                   \
    X(METHOD, 5, ResizeBitmap2, std::int32_t,                                                                          \
      (com::IDispatch * Layrix, std::int32_t BitmapNr, float horzoom, float verzoom))                                  \
    /* The file-name part of the full path made of filename; the empty text when that path ends in */                  \
    /* no file name. */                                                                                                \
    X(METHOD, 7, GetFullPathName32, std::string, (const std::string& filename))                                        \
    /* The part of what ResizeBitmap2 makes inside the rectangle, cut to it, as a bitmap of its own */                 \
    /* with the same pixels; only the part is sampled. */                                                              \
    X(METHOD, 8, ResizeBitmap2Part, std::int32_t,                                                                      \
      (com::IDispatch * Layrix, std::int32_t BitmapNr, float horzoom, float verzoom, std::int32_t left,                \
       std::int32_t top, std::int32_t width, std::int32_t height))

class IKnacks : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IKNACKS_MEMBERS)

protected:
    ~IKnacks() = default;
};

// The DISPIDs in the library's namespace (sorvex::DISPID_ResizeBitmap).
using enum IKnacks::Dispid;

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IKnacks, sorvex::IID_IKnacks)
