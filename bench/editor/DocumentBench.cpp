// The compositor first: its headers use a name that Qt headers take as a keyword.
#include "tools/page-render/DocumentPictures.h"
#include "tools/page-render/FixtureDocuments.h"
#include "tools/page-render/PageKit.h"

#include "bench/ThreadCpuTime.h"
#include "bench/model/BenchmarkScore.h"
#include "tests/support/LargeScore.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/frmTestVM.h"
#include "velmora/shell/frmMain.h"

#include "platform/ui/QtApplication.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "sorvex/PrintDialogs.h"
#include "sorvex/Printing.h"
#include "velmora/editor/DocumentFile.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

#include <unistd.h>

// A score of 1,000 bars on 4 staves, every voice of every staff holding 8
// eighth notes a bar, one in four with an accidental: the document of a
// large piece. Opening it reads and checks the whole file and draws page 1;
// every change stores the whole document as an undo snapshot; an undo reads
// a snapshot back and draws it.
namespace {

struct Program {
    Program() {
        platform::ui::ensureApplication();
        // The benchmarks measure; nothing in them may read or write the
        // user's own settings.
        ::setenv("XDG_CONFIG_HOME", "/tmp/velmora-bench-editor", 1);
        frame = std::make_unique<vl::frmMain>();
    }
    std::unique_ptr<vl::frmMain> frame;
};

Program& program() {
    static Program p;
    return p;
}

// The large score as a file holds it, laid out once.
const std::vector<uint8_t>& largeScoreFile() {
    static const std::vector<uint8_t> file = [] {
        vl::frmTestVM window(*program().frame);
        vl::test::fillLargeScore(window.Document());
        window.Timer1_Timer();
        ravelle::clsVelmoraRWRam ram;
        window.WriteTo(ram);
        return std::vector<uint8_t>(ram.buffer().begin(), ram.buffer().begin() + ram.position());
    }();
    return file;
}

// A memory stream holding the file, read from its start.
class FileStream : public ravelle::clsVelmoraRWRam {
public:
    explicit FileStream(const std::vector<uint8_t>& bytes) {
        putBytes(bytes.data(), bytes.size());
        ResetToStart();
    }
};

// Open: a new window reads the file and draws page 1, without its first
// snapshot (measured below).
void BM_OpenAndFirstRedraw(benchmark::State& state) {
    const std::vector<uint8_t>& file = largeScoreFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<vl::frmTestVM>(*program().frame);
        FileStream stream(file);
        state.ResumeTiming();
        window->ReadFrom(stream);
        window->Session().RedrawWithoutSnapshot();
        window->Document().ClearChanged();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_OpenAndFirstRedraw)->Unit(benchmark::kMillisecond)->Iterations(5);

struct OpenWindow {
    OpenWindow() : window(std::make_unique<vl::frmTestVM>(*program().frame)) {
        FileStream stream(largeScoreFile());
        window->ReadFrom(stream);
        window->Timer1_Timer();
    }
    std::unique_ptr<vl::frmTestVM> window;
};

// One undo snapshot: the whole document written into memory, as the
// redraw after a change stores it.
void BM_UndoSnapshot(benchmark::State& state) {
    OpenWindow open;
    for (auto _ : state) benchmark::DoNotOptimize(open.window->Session().Snapshot());
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

// Undo: the snapshot read back and page 1 drawn again.
void BM_UndoReadBackAndRedraw(benchmark::State& state) {
    OpenWindow open;
    ravelle::clsVelmoraRWRam snapshot;
    open.window->WriteTo(snapshot);
    for (auto _ : state) {
        snapshot.ResetToStart();
        open.window->ReadFrom(snapshot);
        open.window->Session().RedrawWithoutSnapshot();
        open.window->Document().ClearChanged();
    }
}
BENCHMARK(BM_UndoReadBackAndRedraw)->Unit(benchmark::kMillisecond);

// A zoom change in a shown window of the editor's 1,000-bar benchmark
// score, page view on page 1: the glyph set rendered at the new factor, the
// layout and page drawn, the undo snapshot, and the window painted. Each
// pass changes between 10% and 25%.
void showBenchmarkScore(vl::frmTestVM& window) {
    vl::InstrumentsAnswer staves;
    for (int32_t staff = 1; staff <= benchscore::kStaves; ++staff)
        staves.rows.push_back({staff <= 2 ? staff : -1, "Staff", "St.", 0, 0, staff, 0});
    vl::ApplyInstrumentsAnswer(window.Document(), staves);
    vl::ChangeMeasures(window.Document(), benchscore::kBars);
    benchscore::fillScore(window.Score(), benchscore::kBars);
    window.widget()->show();
    window.Timer1_Timer();
}

void BM_ZoomChangeRenderAndRedraw(benchmark::State& state) {
    vl::frmTestVM window(*program().frame);
    showBenchmarkScore(window);
    int index = 2; // Zoom 10%, shown now
    for (auto _ : state) {
        index = index == 2 ? 3 : 2;
        window.mnuZoom_Click(index);
        window.widget()->repaint();
    }
    state.counters["pages"] = window.Pages().GetMaxPageNr();
}
BENCHMARK(BM_ZoomChangeRenderAndRedraw)->Unit(benchmark::kMillisecond);

int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The edit-th one-note edit of the edit benchmarks: a note added to a chord
// of the first bars, going through their measures and chords in turn.
void addEditNote(vl::frmTestVM& window, int32_t edit) {
    const int32_t bar = 1 + edit % 4;
    const int32_t measure = 1 + (edit / 4) % 16;
    const int32_t chord = 1 + (edit / 64) % benchscore::kChordsPerMeasure;
    window.Score().GetSyncMaatItem(bar)->GetMaatItem(measure)->GetAccoordItem(chord)->AddNoteEx(-2 - edit % 7, 0);
}

// Edits one after another in a shown window of the benchmark score, page
// view on page 1: each adds one note to a chord of the first bars, then the
// timer's tick lays the bar out again, redraws the page and appends the undo
// snapshot to the window's history, which keeps every one. Its goals: at
// most 20 ms of processor time an edit, and at most 100 MB more resident
// memory for 1,000 edits.
void BM_OneNoteEditsIntoTheHistory(benchmark::State& state) {
    constexpr double kGoalMs = 20, kGoalMBPer1000 = 100;
    vl::frmTestVM window(*program().frame);
    showBenchmarkScore(window);
    const int32_t snapshotsBefore = window.History().count();
    const int64_t residentBefore = residentBytes();
    double cpuSeconds = 0, ownBytes = 0;
    int32_t edit = 0;
    for (auto _ : state) {
        ++edit;
        const double start = threadCpuSeconds();
        addEditNote(window, edit);
        window.Timer1_Timer();
        cpuSeconds += threadCpuSeconds() - start;
        ownBytes += double(window.History().GetState()->ownBytes());
    }
    const double edits = double(state.iterations());
    if (window.History().count() != snapshotsBefore + int32_t(edits)) state.SkipWithError("an edit stored no snapshot");
    const double addedMB = double(residentBytes() - residentBefore) / 1e6;
    state.counters["ms_per_edit"] = cpuSeconds * 1e3 / edits;
    state.counters["of_goal_20ms"] = cpuSeconds * 1e3 / edits / kGoalMs;
    state.counters["MB_per_1000_edits"] = addedMB / edits * 1000;
    // Of which the bytes of the snapshots' own pieces.
    state.counters["snapshot_MB_per_1000_edits"] = ownBytes / 1e6 / edits * 1000;
    state.counters["of_goal_100MB"] = addedMB / edits * 1000 / kGoalMBPer1000;
}
BENCHMARK(BM_OneNoteEditsIntoTheHistory)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The same edits made as the user makes them: each through the session's
// Edit, which checks the changed document against what the reader accepts
// and puts back what it refuses, then the timer's tick with its relayout,
// redraw and snapshot. Its goals: at most 12 ms of processor time an edit,
// the document written and read back once an edit (the check's bytes are
// the snapshot), and at most 0.1 MB of undo snapshot of its own an edit.
void BM_OneNoteEditsThroughTheSession(benchmark::State& state) {
    constexpr double kGoalMs = 12, kGoalUndoMB = 0.1;
    vl::frmTestVM window(*program().frame);
    showBenchmarkScore(window);
    const int32_t snapshotsBefore = window.History().count();
    const vl::DocumentSession::Work workBefore = window.Session().WorkDone();
    double cpuSeconds = 0, ownBytes = 0;
    int32_t edit = 0;
    for (auto _ : state) {
        ++edit;
        const double start = threadCpuSeconds();
        const bool stands = window.Session().Edit([&] { addEditNote(window, edit); });
        window.Timer1_Timer();
        cpuSeconds += threadCpuSeconds() - start;
        if (!stands) state.SkipWithError("an edit was refused");
        ownBytes += double(window.History().GetState()->ownBytes());
    }
    const double edits = double(state.iterations());
    if (window.History().count() != snapshotsBefore + int32_t(edits)) state.SkipWithError("an edit stored no snapshot");
    state.counters["ms_per_edit"] = cpuSeconds * 1e3 / edits;
    state.counters["of_goal_12ms"] = cpuSeconds * 1e3 / edits / kGoalMs;
    const vl::DocumentSession::Work& work = window.Session().WorkDone();
    state.counters["writes_per_edit"] = double(work.writes - workBefore.writes) / edits;
    state.counters["read_backs_per_edit"] = double(work.readBacks - workBefore.readBacks) / edits;
    state.counters["undo_MB_per_edit"] = ownBytes / 1e6 / edits;
    state.counters["of_goal_0.1MB"] = ownBytes / 1e6 / edits / kGoalUndoMB;
}
BENCHMARK(BM_OneNoteEditsThroughTheSession)->Iterations(200)->Unit(benchmark::kMillisecond);

// Answers the print dialog with the chosen pages of the score on a Letter
// page into a PDF file, and keeps the printable area.
class LetterPdf final : public sorvex::PrintDialogs {
public:
    LetterPdf(QString path, int fromPage, int toPage) : path_(std::move(path)), from_(fromPage), to_(toPage) {
        sorvex::setPrintDialogs(this);
    }
    ~LetterPdf() override { sorvex::setPrintDialogs(nullptr); }
    sorvex::PrintDialogAnswer print(QPrinter& printer, sorvex::PrintPages& pages, QWidget*) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printable = printer.pageLayout().paintRectPixels(sorvex::Printing::kDotsPerInch).size();
        pages.fromPage = std::uint16_t(from_);
        pages.toPage = std::uint16_t(to_);
        return {true, 0, sorvex::PrintRange::PageRange};
    }
    void pageSetup(QPrinter&) override {}

    QSize printable;

private:
    QString path_;
    int from_, to_;
};

// Printing one page of the benchmark score from a shown window at zoom 10%
// in page view: the glyph set rendered at the printer's 600 dpi, the page
// laid out and drawn, rendered into the PDF file, then the glyph set at the
// screen zoom and the screen drawn again. For scale, the same run copies
// the page's pixels (24 bits) once with memcpy.
void BM_PrintOnePageToPdf(benchmark::State& state) {
    constexpr double kGoalMs = 120;
    QTemporaryDir folder;
    LetterPdf dialogs(folder.filePath("page.pdf"), 1, 1);
    vl::frmTestVM window(*program().frame);
    showBenchmarkScore(window);
    std::vector<std::uint8_t> from, to;
    double printSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        window.mnuPrint_Click();
        const double printed = processCpuSeconds();
        const std::size_t pageBytes =
            std::size_t(dialogs.printable.width()) * std::size_t(dialogs.printable.height()) * 3;
        if (from.size() != pageBytes) {
            state.PauseTiming();
            from.assign(pageBytes, 0xFF);
            to.assign(pageBytes, 0);
            state.ResumeTiming();
        }
        const double copyStart = processCpuSeconds();
        std::memcpy(to.data(), from.data(), pageBytes);
        benchmark::DoNotOptimize(to.data());
        const double copied = processCpuSeconds();
        printSeconds += printed - start;
        copySeconds += copied - copyStart;
    }
    const double pages = double(state.iterations());
    state.counters["cpu_ms"] = printSeconds * 1e3 / pages;
    state.counters["memcpy_ms"] = copySeconds * 1e3 / pages;
    state.counters["of_goal_120ms"] = printSeconds * 1e3 / pages / kGoalMs;
    state.counters["pages"] = window.Pages().GetMaxPageNr();
}
BENCHMARK(BM_PrintOnePageToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rich score of the page pictures (24 bars, two pages) printed whole
// on Letter paper: the size of the PDF file.
void BM_RichScorePdfSize(benchmark::State& state) {
    constexpr double kGoalBytes = 600 * 1024;
    QTemporaryDir folder;
    const QString path = folder.filePath("rich.pdf");
    LetterPdf dialogs(path, 1, 2);
    vl::frmTestVM window(*program().frame);
    {
        pagerender::PageKit kit(pagerender::programPictures());
        pagerender::DocumentPictures pictures(kit);
        const auto rich = pagerender::richDocument(pictures.shapeContext());
        ravelle::clsVelmoraRWRam file;
        vl::DocumentFile::WriteTo(*rich, file);
        file.ResetToStart();
        window.ReadFrom(file);
    }
    window.widget()->show();
    window.Timer1_Timer();
    for (auto _ : state) window.mnuPrint_Click();
    const double bytes = double(QFileInfo(path).size());
    state.counters["pdf_KB"] = bytes / 1024;
    state.counters["of_goal_600KB"] = bytes / kGoalBytes;
    state.counters["pages"] = window.Pages().GetMaxPageNr();
}
BENCHMARK(BM_RichScorePdfSize)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
