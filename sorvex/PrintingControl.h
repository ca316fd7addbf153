#pragma once
#include "platform/com/DispatchObject.h"
#include "platform/com/WindowedControl.h"
#include "platform/ui/PlaceholderWindow.h"
#include "sorvex/IPrinting.h"
#include "sorvex/Printing.h"

// "Printing Class": the printing control as a component object, reached
// through IPrinting by vtable, by name and by DISPID. The printing itself
// is Printing's. On a form its window shows "Printing", and the print
// dialog opens over the form.
namespace sorvex {

class PrintingControl final : public com::DispatchObject<PrintingControl, IPrinting, com::IWindowedControl> {
public:
    PrintingControl();

    VELMORA_DUAL_OVERRIDES(IPRINTING_MEMBERS)

    com::HRESULT GetControlWindow(std::int32_t* handle) override;

private:
    Printing printing_;
    platform::ui::OnDemandWindow window_;
};

} // namespace sorvex
