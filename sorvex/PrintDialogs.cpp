/*
 * Puts the print and page-setup service on Qt's dialogs and keeps one process-wide pointer to an
 * installed replacement. printDialogs reads that pointer on every call and falls back to a
 * function-local Qt instance, so installing or clearing a service takes effect on the next call.
 */
#include "sorvex/PrintDialogs.h"

#include "platform/process/ProcessWide.h"
#include "platform/ui/QtApplication.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <atomic>

namespace sorvex {

namespace {

class QtPrintDialogs final : public PrintDialogs {
public:
    PrintDialogAnswer print(QPrinter& printer, PrintPages& pages, QWidget* owner) override {
        platform::ui::ensureApplication();
        QPrintDialog dialog(&printer, owner);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        // Raises each upper bound to its lower one so the dialog never opens with the maximum
        // below the minimum: from 5 and to 3 opens as 5 to 5.
        dialog.setMinMax(pages.minPage, std::max(pages.minPage, pages.maxPage));
        printer.setFromTo(pages.fromPage, std::max(pages.fromPage, pages.toPage));
        printer.setCopyCount(std::max<int>(pages.copies, 1));
        // A cancelled dialog answers not accepted with error 0 and leaves pages untouched.
        if (dialog.exec() != QDialog::Accepted) return {};

        PrintDialogAnswer answer{true, 0, PrintRange::AllPages};
        if (printer.printRange() == QPrinter::PageRange) {
            answer.range = PrintRange::PageRange;
            // The page fields are written back only for a range; after All pages they keep the
            // values the dialog opened with.
            pages.fromPage = std::uint16_t(printer.fromPage());
            pages.toPage = std::uint16_t(printer.toPage());
        }
        pages.copies = std::uint16_t(printer.copyCount());
        return answer;
    }

    void pageSetup(QPrinter& printer) override {
        platform::ui::ensureApplication();
        QPageSetupDialog dialog(&printer);
        dialog.exec();
    }
};

// One for the process: a service that the program or a test installs must
// reach the copy of this code inside the loaded component library too.
std::atomic<PrintDialogs*>& installed() {
    return platform::processWide<std::atomic<PrintDialogs*>>("sorvex.PrintDialogs");
}

} // namespace

PrintDialogs& printDialogs() {
    static QtPrintDialogs qtDialogs;
    PrintDialogs* dialogs = installed().load();
    return dialogs ? *dialogs : qtDialogs;
}

void setPrintDialogs(PrintDialogs* dialogs) { installed().store(dialogs); }

} // namespace sorvex
