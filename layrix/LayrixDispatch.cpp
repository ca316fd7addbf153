/*
 * Builds the single table through which automation callers reach CLayrixCtrl by DISPID or name.
 * Most entries bind a member of the control directly. The rest go through small lambdas that first
 * convert the automation form of an argument: Long booleans through automationTrue, object
 * variants through objectOf, and BSTR passwords into owned UTF-16 strings. The table is built on
 * the first call of dispatchTable and then shared.
 */
#include "layrix/CLayrixCtrl.h"

#include "platform/com/Bstr.h"

// The members of ILayrix by name and DISPID. Booleans arrive as Longs and
// count as true only when their low 16 bits are -1, as automation booleans
// do; objects and byte arrays arrive as variants so that a wrong kind of
// value is answered rather than refused.
namespace layrix {
namespace {

using C = CLayrixCtrl;
using com::Variant;

// Keeps only the low 16 bits and reads them as signed. For example, -1 (0xFFFFFFFF) and 0xFFFF
// both give -1, so true. The usual C true, 1, gives 1 and is false. 0x0001FFFF is true because the
// high bits are ignored.
bool automationTrue(std::int32_t value) { return std::int16_t(std::uint32_t(value) & 0xFFFF) == -1; }

// Returns the interface pointer held in a variant without adding a reference of its own. The
// by-reference forms are followed once, and a null outer pointer gives null. Every other kind of
// value, such as an integer or a string, also gives null, so AddBitmap receives a missing picture
// rather than the call being refused for its type.
com::IUnknown* objectOf(const Variant& value) {
    switch (value.vt) {
    case com::VT_UNKNOWN: return value.punkVal;
    case com::VT_DISPATCH: return value.pdispVal;
    case com::VT_BYREF | com::VT_UNKNOWN: return value.ppunkVal ? *value.ppunkVal : nullptr;
    case com::VT_BYREF | com::VT_DISPATCH: return value.ppdispVal ? *value.ppdispVal : nullptr;
    default: return nullptr;
    }
}

} // namespace

const com::DispatchTable& CLayrixCtrl::dispatchTable() {
    // A function-local static is initialised exactly once, even if first calls happen at the same
    // time, so the builder runs a single time. A property entry, like RenderMode, pairs a getter
    // and a setter under one DISPID.
    static const com::DispatchTable table =
        com::DispatchTableBuilder<C>()
            .property(DISPID_RenderMode, "RenderMode", &C::get_RenderMode, &C::put_RenderMode)
            .method(DISPID_MoveLayer, "MoveLayer", &C::MoveLayer)
            .method(DISPID_Refresh, "Refresh", &C::Refresh)
            .method(DISPID_SetViewportOrigin, "SetViewportOrigin", &C::SetViewportOrigin)
            .method(DISPID_AddBitmap, "AddBitmap",
                    [](C& c, const Variant& picture) { return c.AddBitmap(objectOf(picture)); })
            .method(DISPID_AddLayer, "AddLayer", &C::AddLayer)
            .method(DISPID_AddLayerBitmapAndAlpha, "AddLayerBitmapAndAlpha", &C::AddLayerBitmapAndAlpha)
            .method(DISPID_CreateBitmap, "CreateBitmap", &C::CreateBitmap)
            .method(DISPID_SetPixelBitmap, "SetPixelBitmap", &C::SetPixelBitmap)
            .method(DISPID_SetLayerRenderMode, "SetLayerRenderMode", &C::SetLayerRenderMode)
            .method(DISPID_SetLayerEffectColor, "SetLayerEffectColor", &C::SetLayerEffectColor)
            .method(DISPID_GetBitmapWidth, "GetBitmapWidth", &C::GetBitmapWidth)
            .method(DISPID_GetBitmapHeight, "GetBitmapHeight", &C::GetBitmapHeight)
            .method(DISPID_SetLayerPriorityWithinParent, "SetLayerPriorityWithinParent",
                    &C::SetLayerPriorityWithinParent)
            .method(DISPID_SetLayerParent, "SetLayerParent", &C::SetLayerParent)
            .method(DISPID_AddLayerGroup, "AddLayerGroup", &C::AddLayerGroup)
            .method(DISPID_GetLayerPriorityWithinParent, "GetLayerPriorityWithinParent",
                    &C::GetLayerPriorityWithinParent)
            .method(DISPID_SetBitmapSizeWithLoss, "SetBitmapSizeWithLoss", &C::SetBitmapSizeWithLoss)
            .method(DISPID_SetLayerSize, "SetLayerSize", &C::SetLayerSize)
            .method(DISPID_SetLayerBitmapOffset, "SetLayerBitmapOffset", &C::SetLayerBitmapOffset)
            .method(DISPID_GetLayerXpos, "GetLayerXpos", &C::GetLayerXpos)
            .method(DISPID_GetLayerYpos, "GetLayerYpos", &C::GetLayerYpos)
            .method(DISPID_MoveLayerDelta, "MoveLayerDelta", &C::MoveLayerDelta)
            .method(DISPID_GetLayerXposWithinControl, "GetLayerXposWithinControl", &C::GetLayerXposWithinControl)
            .method(DISPID_GetLayerYposWithinControl, "GetLayerYposWithinControl", &C::GetLayerYposWithinControl)
            .method(DISPID_SetLayerBorder, "SetLayerBorder",
                    [](C& c, std::int32_t layerId, std::int32_t visible, std::int32_t size, std::int32_t mode,
                       std::int32_t color) { c.SetLayerBorder(layerId, automationTrue(visible), size, mode, color); })
            .method(DISPID_SetLayerBitmap, "SetLayerBitmap", &C::SetLayerBitmap)
            .method(DISPID_GetPixelBitmap, "GetPixelBitmap", &C::GetPixelBitmap)
            .method(DISPID_CreateBitmapEffect, "CreateBitmapEffect", &C::CreateBitmapEffect)
            .method(DISPID_SetLayerBitmapEffect, "SetLayerBitmapEffect", &C::SetLayerBitmapEffect)
            .method(DISPID_SetBitmapEffectParameter, "SetBitmapEffectParameter",
                    [](C& c, std::int32_t effectId, const Variant& parameter, const Variant& value) {
                        // Both the parameter and its value reach the control as the untouched
                        // variants the caller sent, so any kind of value can arrive there.
                        return c.SetBitmapEffectParameter(effectId, parameter, value);
                    })
            .method(DISPID_QuickOperation1, "QuickOperation1", &C::QuickOperation1)
            .method(DISPID_ClearLayers, "ClearLayers", &C::ClearLayers)
            .method(DISPID_SetLayerClipping, "SetLayerClipping",
                    [](C& c, std::int32_t layerId, std::int32_t useClipping) {
                        // Clipping turns on only for an automation true (low 16 bits -1); a caller
                        // passing 1 turns it off, the same as 0.
                        c.SetLayerClipping(layerId, automationTrue(useClipping));
                    })
            .method(DISPID_SetLayerTiling, "SetLayerTiling",
                    [](C& c, std::int32_t layerId, std::int32_t bitmapH, std::int32_t bitmapV, std::int32_t alphaH,
                       std::int32_t alphaV) {
                        // The four flags keep their order (bitmap horizontal, bitmap vertical,
                        // alpha horizontal, alpha vertical) and are converted one by one. So True,
                        // 0, 0, True sets only the bitmap's horizontal flag and the alpha's
                        // vertical one.
                        c.SetLayerTiling(layerId, automationTrue(bitmapH), automationTrue(bitmapV),
                                         automationTrue(alphaH), automationTrue(alphaV));
                    })
            .method(DISPID_SetLayerVisibility, "SetLayerVisibility", &C::SetLayerVisibility)
            .method(DISPID_GetLayerVisibility, "GetLayerVisibility", &C::GetLayerVisibility)
            .method(DISPID_GetLayerRenderMode, "GetLayerRenderMode", &C::GetLayerRenderMode)
            .method(DISPID_GetLayerWidth, "GetLayerWidth", &C::GetLayerWidth)
            .method(DISPID_GetLayerHeight, "GetLayerHeight", &C::GetLayerHeight)
            .method(DISPID_RefreshRect, "RefreshRect", &C::RefreshRect)
            .method(DISPID_StatisticsResetLayersDrawn, "StatisticsResetLayersDrawn", &C::StatisticsResetLayersDrawn)
            .method(DISPID_StatisticsGetLayersDrawn, "StatisticsGetLayersDrawn", &C::StatisticsGetLayersDrawn)
            .method(DISPID_StatisticsResetLayersProcessed, "StatisticsResetLayersProcessed",
                    &C::StatisticsResetLayersProcessed)
            .method(DISPID_StatisticsGetLayersProcessed, "StatisticsGetLayersProcessed",
                    &C::StatisticsGetLayersProcessed)
            .method(DISPID_QuickOperation2, "QuickOperation2", &C::QuickOperation2)
            .method(DISPID_RemoveLayer, "RemoveLayer", &C::RemoveLayer)
            .method(DISPID_RemoveAllSubLayers, "RemoveAllSubLayers", &C::RemoveAllSubLayers)
            .method(DISPID_SetLayerBitmapAlpha, "SetLayerBitmapAlpha", &C::SetLayerBitmapAlpha)
            .method(DISPID_Hwnd, "Hwnd", &C::Hwnd)
            .method(DISPID_RefreshLayer, "RefreshLayer", &C::RefreshLayer)
            .method(DISPID_StatisticsGetLayerCount, "StatisticsGetLayerCount", &C::StatisticsGetLayerCount)
            .method(DISPID_RenderTo, "RenderTo",
                    [](C& c, const Variant& pixelData, std::int32_t width, std::int32_t height,
                       std::int32_t bytesPerLine,
                       std::int32_t bitsPerPixel) { c.RenderTo(pixelData, width, height, bytesPerLine, bitsPerPixel); })
            .method(DISPID_RemoveBitmap, "RemoveBitmap", &C::RemoveBitmap)
            .method(DISPID_LockLayer, "LockLayer",
                    [](C& c, std::int32_t layerId, const com::Bstr& password) {
                        // The password is copied out of the BSTR into an owned std::u16string, so
                        // the control's copy does not depend on the lifetime of the caller's
                        // string.
                        return c.LockLayer(layerId, std::u16string(password.view()));
                    })
            .method(DISPID_UnlockLayer, "UnlockLayer",
                    [](C& c, std::int32_t layerId, const com::Bstr& password) {
                        // Converted exactly as for LockLayer, so the same caller string reaches
                        // both calls in the same form.
                        return c.UnlockLayer(layerId, std::u16string(password.view()));
                    })
            .method(DISPID_MouseIsOnLayer, "MouseIsOnLayer", &C::MouseIsOnLayer)
            .method(DISPID_RenderToHDC, "RenderToHDC",
                    [](C& c, std::int32_t hdc, std::int32_t width, std::int32_t height, std::int32_t blackAndWhite) {
                        // The device context handle arrives as a 32-bit Long and is passed on
                        // unchanged; only blackAndWhite is converted.
                        c.RenderToHDC(hdc, width, height, automationTrue(blackAndWhite));
                    })
            .method(DISPID_AddBitmapText, "AddBitmapText",
                    [](C& c, const std::string& text, const std::string& fontFace, std::int32_t fontSize,
                       std::int32_t bold, std::int32_t italic, std::int32_t underline) {
                        // Bold, italic and underline are converted separately, so passing 1 for
                        // bold hands the control false for it.
                        return c.AddBitmapText(text, fontFace, fontSize, automationTrue(bold), automationTrue(italic),
                                               automationTrue(underline));
                    })
            .build();
    // Every control object shares this one table, and the reference stays valid for the life of
    // the program.
    return table;
}

} // namespace layrix
