#pragma once
#include "ravelle/RavelleControls.h"
#include "ravelle/palette/PageNavigator.h"
#include "ravelle/palette/PaletteScene.h"
#include "ravelle/palette/PaletteSelection.h"
#include "ravelle/palette/UCFormChoiceWindow.h"

#include "layrix/ILayrix.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/com/WindowedControl.h"

#include <QPointer>

#include <memory>
#include <string>

namespace ravelle {

// The tool palette: the editing tools and commands of the document window
// as pictures in a grid of cells on three tabs, the tools that are chosen
// highlighted, a tooltip for the cell under the mouse, and the page
// navigator. It draws on a compositor control of its own ("Layrix1") and
// knows nothing of what its items do: a click raises SelectImage with the
// host's menu name and index, and the host says what is chosen through
// SelectItem.
//
// The window is made with the control; a host finds it through
// IWindowedControl and places it. When the host destroys it first, the
// control carries on without one.
class UCFormChoice final : public com::DispatchObject<UCFormChoice, _UCFormChoice, com::IWindowedControl>,
                           private PageNavigatorView {
public:
    UCFormChoice();

    // The listed members and the put-only language.
    static const com::DispatchTable& dispatchTable();

    VELMORA_DUAL_OVERRIDES(UCFORMCHOICE_MEMBERS)
    void put_language(const std::string& V) override;

    com::HRESULT GetControlWindow(std::int32_t* handle) override;

    // For tests and the control's own host: the window, the compositor and
    // the state behind the picture.
    UCFormChoiceWindow* window() const { return window_.data(); }
    layrix::ILayrix& compositor() const { return *layrix_; }
    const PaletteScene& scene() const { return *scene_; }
    const PaletteSelection& selection() const { return selection_; }
    const std::string& language() const { return language_; }

protected:
    ~UCFormChoice() override;
    void* queryExtraInterface(const com::IID& riid) override;

private:
    void connectCompositor();
    void connectNavigator();
    void onMouseOver(std::int32_t layerId, std::int32_t x, std::int32_t y);
    void onMouseLeave(std::int32_t layerId);
    void onMouseButtonDown(std::int32_t layerId, std::int32_t x, std::int32_t y);
    void onTimer();
    // Whatever may change what the palette shows calls this, so that the
    // next tick repaints; a tick with nothing new paints nothing.
    void noteChange() { changedSinceTick_ = true; }
    bool mouseOnItemArea(std::int32_t layerId);
    std::int32_t controlHeight() const;

    void raiseChangePage(std::int32_t& newval) override;
    std::string pageBoxText() override;
    void setPageBoxText(const std::string& text) override;

    com::EventSource events_;
    // The context of the window's signal connections: they end with the
    // control, whether the window is still there or not.
    QObject receiver_;
    QPointer<UCFormChoiceWindow> window_;
    com::ComPtr<layrix::ILayrix> layrix_;
    com::ComPtr<com::EventSink> layrixSink_;
    com::DWORD layrixCookie_ = 0;
    std::unique_ptr<PaletteScene> scene_;
    PaletteSelection selection_;
    PageNavigator navigator_;
    std::string language_ = "ENG";
    bool pageNrVisible_ = true;
    // Creation counts as a change: the first tick shows the initial choice.
    bool changedSinceTick_ = true;
};

} // namespace ravelle
