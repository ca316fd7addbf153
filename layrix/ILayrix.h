#pragma once
#include "platform/com/Unknown.h"

#include <cstdint>
#include <string>

// The compositor control's dual interface: C++ callers use these members
// through the vtable, script and form callers reach the same members by
// name or DISPID through IDispatch. No member fails: identifiers the control
// does not hold are ignored and getters then answer 0. Colours are
// 0x00BBGGRR; booleans passed by dispatch count as true only when their low
// 16 bits are -1.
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

enum LayrixDispId : com::DISPID {
    DISPID_RenderMode = 1,
    DISPID_MoveLayer = 2,
    DISPID_Refresh = -550,
    DISPID_SetViewportOrigin = 3,
    DISPID_AddBitmap = 4,
    DISPID_AddLayer = 5,
    DISPID_AddLayerBitmapAndAlpha = 6,
    DISPID_CreateBitmap = 7,
    DISPID_SetPixelBitmap = 8,
    DISPID_SetLayerRenderMode = 9,
    DISPID_SetLayerEffectColor = 10,
    DISPID_GetBitmapWidth = 11,
    DISPID_GetBitmapHeight = 12,
    DISPID_SetLayerPriorityWithinParent = 13,
    DISPID_SetLayerParent = 14,
    DISPID_AddLayerGroup = 15,
    DISPID_GetLayerPriorityWithinParent = 16,
    DISPID_SetBitmapSizeWithLoss = 17,
    DISPID_SetLayerSize = 18,
    DISPID_SetLayerBitmapOffset = 19,
    DISPID_GetLayerXpos = 20,
    DISPID_GetLayerYpos = 21,
    DISPID_MoveLayerDelta = 22,
    DISPID_GetLayerXposWithinControl = 23,
    DISPID_GetLayerYposWithinControl = 24,
    DISPID_SetLayerBorder = 25,
    DISPID_SetLayerBitmap = 26,
    DISPID_GetPixelBitmap = 27,
    DISPID_CreateBitmapEffect = 28,
    DISPID_SetLayerBitmapEffect = 29,
    DISPID_SetBitmapEffectParameter = 30,
    DISPID_QuickOperation1 = 31,
    DISPID_ClearLayers = 32,
    DISPID_SetLayerClipping = 33,
    DISPID_SetLayerTiling = 34,
    DISPID_SetLayerVisibility = 35,
    DISPID_GetLayerVisibility = 36,
    DISPID_GetLayerRenderMode = 37,
    DISPID_GetLayerWidth = 38,
    DISPID_GetLayerHeight = 39,
    DISPID_RefreshRect = 40,
    DISPID_StatisticsResetLayersDrawn = 41,
    DISPID_StatisticsGetLayersDrawn = 42,
    DISPID_StatisticsResetLayersProcessed = 43,
    DISPID_StatisticsGetLayersProcessed = 44,
    DISPID_QuickOperation2 = 45,
    DISPID_RemoveLayer = 46,
    DISPID_RemoveAllSubLayers = 47,
    DISPID_SetLayerBitmapAlpha = 49,
    DISPID_Hwnd = 50,
    DISPID_RefreshLayer = 51,
    DISPID_StatisticsGetLayerCount = 52,
    DISPID_RenderTo = 53,
    DISPID_RemoveBitmap = 54,
    DISPID_LockLayer = 55,
    DISPID_UnlockLayer = 56,
    DISPID_MouseIsOnLayer = 57,
    DISPID_RenderToHDC = 58,
    DISPID_AddBitmapText = 59,
};

