// The helper of the playback end-to-end run (EndToEndPlayback.sh); no part
// of the program.
//
//   editor-playback-probe tempo <score.vl2>
//     Reads the score with the document reader and prints its tempo.
#include "tests/support/EngravingFakes.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/grab-screen/ScreenWaits.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "ravelle/clsVelmoraRFile.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace vl::test {
namespace {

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

int usage() {
    std::cerr << "usage: editor-playback-probe tempo <score.vl2>\n";
    return 2;
}

int run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "tempo") return tempo(args[1]);
    return usage();
}

} // namespace
} // namespace vl::test

int main(int argc, char** argv) { return vl::test::runProbe("editor-playback-probe", argc, argv, vl::test::run); }
