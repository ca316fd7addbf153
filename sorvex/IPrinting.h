#pragma once
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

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

class IPrinting : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_StartPrinting = 1,
        DISPID_PrintingWidth = 3,
        DISPID_PrintingHeight = 4,
        DISPID_EndPrinting = 5,
        DISPID_printingHDC = 6,
        DISPID_StartPage = 7,
        DISPID_FromPage = 8,
        DISPID_ToPage = 9,
        DISPID_MinPage = 10,
        DISPID_MaxPage = 11,
        DISPID_Copies = 12,
    };

    // The print dialog, then the start of a document named JobName. False
    // when the user cancels or the dialog or the document fails.
    virtual bool StartPrinting(const std::string& JobName) = 0;
    // The printable area of the page in device pixels; 0 without a job.
    virtual std::int32_t get_PrintingWidth() = 0;
    virtual std::int32_t get_PrintingHeight() = 0;
    virtual void EndPrinting() = 0;
    // The job's device context (a number of the handle table); 0 without.
    virtual std::int32_t get_printingHDC() = 0;
    virtual void StartPage() = 0;
    // The dialog's 16-bit page and copy fields, read as unsigned numbers
    // and written as their low 16 bits. After "All" pages, FromPage and
    // ToPage are MinPage and MaxPage.
    virtual std::int32_t get_FromPage() = 0;
    virtual void put_FromPage(std::int32_t page) = 0;
    virtual std::int32_t get_ToPage() = 0;
    virtual void put_ToPage(std::int32_t page) = 0;
    virtual std::int32_t get_MinPage() = 0;
    virtual void put_MinPage(std::int32_t page) = 0;
    virtual std::int32_t get_MaxPage() = 0;
    virtual void put_MaxPage(std::int32_t page) = 0;
    virtual std::int32_t get_Copies() = 0;
    virtual void put_Copies(std::int32_t count) = 0;

protected:
    ~IPrinting() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IPrinting, sorvex::IID_IPrinting)
