#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "ravelle/clsVelmoraWFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace ravelle;

namespace {

// A document-shaped stream: bars holding chords holding notes, one chunk per
// note of eight values (longs, a Boolean and a text), as the editor writes.
constexpr int kValuesPerNote = 8;
constexpr int kNotesPerChord = 4;
constexpr int kChordsPerBar = 8;

void writeDocument(ChunkWriter& out, int64_t values) {
    const int64_t notes = values / kValuesPerNote;
    const int64_t chords = notes / kNotesPerChord;
    const int64_t bars = chords / kChordsPerBar;
    out.BeginChunk(1);
    for (int64_t bar = 0; bar < bars; ++bar) {
        out.BeginChunk(2);
        for (int chord = 0; chord < kChordsPerBar; ++chord) {
            out.BeginChunk(3);
            for (int note = 0; note < kNotesPerChord; ++note) {
                out.BeginChunk(4);
                for (int32_t v = 0; v < 6; ++v) out.writeLong(v + note);
                out.writeBool(note % 2 == 0);
                out.writeString("Piano");
                out.EndChunk();
            }
            out.EndChunk();
        }
        out.EndChunk();
    }
    out.EndChunk();
}

int64_t readDocument(ChunkReader& in, int64_t values) {
    const int64_t bars = values / kValuesPerNote / kNotesPerChord / kChordsPerBar;
    int64_t sum = 0;
    in.ResetToStart();
    in.GoIntoChunk();
    for (int64_t bar = 0; bar < bars; ++bar) {
        in.GoIntoChunk();
        for (int chord = 0; chord < kChordsPerBar; ++chord) {
            in.GoIntoChunk();
            for (int note = 0; note < kNotesPerChord; ++note) {
                sum += in.PeekChunkType();
                in.GoIntoChunk();
                for (int v = 0; v < 6; ++v) sum += in.readLong();
                sum += in.readBool();
                sum += static_cast<int64_t>(in.readString().size());
            }
        }
    }
    return sum;
}

std::string benchFile() {
    return (std::filesystem::temp_directory_path() / ("ravelle-bench-" + std::to_string(getpid()) + ".vel")).string();
}

void BM_MemoryWrite(benchmark::State& state) {
    for (auto _ : state) {
        clsVelmoraRWRam ram;
        writeDocument(ram, state.range(0));
        benchmark::DoNotOptimize(ram.position());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemoryWrite)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN);

void BM_MemoryWriteAndRead(benchmark::State& state) {
    for (auto _ : state) {
        clsVelmoraRWRam ram;
        writeDocument(ram, state.range(0));
        benchmark::DoNotOptimize(readDocument(ram, state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemoryWriteAndRead)->Arg(100'000);

void BM_FileWriteAndRead(benchmark::State& state) {
    const std::string path = benchFile();
    for (auto _ : state) {
        clsVelmoraWFile out;
        out.OpenFile(path);
        writeDocument(out, state.range(0));
        out.CloseFile();
        clsVelmoraRFile in;
        in.OpenFile(path);
        benchmark::DoNotOptimize(readDocument(in, state.range(0)));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileWriteAndRead)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
