#pragma once
#include "sorvex/PrintDialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <optional>
#include <vector>

// Answers the print dialogs as a user would, while installed: prints to a
// PDF file on a small page (or on the paper offered), or cancels, or fails;
// and records what each dialog offered.
class AnsweringPrintDialogs final : public sorvex::PrintDialogs {
public:
    AnsweringPrintDialogs() { sorvex::setPrintDialogs(this); }
    ~AnsweringPrintDialogs() override { sorvex::setPrintDialogs(nullptr); }

    sorvex::PrintDialogAnswer print(QPrinter& printer, sorvex::PrintPages& pages, QWidget*) override {
        offered.push_back(pages);
        offeredLayouts.push_back(printer.pageLayout());
        if (!accept) return {false, extendedError, sorvex::PrintRange::AllPages};
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        if (paper) printer.setPageSize(*paper);
        chosenLayout = printer.pageLayout();
        if (range == sorvex::PrintRange::PageRange) {
            pages.fromPage = chosenFrom;
            pages.toPage = chosenTo;
        }
        return {true, 0, range};
    }
    void pageSetup(QPrinter&) override { ++pageSetups; }

    bool accept = true;
    std::int32_t extendedError = 0;
    sorvex::PrintRange range = sorvex::PrintRange::AllPages;
    std::uint16_t chosenFrom = 1;
    std::uint16_t chosenTo = 1;
    QString pdfPath;
    // The paper the user picks; none keeps the paper the dialog opened with.
    std::optional<QPageSize> paper = QPageSize(QPageSize::A6);
    std::vector<sorvex::PrintPages> offered;
    std::vector<QPageLayout> offeredLayouts;
    QPageLayout chosenLayout;
    int pageSetups = 0;
};
