// Building the benchmark score in a fresh process, and the memory it holds.
#include "BenchmarkScore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr double kBuildGoalMs = 150;
constexpr double kMemoryGoalBytes = 40e6;

struct ProcessReport {
    double buildMs = 0;
    double residentBytes = 0;
    double chords = 0;
    double firstTouchMs = 0;
};

// Runs the score process that sits beside this benchmark.
ProcessReport buildInFreshProcess(int32_t bars) {
    // The helper executable is looked up in the directory of the running executable, found through
    // the Linux /proc/self/exe link.
    const auto helper = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench_model_score_process";
    const std::string command = helper.string() + " " + std::to_string(bars);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + command);
    ProcessReport report;
    long long resident = 0, chords = 0;
    // Expects the four fields the helper prints on one line; a nonzero exit status or fewer than
    // four parsed fields throws.
    int read = std::fscanf(pipe, "%lf %lld %lld %lf", &report.buildMs, &resident, &chords, &report.firstTouchMs);
    if (pclose(pipe) != 0 || read != 4) throw std::runtime_error(command + " failed");
    report.residentBytes = double(resident);
    report.chords = double(chords);
    return report;
}

void BM_BuildScoreFreshProcess(benchmark::State& state) {
    ProcessReport report;
    for (auto _ : state) {
        report = buildInFreshProcess(benchscore::kBars);
        // Manual time charges only the build the helper measured, not the cost of starting the
        // process.
        state.SetIterationTime(report.buildMs / 1000);
    }
    state.counters["build_ms"] = report.buildMs;
    state.counters["of_goal_150ms"] = report.buildMs / kBuildGoalMs;
    // What the same amount of fresh memory costs to touch: the floor of a
    // build on this machine.
    state.counters["first_touch_ms"] = report.firstTouchMs;
    // For example, a 120 ms build against a 30 ms first touch gives 4.
    state.counters["of_first_touch"] = report.buildMs / report.firstTouchMs;
}
BENCHMARK(BM_BuildScoreFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ScoreMemory(benchmark::State& state) {
    ProcessReport report;
    // With one iteration, the counters below come from that single fresh process.
    for (auto _ : state) report = buildInFreshProcess(benchscore::kBars);
    state.counters["resident_MB"] = report.residentBytes / 1e6;
    // Resident bytes the build added, spread over the chord count the helper reports.
    state.counters["bytes_per_chord"] = report.residentBytes / report.chords;
    state.counters["of_goal_40MB"] = report.residentBytes / kMemoryGoalBytes;
}
BENCHMARK(BM_ScoreMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
