#include "sorvex/Printing.h"

#include "platform/com/HandleTable.h"
#include "platform/lang/MessageService.h"
#include "platform/ui/QtApplication.h"
#include "platform/ui/QtDeviceContext.h"

#include <QPainter>
#include <QPrinter>

#include <cerrno>

namespace sorvex {

namespace {

constexpr const char* kFailureCaption = "C++ StartPrinting Error";

QString jobNameOf(const std::string& utf8) {
    const QList<uint> characters = QString::fromStdString(utf8).toUcs4();
    const auto kept = std::min<qsizetype>(characters.size(), qsizetype(Printing::kMaxJobNameCharacters));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kept);
}

} // namespace

// The document on the printer: a painter that holds it open and the device
// context over that painter, known by its number while the job lasts.
class Printing::Job {
public:
    Job() : device_(painter_) {}
    ~Job() {
        if (handle_) platform::HandleTable::global().remove(handle_);
        if (painter_.isActive()) painter_.end();
    }

    bool begin(QPrinter& printer) {
        if (!painter_.begin(&printer)) return false;
        handle_ = platform::HandleTable::global().add(static_cast<platform::DeviceContext*>(&device_),
                                                      platform::HandleKind::DeviceContext);
        return true;
    }

    std::uint32_t handle() const { return handle_; }
    const platform::DeviceContext& device() const { return device_; }

private:
    QPainter painter_;
    platform::ui::QtDeviceContext device_;
    std::uint32_t handle_ = 0;
};

Printing::Printing() = default;

Printing::~Printing() { EndPrinting(); }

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
    auto job = std::make_unique<Job>();
    errno = 0;
    if (!job->begin(printer())) {
        reportFailure(errno);
        return false;
    }
    job_ = std::move(job);
    return true;
}

void Printing::EndPrinting() {
    if (!job_) return;
    job_.reset();
    pageOpen_ = false;
}

void Printing::StartPage() {
    if (!job_) return;
    // The document opens with its first page; every further page ends the
    // one before.
    if (pageOpen_) printer_->newPage();
    pageOpen_ = true;
}

std::int32_t Printing::PrintingWidth() const { return job_ ? job_->device().width() : 0; }

std::int32_t Printing::PrintingHeight() const { return job_ ? job_->device().height() : 0; }

std::int32_t Printing::printingHDC() const { return job_ ? std::int32_t(job_->handle()) : 0; }

} // namespace sorvex
