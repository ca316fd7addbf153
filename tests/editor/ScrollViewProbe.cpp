// The helper of the scroll view's end-to-end run (EndToEndScrollView.sh);
// no part of the program.
//
//   editor-scroll-probe write-large <score.vl2>
//     Writes the 1,000-bar score of the benchmarks as a document file.
//   editor-scroll-probe write-wide-bar <score.vl2>
//     Writes a score whose first bar is as wide as a document may make it.
//   editor-scroll-probe black <picture.png> <x> <y> <width> <height> <most %>
//     Prints how much of the rectangle of the picture is black, in
//     percent, and fails when that is more than the most allowed.
#include "tests/support/EngravingFakes.h"
#include "tests/support/LargeScore.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/WideBarScore.h"
#include "tests/support/grab-screen/ScreenWaits.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "ravelle/clsVelmoraWFile.h"

#include <QImage>

#include <iomanip>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vl::test {
namespace {

// Writes a new document that fill has filled.
int writeScore(const std::string& path, void (*fill)(ScoreDocument&)) {
    RecordingCanvas canvas;
    SyntheticPictures pictures;
    NearestResize resize;
    TableKeySigMacros macros;
    clsLYXNoot kit({resize, pictures, macros});
    ScoreDocument document(ShapeContext{canvas, kit, 1});
    fill(document);
    ravelle::clsVelmoraWFile file;
    file.OpenFile(path);
    DocumentFile::WriteTo(document, file);
    file.CloseFile();
    return 0;
}

// Black as the paper shows it where there is none: every channel dark.
double blackPercent(const QImage& picture, const QRect& area) {
    constexpr int kDark = 64;
    long long black = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) < kDark && qGreen(p) < kDark && qBlue(p) < kDark) ++black;
        }
    return 100.0 * double(black) / (double(area.width()) * area.height());
}

int black(const std::vector<std::string>& args) {
    const QImage picture(QString::fromStdString(args[1]));
    const QRect area(std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]), std::stoi(args[5]));
    if (picture.isNull() || area.isEmpty() || !picture.rect().contains(area))
        throw std::runtime_error("no such rectangle in " + args[1]);
    const double percent = blackPercent(picture, area);
    std::cout << std::fixed << std::setprecision(1) << percent << "\n";
    return percent <= std::stod(args[6]) ? 0 : 1;
}

int usage() {
    std::cerr
        << "usage: editor-scroll-probe write-large <score.vl2> | write-wide-bar <score.vl2> | black <picture.png> "
           "<x> <y> <width> <height> <most %>\n";
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "write-large") return writeScore(args[1], fillLargeScore);
    if (args.size() == 2 && args[0] == "write-wide-bar") return writeScore(args[1], fillWideBar);
    if (args.size() == 7 && args[0] == "black") return black(args);
    return usage();
}

} // namespace
} // namespace vl::test

int main(int argc, char** argv) { return vl::test::runProbe("editor-scroll-probe", argc, argv, vl::test::run); }
