#include "sorvex/PrintDialogs.h"

#include "platform/ui/QtApplication.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace sorvex {

namespace {

class QtPrintDialogs final : public PrintDialogs {
public:
    PrintDialogAnswer print(QPrinter& printer, PrintPages& pages, QWidget* owner) override {
        platform::ui::ensureApplication();
        QPrintDialog dialog(&printer, owner);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(pages.minPage, std::max(pages.minPage, pages.maxPage));
        printer.setFromTo(pages.fromPage, std::max(pages.fromPage, pages.toPage));
        printer.setCopyCount(std::max<int>(pages.copies, 1));
        if (dialog.exec() != QDialog::Accepted) return {};

        PrintDialogAnswer answer{true, 0, PrintRange::AllPages};
        if (printer.printRange() == QPrinter::PageRange) {
            answer.range = PrintRange::PageRange;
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

PrintDialogs* g_installed = nullptr;

} // namespace

PrintDialogs& printDialogs() {
    static QtPrintDialogs qtDialogs;
    return g_installed ? *g_installed : qtDialogs;
}

void setPrintDialogs(PrintDialogs* dialogs) { g_installed = dialogs; }

} // namespace sorvex
