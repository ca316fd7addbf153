// Opens a document file in a process of its own, as the editor does when
// it is started on a file: "write <file>" stores the benchmark score there,
// "read <file>" reads it into a new document and prints what that cost:
// "<read milliseconds> <resident bytes it added> <peak resident bytes it
// added> <file bytes> <first-touch milliseconds>", the last being what
// touching as many fresh bytes as the peak, page by page, costs the same
// process, taken just before and just after the read and averaged, as the
// cost of a page changes with the load of a shared machine.
#include "bench/ResidentBytes.h"
#include "bench/ThreadCpuTime.h"
#include "bench/model/BenchmarkScore.h"
#include "bench/model/FirstTouch.h"
#include "tests/support/EngravingFakes.h"
#include "tests/support/RecordingCanvas.h"

#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraWFile.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Starts counting the most the process holds resident afresh from now.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The most the process has held resident since the last reset.
int64_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            int64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// What a document needs to exist; the benchmark score holds no shapes, so
// nothing is ever drawn with them.
struct DocumentHost {
    DocumentHost() : kit({resize, pictures, macros}) {}
    std::unique_ptr<vl::ScoreDocument> newDocument() {
        return std::make_unique<vl::ScoreDocument>(vl::ShapeContext{canvas, kit, 1});
    }
    vl::test::RecordingCanvas canvas;
    vl::test::SyntheticPictures pictures;
    vl::test::NearestResize resize;
    vl::test::TableKeySigMacros macros;
    vl::clsLYXNoot kit;
};

void writeBenchmarkFile(const std::string& path) {
    DocumentHost host;
    auto document = host.newDocument();
    for (int32_t staff = 3; staff <= benchscore::kStaves; ++staff)
        document->Instruments.Add("Piano", "Pno.", 0, 0, 1, 0);
    benchscore::fillScore(document->Score, benchscore::kBars);
    ravelle::clsVelmoraWFile file;
    file.OpenFile(path);
    vl::DocumentFile::WriteTo(*document, file);
    file.CloseFile();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string what = argv[1], path = argv[2];
    if (what == "write") {
        writeBenchmarkFile(path);
        return 0;
    }
    DocumentHost host;
    auto document = host.newDocument();
    const int64_t expectedPeak = 8 * int64_t(std::filesystem::file_size(path));
    const double touchBeforeMs = firstTouchMs(expectedPeak);
    resetPeakResident();
    const int64_t before = residentBytes();
    const double start = threadCpuSeconds();
    ravelle::clsVelmoraRFile file;
    file.OpenFile(path);
    vl::DocumentFile::ReadFrom(*document, file);
    file.CloseFile();
    const double spentMs = (threadCpuSeconds() - start) * 1e3;
    const int64_t added = residentBytes() - before;
    const int64_t peakAdded = peakResidentBytes() - before;
    // The touch before the read went over a size guessed from the file:
    // both go by the peak the read reached.
    const double touchMs = (touchBeforeMs * double(peakAdded) / double(expectedPeak) + firstTouchMs(peakAdded)) / 2;
    std::printf("%.3f %lld %lld %lld %.3f\n", spentMs, static_cast<long long>(added), static_cast<long long>(peakAdded),
                static_cast<long long>(std::filesystem::file_size(path)), touchMs);
    return document->SyncMaatCount() == benchscore::kBars ? 0 : 1;
}
