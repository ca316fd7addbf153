// The helper of the playback end-to-end run (EndToEndPlayback.sh); no part
// of the program.
//
//   editor-playback-probe tempo <score.vl2>
//     Reads the score with the document reader and prints its tempo.
//   editor-playback-probe wait-ink <x> <y> <width> <height>
//     Waits until the screen shows something black in the rectangle (screen
//     pixels): the score has been drawn there.
//   editor-playback-probe wait-change <reference.png> <x> <y> <width> <height>
//     Waits until the screen in the rectangle (screen pixels) differs from
//     the same rectangle of the reference screenshot.
//   editor-playback-probe wait-still <ms> <x> <y> <width> <height> [screenshot.png]
//     Waits until the screen in the rectangle has stayed the same for the
//     milliseconds given, then writes the whole screen to the screenshot.
//   editor-playback-probe wait-same <reference.png> <x> <y> <width> <height>
//     Waits until the screen in the rectangle is the same as that rectangle
//     of the reference screenshot.
//   editor-playback-probe ink <picture.png>
//     Succeeds when the picture holds something black: a printed page that
//     is not blank.
//
// The waits give up after 30 s, so a loaded machine has time enough and a
// broken program still ends the run.
#include "../engraving/EngravingFakes.h"
#include "../engraving/RecordingCanvas.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRFile.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vl::test {
namespace {

constexpr int kPatienceMs = 30000;
constexpr int kPollMs = 100;

int tempo(const std::string& path) {
    RecordingCanvas canvas;
    SyntheticPictures pictures;
    NearestResize resize;
    TableKeySigMacros macros;
    clsLYXNoot kit({resize, pictures, macros});
    ScoreDocument document(ShapeContext{canvas, kit, 1});
    ravelle::clsVelmoraRFile file;
    file.OpenFile(path);
    DocumentFile::ReadFrom(document, file);
    std::cout << document.Tempo << "\n";
    return 0;
}

QImage grab(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool holdsInk(const QImage& picture) {
    constexpr int kDark = 64;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qRed(pixel) < kDark && qGreen(pixel) < kDark && qBlue(pixel) < kDark) return true;
        }
    return false;
}

// Polls the screen in the rectangle until `done` holds; false after the
// patience has run out.
template <class Done>
bool pollScreen(const QRect& area, Done&& done) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPatienceMs) {
        if (done(grab(area))) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

int waitInk(const QRect& area) {
    if (pollScreen(area, holdsInk)) return 0;
    std::cerr << "editor-playback-probe: nothing was drawn in the rectangle for 30 s\n";
    return 1;
}

// The rectangle of a screenshot; a file that cannot be read ends the probe.
QImage referenceArea(const std::string& path, const QRect& area) {
    QImage reference;
    if (!reference.load(QString::fromStdString(path))) throw std::runtime_error("cannot read " + path);
    return reference.copy(area).convertToFormat(QImage::Format_RGB32);
}

int waitChange(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    if (pollScreen(area, [&](const QImage& seen) { return seen != reference; })) return 0;
    std::cerr << "editor-playback-probe: the screen stayed as in " << referencePath << " for 30 s\n";
    return 1;
}

int waitSame(const std::string& referencePath, const QRect& area) {
    const QImage reference = referenceArea(referencePath, area);
    if (pollScreen(area, [&](const QImage& seen) { return seen == reference; })) return 0;
    std::cerr << "editor-playback-probe: the screen did not come back to " << referencePath << " in 30 s\n";
    return 1;
}

int ink(const std::string& path) {
    QImage picture;
    if (!picture.load(QString::fromStdString(path))) throw std::runtime_error("cannot read " + path);
    if (holdsInk(picture)) return 0;
    std::cerr << "editor-playback-probe: " << path << " is blank\n";
    return 1;
}

int waitStill(int stillMs, const QRect& area, const std::string& screenshot) {
    QImage last = grab(area);
    QElapsedTimer still;
    still.start();
    const bool settled = pollScreen(area, [&](const QImage& seen) {
        if (seen == last) return still.elapsed() >= stillMs;
        last = seen;
        still.restart();
        return false;
    });
    if (!settled) {
        std::cerr << "editor-playback-probe: the screen kept changing for 30 s\n";
        return 1;
    }
    if (screenshot.empty()) return 0;
    const QImage screen = grab(QGuiApplication::primaryScreen()->geometry());
    return screen.save(QString::fromStdString(screenshot), "PNG") ? 0 : 2;
}

QRect rectangle(const std::vector<std::string>& args, size_t first) {
    return {std::stoi(args[first]), std::stoi(args[first + 1]), std::stoi(args[first + 2]), std::stoi(args[first + 3])};
}

int usage() {
    std::cerr << "usage: editor-playback-probe tempo <score.vl2> | wait-ink <x> <y> <width> <height> |"
                 " wait-change <reference.png> <x> <y> <width> <height> |"
                 " wait-still <ms> <x> <y> <width> <height> [screenshot.png] |"
                 " wait-same <reference.png> <x> <y> <width> <height> | ink <picture.png>\n";
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "tempo") return tempo(args[1]);
    if (args.size() == 6 && args[0] == "wait-change") return waitChange(args[1], rectangle(args, 2));
    if (args.size() == 5 && args[0] == "wait-ink") return waitInk(rectangle(args, 1));
    if (args.size() == 6 && args[0] == "wait-same") return waitSame(args[1], rectangle(args, 2));
    if (args.size() == 2 && args[0] == "ink") return ink(args[1]);
    if ((args.size() == 6 || args.size() == 7) && args[0] == "wait-still")
        return waitStill(std::stoi(args[1]), rectangle(args, 2), args.size() == 7 ? args[6] : "");
    return usage();
}

} // namespace
} // namespace vl::test

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    try {
        return vl::test::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const platform::RuntimeError& e) {
        std::cerr << "editor-playback-probe: " << e.description() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "editor-playback-probe: " << e.what() << "\n";
    }
    return 1;
}
