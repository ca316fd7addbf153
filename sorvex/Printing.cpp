#include "sorvex/Printing.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "platform/process/HandleTable.h"
#include "platform/ui/QtApplication.h"
#include "platform/ui/QtDeviceContext.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cerrno>

namespace sorvex {

namespace {

constexpr const char* kFailureCaption = "C++ StartPrinting Error";
constexpr int kErrDeviceIO = 57;

QString jobNameOf(const std::string& utf8) {
    const QList<uint> characters = QString::fromStdString(utf8).toUcs4();
    const auto kept = std::min<qsizetype>(characters.size(), qsizetype(Printing::kMaxJobNameCharacters));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kept);
}

// Whether a PDF file is there whole: the writer ends every file with its
// end-of-file marker, so a file that a full disk cut short, or that went with
// its folder, does not end with it.
bool endsAsAPdfFile(const QString& path) {
    static constexpr char kMarker[] = "%%EOF";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 tail = 16;
    if (file.size() > tail && !file.seek(file.size() - tail)) return false;
    return file.read(tail).trimmed().endsWith(kMarker);
}

} // namespace

// The document on the printer: a painter that holds it open and the device
// context over that painter, known by its number while the job lasts.
class Printing::Job {
public:
    explicit Job(QPrinter& printer) : printer_(printer), device_(painter_, platform::ui::QtDeviceContext::Paper) {}
    ~Job() {
        if (handle_) platform::HandleTable::global().remove(handle_);
        if (painter_.isActive()) painter_.end();
    }

    bool begin() {
        if (!painter_.begin(&printer_)) return false;
        handle_ = platform::HandleTable::global().add(static_cast<platform::DeviceContext*>(&device_),
                                                      platform::HandleKind::DeviceContext);
        return true;
    }

    void newPage() { printer_.newPage(); }

    // Ends the document. False when it went into a PDF file that is not
    // there whole afterwards.
    bool end() {
        if (painter_.isActive()) painter_.end();
        return !printsToFile() || endsAsAPdfFile(printer_.outputFileName());
    }

    QString fileName() const { return printer_.outputFileName(); }
    std::uint32_t handle() const { return handle_; }
    const platform::DeviceContext& device() const { return device_; }

private:
    bool printsToFile() const {
        return printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
    }

    QPrinter& printer_;
    QPainter painter_;
    platform::ui::QtDeviceContext device_;
    std::uint32_t handle_ = 0;
};

Printing::Printing() = default;

Printing::~Printing() {
    // Nobody is left to hear of a file that could not be written.
    try {
        EndPrinting();
    } catch (const platform::RuntimeError&) {}
}

QPrinter& Printing::printer() {
    if (!printer_) {
        platform::ui::ensureApplication();
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

void Printing::reportFailure(int errorNumber) {
    platform::msgBox(std::to_string(errorNumber), platform::MbOk, kFailureCaption);
}

bool Printing::StartPrinting(const std::string& JobName, QWidget* owner) {
    // A job left running is finished, not forgotten: its pages are printed
    // and the printer is free for the next.
    EndPrinting();

    offerPaper(printer());
    const PrintDialogAnswer answer = printDialogs().print(printer(), pages_, owner);
    if (!answer.accepted) {
        if (answer.extendedError != 0) reportFailure(answer.extendedError);
        return false;
    }
    // The dialog leaves the page fields alone when the user prints every
    // page; the caller prints FromPage to ToPage.
    if (answer.range == PrintRange::AllPages) {
        pages_.fromPage = pages_.minPage;
        pages_.toPage = pages_.maxPage;
    }

    printer().setDocName(jobNameOf(JobName));
    printer().setResolution(kDotsPerInch);
    // The pages are printed in black: in grey they reach the printer or the
    // file as they are, a byte a pixel and without lossy compression.
    printer().setColorMode(QPrinter::GrayScale);
    auto job = std::make_unique<Job>(printer());
    errno = 0;
    if (!job->begin()) {
        reportFailure(errno);
        return false;
    }
    job_ = std::move(job);
    return true;
}

void Printing::EndPrinting() {
    if (!job_) return;
    const std::unique_ptr<Job> job = std::move(job_);
    pageOpen_ = false;
    if (!job->end())
        platform::raiseError(kErrDeviceIO,
                             "The PDF file " + job->fileName().toStdString() + " could not be written whole.");
}

void Printing::StartPage() {
    if (!job_) return;
    // The document opens with its first page; every further page ends the
    // one before.
    if (pageOpen_) job_->newPage();
    pageOpen_ = true;
}

void Printing::SetPaper(double widthInches, double heightInches) {
    if (!(widthInches > 0 && heightInches > 0))
        platform::raiseError(platform::ErrInvalidCall, "No paper of that size.");
    paper_ = Paper{widthInches, heightInches};
}

// The paper as a sheet and the way the page lies on it; a sheet within a
// hair of a standard size is that size, so that the dialog names it.
void Printing::offerPaper(QPrinter& printer) const {
    if (!paper_) return;
    const double shorter = std::min(paper_->width, paper_->height);
    const double longer = std::max(paper_->width, paper_->height);
    printer.setPageSize(QPageSize(QSizeF(shorter, longer), QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(paper_->width > paper_->height ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::int32_t Printing::PrintingWidth() const { return job_ ? job_->device().width() : 0; }

std::int32_t Printing::PrintingHeight() const { return job_ ? job_->device().height() : 0; }

std::int32_t Printing::printingHDC() const { return job_ ? std::int32_t(job_->handle()) : 0; }

} // namespace sorvex