class ILayrix : public com::IDispatch {
public:
    virtual std::int32_t get_RenderMode() = 0;
    virtual void put_RenderMode(std::int32_t mode) = 0;
    virtual void MoveLayer(std::int32_t layerId, std::int32_t x, std::int32_t y) = 0;
    virtual void Refresh() = 0;
    virtual void SetViewportOrigin(std::int32_t x, std::int32_t y) = 0;
    // -1 when picture is no picture object, -2 when it holds no bitmap.
    virtual std::int32_t AddBitmap(com::IUnknown* picture) = 0;
    virtual std::int32_t AddLayer(std::int32_t bitmapId) = 0;
    virtual std::int32_t AddLayerBitmapAndAlpha(std::int32_t bitmapId, std::int32_t alphaBitmapId) = 0;
    virtual std::int32_t CreateBitmap(std::int32_t width, std::int32_t height) = 0;
    virtual void SetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y, std::int32_t color) = 0;
    virtual void SetLayerRenderMode(std::int32_t layerId, std::int32_t mode) = 0;
    virtual void SetLayerEffectColor(std::int32_t layerId, std::int32_t color) = 0;
    virtual std::int32_t GetBitmapWidth(std::int32_t bitmapId) = 0;
    virtual std::int32_t GetBitmapHeight(std::int32_t bitmapId) = 0;
    virtual void SetLayerPriorityWithinParent(std::int32_t layerId, std::int32_t priority) = 0;
    virtual void SetLayerParent(std::int32_t layerId, std::int32_t parentLayerId) = 0;
    virtual std::int32_t AddLayerGroup() = 0;
    virtual std::int32_t GetLayerPriorityWithinParent(std::int32_t layerId) = 0;
    virtual void SetBitmapSizeWithLoss(std::int32_t bitmapId, std::int32_t width, std::int32_t height) = 0;
    virtual void SetLayerSize(std::int32_t layerId, std::int32_t width, std::int32_t height) = 0;
    virtual void SetLayerBitmapOffset(std::int32_t layerId, std::int32_t xOffset, std::int32_t yOffset) = 0;
    virtual std::int32_t GetLayerXpos(std::int32_t layerId) = 0;
    virtual std::int32_t GetLayerYpos(std::int32_t layerId) = 0;
    virtual void MoveLayerDelta(std::int32_t layerId, std::int32_t dx, std::int32_t dy) = 0;
    virtual std::int32_t GetLayerXposWithinControl(std::int32_t layerId) = 0;
    virtual std::int32_t GetLayerYposWithinControl(std::int32_t layerId) = 0;
    virtual void SetLayerBorder(std::int32_t layerId, bool visible, std::int32_t size, std::int32_t mode,
                                std::int32_t color) = 0;
    virtual void SetLayerBitmap(std::int32_t layerId, std::int32_t bitmapId) = 0;
    virtual std::int32_t GetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y) = 0;
    virtual std::int32_t CreateBitmapEffect(std::int32_t effectType) = 0;
    virtual void SetLayerBitmapEffect(std::int32_t layerId, std::int32_t effectId) = 0;
    // Parameter and value must hold a byte, a 16-bit or a 32-bit integer.
    virtual bool SetBitmapEffectParameter(std::int32_t effectId, const com::VARIANT& parameter,
                                          const com::VARIANT& value) = 0;
    virtual bool QuickOperation1(std::int32_t shadowLayerId, std::int32_t offsetX, std::int32_t offsetY,
                                 std::int32_t blurRadius, std::int32_t color) = 0;
    virtual void ClearLayers() = 0;
    virtual void SetLayerClipping(std::int32_t layerId, bool useClipping) = 0;
    virtual void SetLayerTiling(std::int32_t layerId, bool bitmapHorizontal, bool bitmapVertical, bool alphaHorizontal,
                                bool alphaVertical) = 0;
    virtual void SetLayerVisibility(std::int32_t layerId, std::int32_t visibility) = 0;
    virtual std::int32_t GetLayerVisibility(std::int32_t layerId) = 0;
    virtual std::int32_t GetLayerRenderMode(std::int32_t layerId) = 0;
    virtual std::int32_t GetLayerWidth(std::int32_t layerId) = 0;
    virtual std::int32_t GetLayerHeight(std::int32_t layerId) = 0;
    virtual void RefreshRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
    virtual void StatisticsResetLayersDrawn() = 0;
    virtual std::int32_t StatisticsGetLayersDrawn() = 0;
    virtual void StatisticsResetLayersProcessed() = 0;
    virtual std::int32_t StatisticsGetLayersProcessed() = 0;
    virtual bool QuickOperation2(std::int32_t layerId, std::int32_t color) = 0;
    virtual void RemoveLayer(std::int32_t layerId) = 0;
    virtual void RemoveAllSubLayers(std::int32_t layerId) = 0;
    virtual void SetLayerBitmapAlpha(std::int32_t layerId, std::int32_t bitmapId) = 0;
    // The control window's number in the handle table (a QWidget).
    virtual std::int32_t Hwnd() = 0;
    virtual void RefreshLayer(std::int32_t layerId) = 0;
    virtual std::int32_t StatisticsGetLayerCount() = 0;
    // pixelData is an array of bytes (or a reference to one); rows that
    // would not fit in it are never written.
    virtual void RenderTo(const com::VARIANT& pixelData, std::int32_t width, std::int32_t height,
                          std::int32_t bytesPerLine, std::int32_t bitsPerPixel) = 0;
    virtual void RemoveBitmap(std::int32_t bitmapId) = 0;
    virtual bool LockLayer(std::int32_t layerId, const std::u16string& password) = 0;
    virtual bool UnlockLayer(std::int32_t layerId, const std::u16string& password) = 0;
    virtual bool MouseIsOnLayer(std::int32_t layerId) = 0;
    // hdc is a device context's number in the handle table.
    virtual void RenderToHDC(std::int32_t hdc, std::int32_t width, std::int32_t height, bool blackAndWhite) = 0;
    virtual std::int32_t AddBitmapText(const std::string& text, const std::string& fontFace, std::int32_t fontSize,
                                       bool bold, bool italic, bool underline) = 0;

protected:
    ~ILayrix() = default;
};

} // namespace layrix

VELMORA_DECLARE_IID(layrix::ILayrix, layrix::IID_ILayrix)
