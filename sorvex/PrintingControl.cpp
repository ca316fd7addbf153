#include "sorvex/PrintingControl.h"

namespace sorvex {

PrintingControl::PrintingControl()
    : window_([] { return new platform::ui::PlaceholderWindow("Printing", "Printing"); }) {}

const com::DispatchTable& PrintingControl::dispatchTable() {
    using P = PrintingControl;
    static const auto table = com::DispatchTableBuilder<P>()
                                  .method(DISPID_StartPrinting, "StartPrinting", &P::StartPrinting)
                                  .get(DISPID_PrintingWidth, "PrintingWidth", &P::get_PrintingWidth)
                                  .get(DISPID_PrintingHeight, "PrintingHeight", &P::get_PrintingHeight)
                                  .method(DISPID_EndPrinting, "EndPrinting", &P::EndPrinting)
                                  .get(DISPID_printingHDC, "printingHDC", &P::get_printingHDC)
                                  .method(DISPID_StartPage, "StartPage", &P::StartPage)
                                  .property(DISPID_FromPage, "FromPage", &P::get_FromPage, &P::put_FromPage)
                                  .property(DISPID_ToPage, "ToPage", &P::get_ToPage, &P::put_ToPage)
                                  .property(DISPID_MinPage, "MinPage", &P::get_MinPage, &P::put_MinPage)
                                  .property(DISPID_MaxPage, "MaxPage", &P::get_MaxPage, &P::put_MaxPage)
                                  .property(DISPID_Copies, "Copies", &P::get_Copies, &P::put_Copies)
                                  .build();
    return table;
}

bool PrintingControl::StartPrinting(const std::string& JobName) {
    // The dialog belongs to the form the control sits on, when it sits on one.
    QWidget* form = window_.window() ? window_.window()->window() : nullptr;
    return printing_.StartPrinting(JobName, form);
}

com::HRESULT PrintingControl::GetControlWindow(std::int32_t* handle) {
    if (!handle) return com::E_POINTER;
    *handle = std::int32_t(window_.handle());
    return com::S_OK;
}

} // namespace sorvex
