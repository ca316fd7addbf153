/*
 * Reads printed PDF files by running the pdfinfo, pdftoppm and pdftocairo command-line tools.
 * readPdfInfo parses the page count, title and first page size from pdfinfo's text. The picture
 * functions have a tool write one PNG per page into a temporary folder and load them in file-name
 * order. darkPixels counts pixels darker than mid grey.
 */
#include "tests/support/PdfPages.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds. A timeout, failed start or nonzero exit yields an empty string, so
    // readPdfInfo keeps its defaults (pages -1) and the tool's output is ignored.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfInfo readPdfInfo(const QString& path) {
    const QString text = run("pdfinfo", {path});
    PdfInfo info;
    // MultilineOption lets ^ and $ match at each line of the tool's output rather than only at its
    // ends.
    const auto pages = QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption).match(text);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    const auto title = QRegularExpression("^Title:\\s+(.*)$", QRegularExpression::MultilineOption).match(text);
    if (title.hasMatch()) info.title = title.captured(1).trimmed();
    const auto size =
        QRegularExpression("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts", QRegularExpression::MultilineOption).match(text);
    if (size.hasMatch()) info.pageSizePoints = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

namespace {

std::vector<QImage> pictures(const QString& program, const QString& path, const QStringList& options) {
    QTemporaryDir folder;
    // The tool names its files after the "page" prefix; any tool failure simply leaves the folder
    // empty and the result empty.
    run(program, options + QStringList{"-png", path, folder.filePath("page")});
    std::vector<QImage> pictures;
    const QStringList files = QDir(folder.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    // QImage reads each file now, before the temporary folder and its files are removed as folder
    // goes out of scope.
    for (const QString& file : files) pictures.emplace_back(folder.filePath(file));
    return pictures;
}

} // namespace

std::vector<QImage> pdfPagePictures(const QString& path, int dotsPerInch) {
    return pictures("pdftoppm", path, {"-r", QString::number(dotsPerInch)});
}

std::vector<QImage> pdfPageGreyPictures(const QString& path, int dotsPerInch) {
    // A page at a printer's resolution is larger than Qt reads by default.
    QImageReader::setAllocationLimit(1024);
    // The cairo renderer puts each pixel of a picture on one pixel of the
    // page; the other one stretches a picture by a row and a column.
    std::vector<QImage> pages = pictures("pdftocairo", path, {"-r", QString::number(dotsPerInch), "-gray"});
    // The grey PNGs are converted to one byte per pixel, so their scan lines compare directly with
    // Format_Grayscale8 pictures.
    for (QImage& page : pages) page = page.convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

int darkPixels(const QImage& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 128;
    return dark;
}
