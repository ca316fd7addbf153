#pragma once
#include "layrix/LayrixConstants.h"
#include "platform/com/DualInterface.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

// The compositor control's dual interface: C++ callers use these members
// through the vtable, script and form callers reach the same members by
// name or DISPID through IDispatch. No member fails: identifiers the control
// does not hold are ignored and getters then answer 0. Colours are
// 0x00BBGGRR; booleans passed by dispatch count as true only when their low
// 16 bits are -1. Named values (LX_...) are in LayrixConstants.h.
namespace layrix {

// {09DB1BC1-384D-11D6-B551-B9A6887F3C70}
inline constexpr com::IID IID_ILayrix = {0x09DB1BC1, 0x384D, 0x11D6, {0xB5, 0x51, 0xB9, 0xA6, 0x88, 0x7F, 0x3C, 0x70}};
// {09DB1BC3-384D-11D6-B551-B9A6887F3C70}
inline constexpr com::IID DIID__LayrixEvents = {
    0x09DB1BC3, 0x384D, 0x11D6, {0xB5, 0x51, 0xB9, 0xA6, 0x88, 0x7F, 0x3C, 0x70}};
// {09DB1BC2-384D-11D6-B551-B9A6887F3C70}
inline constexpr com::CLSID CLSID_Layrix = {
    0x09DB1BC2, 0x384D, 0x11D6, {0xB5, 0x51, 0xB9, 0xA6, 0x88, 0x7F, 0x3C, 0x70}};
// {38124641-384C-11D6-B551-B9A6887F3C70}
inline constexpr com::GUID LIBID_LAYRIXLib = {
    0x38124641, 0x384C, 0x11D6, {0xB5, 0x51, 0xB9, 0xA6, 0x88, 0x7F, 0x3C, 0x70}};

inline constexpr const char* kLayrixProgId = "LAYRIXLib.Layrix.1";
inline constexpr const char* kLayrixVersionIndependentProgId = "LAYRIXLib.Layrix";

// The members of ILayrix in vtable order, each with its DISPID (48 is not
// used). Booleans are com::AutomationBool: C++ callers pass a bool.
#define ILAYRIX_MEMBERS(X)                                                                                             \
    X(PROPERTY, 1, RenderMode, std::int32_t)                                                                           \
    X(METHOD, 2, MoveLayer, void, (std::int32_t layerId, std::int32_t x, std::int32_t y))                              \
    X(METHOD, -550, Refresh, void, ())                                                                                 \
    X(METHOD, 3, SetViewportOrigin, void, (std::int32_t x, std::int32_t y))                                            \
    /* -1 when picture is no picture object, -2 when it holds no bitmap. */                                            \
    X(METHOD, 4, AddBitmap, std::int32_t, (com::IUnknown * picture))                                                   \
    X(METHOD, 5, AddLayer, std::int32_t, (std::int32_t bitmapId))                                                      \
    X(METHOD, 6, AddLayerBitmapAndAlpha, std::int32_t, (std::int32_t bitmapId, std::int32_t alphaBitmapId))            \
    X(METHOD, 7, CreateBitmap, std::int32_t, (std::int32_t width, std::int32_t height))                                \
    X(METHOD, 8, SetPixelBitmap, void, (std::int32_t bitmapId, std::int32_t x, std::int32_t y, std::int32_t color))    \
    X(METHOD, 9, SetLayerRenderMode, void, (std::int32_t layerId, std::int32_t mode))                                  \
    X(METHOD, 10, SetLayerEffectColor, void, (std::int32_t layerId, std::int32_t color))                               \
    X(METHOD, 11, GetBitmapWidth, std::int32_t, (std::int32_t bitmapId))                                               \
    X(METHOD, 12, GetBitmapHeight, std::int32_t, (std::int32_t bitmapId))                                              \
    X(METHOD, 13, SetLayerPriorityWithinParent, void, (std::int32_t layerId, std::int32_t priority))                   \
    X(METHOD, 14, SetLayerParent, void, (std::int32_t layerId, std::int32_t parentLayerId))                            \
    X(METHOD, 15, AddLayerGroup, std::int32_t, ())                                                                     \
    X(METHOD, 16, GetLayerPriorityWithinParent, std::int32_t, (std::int32_t layerId))                                  \
    X(METHOD, 17, SetBitmapSizeWithLoss, void, (std::int32_t bitmapId, std::int32_t width, std::int32_t height))       \
    X(METHOD, 18, SetLayerSize, void, (std::int32_t layerId, std::int32_t width, std::int32_t height))                 \
    X(METHOD, 19, SetLayerBitmapOffset, void, (std::int32_t layerId, std::int32_t xOffset, std::int32_t yOffset))      \
    X(METHOD, 20, GetLayerXpos, std::int32_t, (std::int32_t layerId))                                                  \
    X(METHOD, 21, GetLayerYpos, std::int32_t, (std::int32_t layerId))                                                  \
    X(METHOD, 22, MoveLayerDelta, void, (std::int32_t layerId, std::int32_t dx, std::int32_t dy))                      \
    X(METHOD, 23, GetLayerXposWithinControl, std::int32_t, (std::int32_t layerId))                                     \
    X(METHOD, 24, GetLayerYposWithinControl, std::int32_t, (std::int32_t layerId))                                     \
    X(METHOD, 25, SetLayerBorder, void,                                                                                \
      (std::int32_t layerId, com::AutomationBool visible, std::int32_t size, std::int32_t mode, std::int32_t color))   \
    X(METHOD, 26, SetLayerBitmap, void, (std::int32_t layerId, std::int32_t bitmapId))                                 \
    X(METHOD, 27, GetPixelBitmap, std::int32_t, (std::int32_t bitmapId, std::int32_t x, std::int32_t y))               \
    X(METHOD, 28, CreateBitmapEffect, std::int32_t, (std::int32_t effectType))                                         \
    X(METHOD, 29, SetLayerBitmapEffect, void, (std::int32_t layerId, std::int32_t effectId))                           \
    /* Parameter and value must hold a byte, a 16-bit or a 32-bit integer, or a reference to one. */                   \
    X(METHOD, 30, SetBitmapEffectParameter, bool,                                                                      \
      (std::int32_t effectId, const com::VARIANT& parameter, const com::VARIANT& value))                               \
    X(METHOD, 31, QuickOperation1, bool,                                                                               \
      (std::int32_t shadowLayerId, std::int32_t offsetX, std::int32_t offsetY, std::int32_t blurRadius,                \
       std::int32_t color))                                                                                            \
    X(METHOD, 32, ClearLayers, void, ())                                                                               \
    X(METHOD, 33, SetLayerClipping, void, (std::int32_t layerId, com::AutomationBool useClipping))                     \
    X(METHOD, 34, SetLayerTiling, void,                                                                                \
      (std::int32_t layerId, com::AutomationBool bitmapHorizontal, com::AutomationBool bitmapVertical,                 \
       com::AutomationBool alphaHorizontal, com::AutomationBool alphaVertical))                                        \
    X(METHOD, 35, SetLayerVisibility, void, (std::int32_t layerId, std::int32_t visibility))                           \
    X(METHOD, 36, GetLayerVisibility, std::int32_t, (std::int32_t layerId))                                            \
    X(METHOD, 37, GetLayerRenderMode, std::int32_t, (std::int32_t layerId))                                            \
    X(METHOD, 38, GetLayerWidth, std::int32_t, (std::int32_t layerId))                                                 \
    X(METHOD, 39, GetLayerHeight, std::int32_t, (std::int32_t layerId))                                                \
    X(METHOD, 40, RefreshRect, void, (std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom))   \
    X(METHOD, 41, StatisticsResetLayersDrawn, void, ())                                                                \
    X(METHOD, 42, StatisticsGetLayersDrawn, std::int32_t, ())                                                          \
    X(METHOD, 43, StatisticsResetLayersProcessed, void, ())                                                            \
    X(METHOD, 44, StatisticsGetLayersProcessed, std::int32_t, ())                                                      \
    X(METHOD, 45, QuickOperation2, bool, (std::int32_t layerId, std::int32_t color))                                   \
    X(METHOD, 46, RemoveLayer, void, (std::int32_t layerId))                                                           \
    X(METHOD, 47, RemoveAllSubLayers, void, (std::int32_t layerId))                                                    \
    X(METHOD, 49, SetLayerBitmapAlpha, void, (std::int32_t layerId, std::int32_t bitmapId))                            \
    /* The control window's number in the handle table (a QWidget). */                                                 \
    X(METHOD, 50, Hwnd, std::int32_t, ())                                                                              \
    X(METHOD, 51, RefreshLayer, void, (std::int32_t layerId))                                                          \
    X(METHOD, 52, StatisticsGetLayerCount, std::int32_t, ())                                                           \
    /* pixelData holds the caller's byte array (or a reference to it); nothing is drawn or written */                  \
    /* unless the array holds every row. */                                                                            \
    X(METHOD, 53, RenderTo, void,                                                                                      \
      (const com::VARIANT& pixelData, std::int32_t width, std::int32_t height, std::int32_t bytesPerLine,              \
       std::int32_t bitsPerPixel))                                                                                     \
    X(METHOD, 54, RemoveBitmap, void, (std::int32_t bitmapId))                                                         \
    X(METHOD, 55, LockLayer, bool, (std::int32_t layerId, const std::u16string& password))                             \
    X(METHOD, 56, UnlockLayer, bool, (std::int32_t layerId, const std::u16string& password))                           \
    X(METHOD, 57, MouseIsOnLayer, bool, (std::int32_t layerId))                                                        \
    /* hdc is a device context's number in the handle table. */                                                        \
    X(METHOD, 58, RenderToHDC, void,                                                                                   \
      (std::int32_t hdc, std::int32_t width, std::int32_t height, com::AutomationBool blackAndWhite))                  \
    X(METHOD, 59, AddBitmapText, std::int32_t,                                                                         \
      (const std::string& text, const std::string& fontFace, std::int32_t fontSize, com::AutomationBool bold,          \
       com::AutomationBool italic, com::AutomationBool underline))                                                     \
    /* The width and the height of the bitmap AddBitmapText makes of the same arguments, found without */              \
    /* drawing the text. */                                                                                            \
    X(METHOD, 60, GetBitmapTextWidth, std::int32_t,                                                                    \
      (const std::string& text, const std::string& fontFace, std::int32_t fontSize, com::AutomationBool bold,          \
       com::AutomationBool italic, com::AutomationBool underline))                                                     \
    X(METHOD, 61, GetBitmapTextHeight, std::int32_t,                                                                   \
      (const std::string& text, const std::string& fontFace, std::int32_t fontSize, com::AutomationBool bold,          \
       com::AutomationBool italic, com::AutomationBool underline))                                                     \
    /* The part of that bitmap inside the rectangle (left, top, width, height), cut to the bitmap, as a bitmap */      \
    /* of its own: the same pixels, drawn without the rest of the text, so that a part of a very long or */            \
    /* very large text costs only the part. */                                                                         \
    X(METHOD, 62, AddBitmapTextPart, std::int32_t,                                                                     \
      (const std::string& text, const std::string& fontFace, std::int32_t fontSize, com::AutomationBool bold,          \
       com::AutomationBool italic, com::AutomationBool underline, std::int32_t left, std::int32_t top,                 \
       std::int32_t width, std::int32_t height))

class ILayrix : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(ILAYRIX_MEMBERS)

protected:
    ~ILayrix() = default;
};

// The DISPIDs in the library's namespace, as hosts name them
// (layrix::DISPID_CreateBitmap).
using enum ILayrix::Dispid;

} // namespace layrix

VELMORA_DECLARE_IID(layrix::ILayrix, layrix::IID_ILayrix)
