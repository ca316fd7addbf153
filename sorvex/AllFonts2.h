#pragma once
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/com/WindowedControl.h"
#include "platform/ui/PlaceholderWindow.h"
#include "sorvex/IAllFonts2.h"

// "AllFonts2 Class": tells its host which font families are installed by
// raising FontName for each, on every connected sink, inside Constructor.
// It remembers nothing: every Constructor reports every family again. On a
// form its window shows "All Fonts 2".
namespace sorvex {

class AllFonts2 final : public com::DispatchObject<AllFonts2, IAllFonts2, com::IWindowedControl> {
public:
    AllFonts2();

    VELMORA_DUAL_OVERRIDES(IALLFONTS2_MEMBERS)

    com::HRESULT GetControlWindow(std::int32_t* handle) override;

protected:
    void* queryExtraInterface(const com::IID& riid) override;

private:
    com::EventSource events_;
    platform::ui::OnDemandWindow window_;
};

} // namespace sorvex
