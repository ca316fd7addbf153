// Playing the benchmark score (4 staves of 4 voices, eighth notes) on the
// built-in synthesizer through the frame's MIDI control: the processor time
// the whole process spends per second of music, the synthesizer's audio
// thread and the control's worker included. The audio goes to a file
// driver writing into /dev/null, which renders in real time as a sound card
// would take it.
#include "bench/ThreadCpuTime.h"
#include "bench/editor/BenchDocument.h"
#include "bench/model/BenchmarkScore.h"

#include "platform/com/ComPtr.h"
#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/SystemMidiDevices.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/MIDI2Control.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/ScorePlayback.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using namespace vl;
using namespace platform::midi;

// Processor seconds of this process's threads named `name`, since each
// began, from /proc: the synthesizer's audio thread is named "timer" by the
// file driver.
double threadsCpuSeconds(const std::string& name) {
    double ticks = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name) continue;
        std::string stat;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        // The fields after the name in parentheses; utime and stime are
        // fields 14 and 15 of the line, 12 and 13 after the name.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i >= 14) ticks += std::stod(field);
        }
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

using benchdoc::BenchDocument;

FluidSynthesizer::Setup intoNowhere() {
    FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
    setup.audioDrivers = {"file"};
    setup.audioFile = "/dev/null";
    setup.audioFileType = "raw";
    return setup;
}

void BM_SynthPlaysBenchmarkScore_ProcessorShare(benchmark::State& state) {
    FluidSynthesizer synth(intoNowhere());
    if (!synth.open()) {
        state.SkipWithError("no sound font");
        return;
    }
    SystemMidiDevices devices([] { return std::vector<SystemMidiDevices::Destination>{}; },
                              [](const SystemMidiDevices::Destination&) { return nullptr; }, synth);
    setMidiDevices(&devices);
    const auto midi = com::makeObject<sonavox::MIDI2Control>().as<sonavox::IMIDI2>();
    setMidiDevices(nullptr);

    BenchDocument bench(benchscore::kBars);
    clsPlaybackHelp help;
    FillPlaybackQueue(bench.document, *midi, help);

    const auto playing = std::chrono::seconds(state.range(0));
    double share = 0, audioShare = 0;
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        const double audioBefore = threadsCpuSeconds("timer"); // the stream runs from the first open
        const auto wallBefore = std::chrono::steady_clock::now();
        midi->Start(0, 120);
        std::this_thread::sleep_for(playing);
        const double cpu = processCpuSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        audioShare = (threadsCpuSeconds("timer") - audioBefore) / wall;
        midi->End();
        share = cpu / wall;
    }
    // Goal: under 5% of one core.
    state.counters["cpu_percent_of_one_core"] = share * 100;
    // Of that, the synthesizer rendering into its stream; the rest is
    // mostly the control's worker.
    state.counters["audio_thread_percent"] = audioShare * 100;
}
BENCHMARK(BM_SynthPlaysBenchmarkScore_ProcessorShare)->Arg(5)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
