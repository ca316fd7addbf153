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

    static const com::DispatchTable& dispatchTable();

    bool StartPrinting(const std::string& JobName) override;
    std::int32_t get_PrintingWidth() override { return printing_.PrintingWidth(); }
    std::int32_t get_PrintingHeight() override { return printing_.PrintingHeight(); }
    void EndPrinting() override { printing_.EndPrinting(); }
    std::int32_t get_printingHDC() override { return printing_.printingHDC(); }
    void StartPage() override { printing_.StartPage(); }
    std::int32_t get_FromPage() override { return printing_.FromPage(); }
    void put_FromPage(std::int32_t page) override { printing_.FromPage(page); }
    std::int32_t get_ToPage() override { return printing_.ToPage(); }
    void put_ToPage(std::int32_t page) override { printing_.ToPage(page); }
    std::int32_t get_MinPage() override { return printing_.MinPage(); }
    void put_MinPage(std::int32_t page) override { printing_.MinPage(page); }
    std::int32_t get_MaxPage() override { return printing_.MaxPage(); }
    void put_MaxPage(std::int32_t page) override { printing_.MaxPage(page); }
    std::int32_t get_Copies() override { return printing_.Copies(); }
    void put_Copies(std::int32_t count) override { printing_.Copies(count); }

    com::HRESULT GetControlWindow(std::int32_t* handle) override;

private:
    Printing printing_;
    platform::ui::OnDemandWindow window_;
};

} // namespace sorvex
