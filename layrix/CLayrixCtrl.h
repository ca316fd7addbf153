#pragma once
#include "layrix/Compositor.h"
#include "layrix/ILayrix.h"
#include "layrix/LayrixEvents.h"
#include "layrix/LayrixMemory.h"
#include "layrix/LayrixWindow.h"
#include "layrix/MouseTracker.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/com/WindowedControl.h"
#include "platform/ui/TextBitmap.h"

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
class CLayrixCtrl final : public com::DispatchObject<CLayrixCtrl, ILayrix, com::IWindowedControl, ILayrixMemory>,
                          private LayrixEventTarget,
                          private LayrixWindowClient {
public:
    CLayrixCtrl();

    // The control's window, or null once its host has destroyed it.
    LayrixWindow* window() const { return window_.data(); }

    VELMORA_DUAL_OVERRIDES(ILAYRIX_MEMBERS)

    // Callers by name may pass any value as the picture: anything but a
    // picture object is answered with -1 rather than refused.
    std::int32_t dispatch_AddBitmap(const com::VARIANT& picture);

    // The same number as Hwnd.
    com::HRESULT GetControlWindow(std::int32_t* handle) override;
    com::HRESULT GetBitmapBytes(std::int64_t* bytes) override;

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
    // A new bitmap of the part of the text's bitmap inside the window.
    std::int32_t addTextBitmap(const std::string& text, const platform::ui::TextStyle& style,
                               const platform::ui::TextWindow& window);
    void invalidate(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool erase);

    Compositor compositor_;
    com::EventSource events_;
    MouseTracker mouse_;
    QPointer<LayrixWindow> window_;
};

} // namespace layrix
