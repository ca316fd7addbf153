/*
 * Forwards each IPrinting property and method to the one Printing member. It adds only the choice
 * of dialog owner and the window handle that the control reports, so the page and copy properties
 * keep Printing's 16-bit storage.
 */
#include "sorvex/PrintingControl.h"

namespace sorvex {

PrintingControl::PrintingControl()
    : window_([] { return new platform::ui::PlaceholderWindow("Printing", "Printing"); }) {}

// The owner is the top-level widget of the control's window, so the dialog sits over the whole
// form; before any window exists the owner is null.
bool PrintingControl::StartPrinting(const std::string& JobName) {
    // The dialog belongs to the form the control sits on, when it sits on one.
    QWidget* form = window_.window() ? window_.window()->window() : nullptr;
    return printing_.StartPrinting(JobName, form);
}

std::int32_t PrintingControl::get_PrintingWidth() { return printing_.PrintingWidth(); }
std::int32_t PrintingControl::get_PrintingHeight() { return printing_.PrintingHeight(); }
void PrintingControl::EndPrinting() { printing_.EndPrinting(); }
std::int32_t PrintingControl::get_printingHDC() { return printing_.printingHDC(); }
void PrintingControl::StartPage() { printing_.StartPage(); }
// A written value keeps only its low 16 bits: put_FromPage(65538) reads back as 2, and
// put_Copies(-1) reads back as 65535.
std::int32_t PrintingControl::get_FromPage() { return printing_.FromPage(); }
void PrintingControl::put_FromPage(std::int32_t page) { printing_.FromPage(page); }
std::int32_t PrintingControl::get_ToPage() { return printing_.ToPage(); }
void PrintingControl::put_ToPage(std::int32_t page) { printing_.ToPage(page); }
std::int32_t PrintingControl::get_MinPage() { return printing_.MinPage(); }
void PrintingControl::put_MinPage(std::int32_t page) { printing_.MinPage(page); }
std::int32_t PrintingControl::get_MaxPage() { return printing_.MaxPage(); }
void PrintingControl::put_MaxPage(std::int32_t page) { printing_.MaxPage(page); }
std::int32_t PrintingControl::get_Copies() { return printing_.Copies(); }
void PrintingControl::put_Copies(std::int32_t count) { printing_.Copies(count); }
void PrintingControl::SetPaper(double WidthInches, double HeightInches) {
    printing_.SetPaper(WidthInches, HeightInches);
}

// A null handle answers E_POINTER and writes nothing; otherwise the window's handle is converted
// to a 32-bit number.
com::HRESULT PrintingControl::GetControlWindow(std::int32_t* handle) {
    if (!handle) return com::E_POINTER;
    *handle = std::int32_t(window_.handle());
    return com::S_OK;
}

} // namespace sorvex
