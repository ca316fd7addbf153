#pragma once
#include "sorvex/PrintDialogs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

// One print job at a time on the printer the user chooses in the print
// dialog: the dialog, the document, its pages, the printable size and the
// device context that the compositor renders each page into. The printer,
// the copies and the pages of one dialog are what the next dialog opens
// with.
namespace sorvex {

class Printing {
public:
    // Printer pages are drawn at this resolution, whatever the printer
    // offers: fine enough for notation, small enough to render.
    static constexpr int kDotsPerInch = 600;
    static constexpr std::size_t kMaxJobNameCharacters = 999;

    Printing();
    ~Printing(); // ends a job still running, so that its pages come out
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    // Ends any job still held, shows the print dialog over owner and starts
    // a document named JobName on the chosen printer. False when the user
    // cancels (quietly) or when the dialog or the document fails (after a
    // box "C++ StartPrinting Error" with the error number). When the user
    // chose all pages, FromPage and ToPage become MinPage and MaxPage.
    bool StartPrinting(const std::string& JobName, QWidget* owner);
    // Ends the open page, if any, and the document. Nothing without a job.
    // A PDF file that is not there whole once the job ends raises device
    // I/O error (57) naming the file; the job is over all the same.
    void EndPrinting();
    // Ends the open page, if any, and opens the next. Nothing without a job.
    void StartPage();

    // The printable area in device pixels; 0 without a job.
    std::int32_t PrintingWidth() const;
    std::int32_t PrintingHeight() const;
    // The job's device context as a number of the handle table; 0 without.
    std::int32_t printingHDC() const;

    // The paper every following print dialog opens with: a page of
    // widthInches × heightInches as it lies, landscape when it is wider
    // than high. Without it the dialog opens with the printer's own paper.
    void SetPaper(double widthInches, double heightInches);

    // The dialog's 16-bit page and copy fields: read as unsigned numbers,
    // written as their low 16 bits.
    std::int32_t FromPage() const { return pages_.fromPage; }
    void FromPage(std::int32_t page) { pages_.fromPage = std::uint16_t(page); }
    std::int32_t ToPage() const { return pages_.toPage; }
    void ToPage(std::int32_t page) { pages_.toPage = std::uint16_t(page); }
    std::int32_t MinPage() const { return pages_.minPage; }
    void MinPage(std::int32_t page) { pages_.minPage = std::uint16_t(page); }
    std::int32_t MaxPage() const { return pages_.maxPage; }
    void MaxPage(std::int32_t page) { pages_.maxPage = std::uint16_t(page); }
    std::int32_t Copies() const { return pages_.copies; }
    void Copies(std::int32_t count) { pages_.copies = std::uint16_t(count); }

    bool hasJob() const { return job_ != nullptr; }
    bool isPageOpen() const { return pageOpen_; }

private:
    class Job;

    struct Paper {
        double width, height;
    };

    QPrinter& printer();
    void offerPaper(QPrinter& printer) const;
    static void reportFailure(int errorNumber);

    PrintPages pages_;
    std::optional<Paper> paper_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<Job> job_;
    bool pageOpen_ = false;
};

} // namespace sorvex
