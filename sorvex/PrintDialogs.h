#pragma once
#include <cstdint>

class QPrinter;
class QWidget;

// The system's print and page-setup dialogs, behind one replaceable service
// so that tests can answer them: they choose a printer (or a PDF file) and
// pages without anyone at the screen.
namespace sorvex {

// The page and copy fields a print dialog opens with and hands back.
struct PrintPages {
    std::uint16_t fromPage = 1;
    std::uint16_t toPage = 1;
    std::uint16_t minPage = 0;
    std::uint16_t maxPage = 10;
    std::uint16_t copies = 1;
};

enum class PrintRange { AllPages, PageRange };

struct PrintDialogAnswer {
    bool accepted = false;
    // Why a dialog that was not accepted failed; 0 when the user cancelled.
    std::int32_t extendedError = 0;
    PrintRange range = PrintRange::AllPages;
};

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Shows the print dialog over owner (may be null) for printer, offering
    // pages. When accepted, printer is the chosen printer or file, and pages
    // hold the copies and, for a page range only, its first and last page.
    virtual PrintDialogAnswer print(QPrinter& printer, PrintPages& pages, QWidget* owner) = 0;
    // Shows the page-setup dialog for printer.
    virtual void pageSetup(QPrinter& printer) = 0;
};

// The service in force: Qt's dialogs unless another is installed.
PrintDialogs& printDialogs();
// Installs a service (not owned) for the whole process, the loaded
// component library included; nullptr restores Qt's dialogs.
void setPrintDialogs(PrintDialogs* dialogs);

} // namespace sorvex
