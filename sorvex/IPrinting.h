#pragma once
#include "platform/com/DualInterface.h"
#include "platform/com/Guid.h"

#include <cstdint>
#include <string>

// The printing control of the Sorvex library (type library SORVEXLib): the
// print dialog and one print job whose pages the host has the compositor
// render into (RenderToHDC with printingHDC). The score editor places one on
// its window as Printing1 and calls it by DISPID.
namespace sorvex {

// {76A73922-D88C-11D6-B551-EBCE0B59DA72}
inline constexpr com::IID IID_IPrinting = {
    0x76A73922, 0xD88C, 0x11D6, {0xB5, 0x51, 0xEB, 0xCE, 0x0B, 0x59, 0xDA, 0x72}};
// {76A73923-D88C-11D6-B551-EBCE0B59DA72}
inline constexpr com::CLSID CLSID_Printing = {
    0x76A73923, 0xD88C, 0x11D6, {0xB5, 0x51, 0xEB, 0xCE, 0x0B, 0x59, 0xDA, 0x72}};

inline constexpr const char* kPrintingProgId = "Printing.Printing.1";
inline constexpr const char* kPrintingVersionIndependentProgId = "Printing.Printing";

#define IPRINTING_MEMBERS(X)                                                                                           \
    /* The print dialog, then the start of a document named JobName. False when the user cancels or */                 \
    /* the dialog or the document fails. */                                                                            \
    X(METHOD, 1, StartPrinting, bool, (const std::string& JobName))                                                    \
    /* The printable area of the page in device pixels; 0 without a job. */                                            \
    X(GETTER, 3, PrintingWidth, std::int32_t)                                                                          \
    X(GETTER, 4, PrintingHeight, std::int32_t)                                                                         \
    X(METHOD, 5, EndPrinting, void, ())                                                                                \
    /* The job's device context (a number of the handle table); 0 without. */                                          \
    X(GETTER, 6, printingHDC, std::int32_t)                                                                            \
    X(METHOD, 7, StartPage, void, ())                                                                                  \
    /* The dialog's 16-bit page and copy fields, read as unsigned numbers and written as their low */                  \
    /* 16 bits. After "All" pages, FromPage and ToPage are MinPage and MaxPage. */                                     \
    X(PROPERTY, 8, FromPage, std::int32_t)                                                                             \
    X(PROPERTY, 9, ToPage, std::int32_t)                                                                               \
    X(PROPERTY, 10, MinPage, std::int32_t)                                                                             \
    X(PROPERTY, 11, MaxPage, std::int32_t)                                                                             \
    X(PROPERTY, 12, Copies, std::int32_t)                                                                              \
    /* The paper the following print dialogs open with: a page of WidthInches by HeightInches as it */                 \
    /* lies, landscape when wider than high. */                                                                        \
    X(METHOD, 13, SetPaper, void, (double WidthInches, double HeightInches))

class IPrinting : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IPRINTING_MEMBERS)

protected:
    ~IPrinting() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IPrinting, sorvex::IID_IPrinting)
