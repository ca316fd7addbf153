#pragma once
#include "layrix/Compositor.h"
#include "layrix/ILayrix.h"
#include "layrix/LayrixEvents.h"
#include "layrix/LayrixWindow.h"
#include "layrix/MouseTracker.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/com/WindowedControl.h"

#include <QPointer>

namespace layrix {

// The compositor control: the compositor with a window of its own, mouse
// tracking per layer and the events _LayrixEvents, reached through ILayrix
// by vtable, by name and by DISPID. Its window is also found through
// IWindowedControl, as every control's is.
//
// The window is made with the control and starts hidden and parentless; a
// host finds it through Hwnd in the handle table, places it on its form and
// shows it. When the host destroys the window first, the control carries
// on without one.
class CLayrixCtrl final : public com::DispatchObject<CLayrixCtrl, ILayrix, com::IWindowedControl>,
                          private LayrixEventTarget,
                          private LayrixWindowClient {
public:
    CLayrixCtrl();

    static const com::DispatchTable& dispatchTable();

    // The control's window, or null once its host has destroyed it.
    LayrixWindow* window() const { return window_.data(); }

    std::int32_t get_RenderMode() override;
    void put_RenderMode(std::int32_t mode) override;
    void MoveLayer(std::int32_t layerId, std::int32_t x, std::int32_t y) override;
    void Refresh() override;
    void SetViewportOrigin(std::int32_t x, std::int32_t y) override;
    std::int32_t AddBitmap(com::IUnknown* picture) override;
    std::int32_t AddLayer(std::int32_t bitmapId) override;
    std::int32_t AddLayerBitmapAndAlpha(std::int32_t bitmapId, std::int32_t alphaBitmapId) override;
    std::int32_t CreateBitmap(std::int32_t width, std::int32_t height) override;
    void SetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y, std::int32_t color) override;
    void SetLayerRenderMode(std::int32_t layerId, std::int32_t mode) override;
    void SetLayerEffectColor(std::int32_t layerId, std::int32_t color) override;
    std::int32_t GetBitmapWidth(std::int32_t bitmapId) override;
    std::int32_t GetBitmapHeight(std::int32_t bitmapId) override;
    void SetLayerPriorityWithinParent(std::int32_t layerId, std::int32_t priority) override;
    void SetLayerParent(std::int32_t layerId, std::int32_t parentLayerId) override;
    std::int32_t AddLayerGroup() override;
    std::int32_t GetLayerPriorityWithinParent(std::int32_t layerId) override;
    void SetBitmapSizeWithLoss(std::int32_t bitmapId, std::int32_t width, std::int32_t height) override;
    void SetLayerSize(std::int32_t layerId, std::int32_t width, std::int32_t height) override;
    void SetLayerBitmapOffset(std::int32_t layerId, std::int32_t xOffset, std::int32_t yOffset) override;
    std::int32_t GetLayerXpos(std::int32_t layerId) override;
    std::int32_t GetLayerYpos(std::int32_t layerId) override;
    void MoveLayerDelta(std::int32_t layerId, std::int32_t dx, std::int32_t dy) override;
    std::int32_t GetLayerXposWithinControl(std::int32_t layerId) override;
    std::int32_t GetLayerYposWithinControl(std::int32_t layerId) override;
    void SetLayerBorder(std::int32_t layerId, bool visible, std::int32_t size, std::int32_t mode,
                        std::int32_t color) override;
    void SetLayerBitmap(std::int32_t layerId, std::int32_t bitmapId) override;
    std::int32_t GetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y) override;
    std::int32_t CreateBitmapEffect(std::int32_t effectType) override;
    void SetLayerBitmapEffect(std::int32_t layerId, std::int32_t effectId) override;
    bool SetBitmapEffectParameter(std::int32_t effectId, const com::VARIANT& parameter,
                                  const com::VARIANT& value) override;
    bool QuickOperation1(std::int32_t shadowLayerId, std::int32_t offsetX, std::int32_t offsetY,
                         std::int32_t blurRadius, std::int32_t color) override;
    void ClearLayers() override;
    void SetLayerClipping(std::int32_t layerId, bool useClipping) override;
    void SetLayerTiling(std::int32_t layerId, bool bitmapHorizontal, bool bitmapVertical, bool alphaHorizontal,
                        bool alphaVertical) override;
    void SetLayerVisibility(std::int32_t layerId, std::int32_t visibility) override;
    std::int32_t GetLayerVisibility(std::int32_t layerId) override;
    std::int32_t GetLayerRenderMode(std::int32_t layerId) override;
    std::int32_t GetLayerWidth(std::int32_t layerId) override;
    std::int32_t GetLayerHeight(std::int32_t layerId) override;
    void RefreshRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    void StatisticsResetLayersDrawn() override;
    std::int32_t StatisticsGetLayersDrawn() override;
    void StatisticsResetLayersProcessed() override;
    std::int32_t StatisticsGetLayersProcessed() override;
    bool QuickOperation2(std::int32_t layerId, std::int32_t color) override;
    void RemoveLayer(std::int32_t layerId) override;
    void RemoveAllSubLayers(std::int32_t layerId) override;
    void SetLayerBitmapAlpha(std::int32_t layerId, std::int32_t bitmapId) override;
    std::int32_t Hwnd() override;
    void RefreshLayer(std::int32_t layerId) override;
    std::int32_t StatisticsGetLayerCount() override;
    void RenderTo(const com::VARIANT& pixelData, std::int32_t width, std::int32_t height, std::int32_t bytesPerLine,
                  std::int32_t bitsPerPixel) override;
    void RemoveBitmap(std::int32_t bitmapId) override;
    bool LockLayer(std::int32_t layerId, const std::u16string& password) override;
    bool UnlockLayer(std::int32_t layerId, const std::u16string& password) override;
    bool MouseIsOnLayer(std::int32_t layerId) override;
    void RenderToHDC(std::int32_t hdc, std::int32_t width, std::int32_t height, bool blackAndWhite) override;
    std::int32_t AddBitmapText(const std::string& text, const std::string& fontFace, std::int32_t fontSize, bool bold,
                               bool italic, bool underline) override;

    // The same number as Hwnd.
    com::HRESULT GetControlWindow(std::int32_t* handle) override;

protected:
    ~CLayrixCtrl() override;
    void* queryExtraInterface(const com::IID& riid) override;

private:
    void raise(std::int32_t eventId, std::span<const std::int32_t> arguments) override;

    void paint(platform::DeviceContext& device, const platform::ui::WindowRect& update) override;
    void mouseMove(std::int32_t flags, std::int32_t x, std::int32_t y) override;
    void mouseButtonDown(std::int32_t flags, std::int32_t x, std::int32_t y) override;
    void mouseButtonUp(std::int32_t flags, std::int32_t x, std::int32_t y) override;
    void timer(std::int32_t timerId) override;
    void keyDown(std::int32_t keyCode, std::int32_t shift) override;
    void keyUp(std::int32_t keyCode, std::int32_t shift) override;
    void keyPress(std::int32_t character) override;

    std::int32_t newLayer(std::int32_t layerId);
    void invalidate(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool erase);

    Compositor compositor_;
    com::EventSource events_;
    MouseTracker mouse_;
    QPointer<LayrixWindow> window_;
};

} // namespace layrix
