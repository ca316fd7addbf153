// Opening the benchmark score's file (1,000 bars of 4 staves, 4 voices, 8
// chords a voice-measure) in a fresh process: the file read from disk into a
// new document, as the editor does when it is started on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

constexpr double kGoalMs = 200;
constexpr double kGoalOfFirstTouch = 1.5;

std::filesystem::path helper() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_editor_open_process";
}

// The file, written once by the helper and removed when the benchmarks end.
struct BenchmarkFile {
    BenchmarkFile() {
        const std::string command = helper().string() + " write " + path;
        if (std::system(command.c_str()) != 0) throw std::runtime_error(command + " failed");
    }
    ~BenchmarkFile() { std::filesystem::remove(path); }
    std::string path =
        (std::filesystem::temp_directory_path() / ("velmora-bench-open-" + std::to_string(getpid()) + ".vl2")).string();
};

const std::string& benchmarkFile() {
    static const BenchmarkFile file;
    return file.path;
}

struct OpenReport {
    double readMs = 0;
    double residentBytes = 0;
    double peakBytes = 0;
    double fileBytes = 0;
    double firstTouchMs = 0;
};

OpenReport openInFreshProcess() {
    const std::string command = helper().string() + " read " + benchmarkFile();
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + command);
    OpenReport report;
    long long resident = 0, peak = 0, file = 0;
    const int read =
        std::fscanf(pipe, "%lf %lld %lld %lld %lf", &report.readMs, &resident, &peak, &file, &report.firstTouchMs);
    if (pclose(pipe) != 0 || read != 5) throw std::runtime_error(command + " failed");
    report.residentBytes = double(resident);
    report.peakBytes = double(peak);
    report.fileBytes = double(file);
    return report;
}

// Processor time of the read, beside its goals: 200 ms, or where touching
// fresh memory is dear, 1.5 times what touching as much memory as the read
// held at its peak (the file's bytes and the document as read before it is
// put in place included) costs the same process.
void BM_OpenFileInFreshProcess(benchmark::State& state) {
    OpenReport report;
    double totalMs = 0, totalTouchMs = 0;
    for (auto _ : state) {
        report = openInFreshProcess();
        state.SetIterationTime(report.readMs / 1000);
        totalMs += report.readMs;
        totalTouchMs += report.firstTouchMs;
    }
    const double ms = totalMs / double(state.iterations());
    const double touchMs = totalTouchMs / double(state.iterations());
    state.counters["read_ms"] = ms;
    state.counters["of_goal_200ms"] = ms / kGoalMs;
    state.counters["first_touch_ms"] = touchMs;
    state.counters["of_first_touch"] = ms / touchMs;
    state.counters["of_goal_1.5x_touch"] = ms / touchMs / kGoalOfFirstTouch;
    state.counters["resident_MB"] = report.residentBytes / 1e6;
    state.counters["peak_MB"] = report.peakBytes / 1e6;
    state.counters["file_MB"] = report.fileBytes / 1e6;
}
BENCHMARK(BM_OpenFileInFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
