// Builds the benchmark score in a process of its own and prints what it
// cost: "<build milliseconds> <resident bytes it added> <chords> <first-touch
// milliseconds>", the last being what touching as many fresh bytes, page by
// page, costs the same process just after. The score benchmarks start it once
// per measurement, so every build meets fresh memory as the editor does when
// it opens its first document.
#include "BenchmarkScore.h"
#include "FirstTouch.h"

#include "bench/ResidentBytes.h"
#include "bench/ThreadCpuTime.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    const int32_t bars = argc > 1 ? std::atoi(argv[1]) : benchscore::kBars;
    const int64_t before = residentBytes();
    const double start = threadCpuSeconds();
    auto score = benchscore::buildScore(bars);
    const double spentMs = (threadCpuSeconds() - start) * 1e3;
    const int64_t after = residentBytes();
    std::printf("%.3f %lld %lld %.3f\n", spentMs, static_cast<long long>(after - before),
                static_cast<long long>(benchscore::chordCount(bars)), firstTouchMs(after - before));
    return score->GetSyncMaatCount() == bars ? 0 : 1;
}
