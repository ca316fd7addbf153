#pragma once
#include "sorvex/PrintDialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <vector>

// Answers the print dialogs as a user would, while installed: prints to a
// PDF file on a small page, or cancels, or fails; and records what each
// dialog offered.
class AnsweringPrintDialogs final : public sorvex::PrintDialogs {
public:
    AnsweringPrintDialogs() { sorvex::setPrintDialogs(this); }
    ~AnsweringPrintDialogs() override { sorvex::setPrintDialogs(nullptr); }

    sorvex::PrintDialogAnswer print(QPrinter& printer, sorvex::PrintPages& pages, QWidget*) override {
        offered.push_back(pages);
        if (!accept) return {false, extendedError, sorvex::PrintRange::AllPages};
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(QPageSize(QPageSize::A6));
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
    std::vector<sorvex::PrintPages> offered;
    int pageSetups = 0;
};
