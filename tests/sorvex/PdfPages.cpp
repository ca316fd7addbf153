/*
 * Reads back a printed PDF with the pdfinfo and pdftoppm tools. readPdfInfo takes the page count
 * and title from pdfinfo's text. pdfPagePictures renders each page to PNG in a temporary folder
 * and loads the files. darkPixels counts pixels whose grey level is below 128.
 */
#include "PdfPages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A one-minute timeout or a nonzero exit gives an empty string; the parsers then find no match
    // and leave the fields as PdfInfo starts them.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfInfo readPdfInfo(const QString& path) {
    const QString text = run("pdfinfo", {path});
    PdfInfo info;
    const auto pages = QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption).match(text);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    const auto title = QRegularExpression("^Title:\\s+(.*)$", QRegularExpression::MultilineOption).match(text);
    if (title.hasMatch()) info.title = title.captured(1).trimmed();
    return info;
}

std::vector<QImage> pdfPagePictures(const QString& path, int dotsPerInch) {
    QTemporaryDir folder;
    run("pdftoppm", {"-r", QString::number(dotsPerInch), "-png", path, folder.filePath("page")});
    std::vector<QImage> pictures;
    // Sorted by name so the pictures follow the file names pdftoppm gave the pages.
    const QStringList files = QDir(folder.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    for (const QString& file : files) pictures.emplace_back(folder.filePath(file));
    return pictures;
}

int darkPixels(const QImage& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 128;
    return dark;
}
