// Draws every picture that ships with Velmora: the glyph masks and document
// pictures of images1, the splash and about pictures of images2, and the
// pictures the libraries and the program embed. Copies the help pages and
// the music font's licence beside them and writes a contact sheet.
#include "ContactSheet.h"
#include "DialogPictures.h"
#include "GlyphPictures.h"
#include "MusicFont.h"
#include "OutputWriter.h"
#include "PalettePictures.h"
#include "PictureSet.h"
#include "SplashPictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <map>

namespace {

std::map<QString, QString> parseOptions(int argc, char** argv) {
    std::map<QString, QString> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[QString::fromLocal8Bit(argv[i])] = QString::fromLocal8Bit(argv[i + 1]);
    for (const char* required : {"--bin", "--generated", "--music-font", "--brace-font", "--html", "--licence"})
        if (options.count(required) == 0) throw std::runtime_error(std::string("missing option ") + required);
    return options;
}

void run(const std::map<QString, QString>& options) {
    using namespace artwork;
    const MusicFont music(options.at("--music-font"));
    const MusicFont braces(options.at("--brace-font"));
    PictureSet set;
    GlyphPictures(music, braces).drawAll(set);
    SplashPictures(music).drawAll(set);
    PalettePictures(music).drawAll(set);
    DialogPictures(music).drawAll(set);

    const OutputWriter writer(options.at("--bin"), options.at("--generated"));
    writer.writePictureFiles(set);
    writer.writeEmbeddedSource(set);
    const QDir html(options.at("--html"));
    for (const QString& page : html.entryList({"*.htm"}, QDir::Files)) writer.copyInto(html.filePath(page), "html");
    writer.copyInto(options.at("--licence"), "images1");
    writer.copyInto(options.at("--licence"), "images2");
    contactSheet(set).save(options.at("--generated") + "/contact-sheet.png");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    try {
        run(parseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
