#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "ravelle/clsVelmoraWFile.h"

#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace ravelle;

namespace {

// A document-shaped stream: bars holding chords holding notes, one chunk per
// note of eight values (longs, a Boolean and a text), as the editor writes.
constexpr int kValuesPerNote = 8;
constexpr int kNotesPerChord = 4;
constexpr int kChordsPerBar = 8;
// A text from the document, as the writer is handed it.
const std::string kInstrumentName = "Piano";

template <class Writer>
void writeDocument(Writer& out, int64_t values) {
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
                out.writeString(kInstrumentName);
                out.EndChunk();
            }
            out.EndChunk();
        }
        out.EndChunk();
    }
    out.EndChunk();
}

template <class Reader>
int64_t readDocument(Reader& in, int64_t values) {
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

// The same pieces as a stream writes, appended with memcpy to a buffer that
// already has room: the least any writer of these bytes can cost.
class PlainAppend {
public:
    explicit PlainAppend(size_t room) : bytes_(room) {}
    void reset() { position_ = 0; }

    void BeginChunk(int16_t type) {
        put(&type, sizeof type);
        open_.push_back(position_);
        int32_t zero = 0;
        put(&zero, sizeof zero);
    }
    void EndChunk() {
        int32_t length = int32_t(position_ - open_.back() - 4);
        std::memcpy(bytes_.data() + open_.back(), &length, sizeof length);
        open_.pop_back();
    }
    void writeLong(int32_t value) { put(&value, sizeof value); }
    void writeBool(bool value) {
        uint8_t byte = value ? 0xFF : 0;
        put(&byte, 1);
    }
    void writeString(const std::string& text) { put(text.c_str(), text.size() + 1); }
    size_t position() const { return position_; }

private:
    void put(const void* piece, size_t count) {
        std::memcpy(bytes_.data() + position_, piece, count);
        position_ += count;
    }

    std::vector<uint8_t> bytes_;
    std::vector<size_t> open_;
    size_t position_ = 0;
};

// The same pieces as a stream reads, each taken from the file by fread.
class FreadPieces {
public:
    explicit FreadPieces(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
    ~FreadPieces() { std::fclose(file_); }

    void ResetToStart() { std::fseek(file_, 0, SEEK_SET); }
    void GoIntoChunk() { take(6); }
    int16_t PeekChunkType() { return 0; } // the header is taken whole by GoIntoChunk
    int32_t readLong() {
        take(4);
        int32_t value;
        std::memcpy(&value, piece_, 4);
        return value;
    }
    bool readBool() {
        take(1);
        return piece_[0] == 0xFF;
    }
    // Every text of the document is the instrument's name.
    std::string readString() {
        take(kInstrumentName.size() + 1);
        return std::string(reinterpret_cast<const char*>(piece_), kInstrumentName.size());
    }

private:
    void take(size_t count) {
        if (std::fread(piece_, 1, count, file_) != count) std::abort();
    }

    std::FILE* file_;
    uint8_t piece_[8];
};

constexpr int64_t kRatioValues = 1'000'000;

double secondsOf(const std::function<void()>& run) {
    const double start = threadCpuSeconds();
    run();
    return threadCpuSeconds() - start;
}

// Runs the stream and its baseline in turn, once each per iteration, so that
// both meet the same machine load; reports the stream's time and the ratio of
// the best run of each.
void compareWithBaseline(benchmark::State& state, const char* ratioName, const std::function<void()>& stream,
                         const std::function<void()>& baseline) {
    double bestStream = 1e9;
    double bestBaseline = 1e9;
    for (auto _ : state) {
        const double streamSeconds = secondsOf(stream);
        bestBaseline = std::min(bestBaseline, secondsOf(baseline));
        bestStream = std::min(bestStream, streamSeconds);
        state.SetIterationTime(streamSeconds);
    }
    state.counters[ratioName] = bestStream / bestBaseline;
}

size_t documentBytes() {
    static const size_t bytes = [] {
        clsVelmoraRWRam ram;
        writeDocument(ram, kRatioValues);
        return size_t(ram.position());
    }();
    return bytes;
}

// Writing a document into a memory stream, against appending its pieces with
// memcpy. Both write into memory written before, as a snapshot in the memory
// of a dropped one does: what is compared is the writing, not the system's
// first touch of fresh pages.
void BM_MemoryStreamWriteRatio(benchmark::State& state) {
    clsVelmoraRWRam::Storage spare;
    PlainAppend plain(documentBytes());
    compareWithBaseline(
        state, "of_plain_append",
        [&] {
            clsVelmoraRWRam ram(documentBytes(), std::move(spare));
            writeDocument(ram, kRatioValues);
            benchmark::DoNotOptimize(ram.position());
            spare = ram.TakeStorage();
        },
        [&] {
            plain.reset();
            writeDocument(plain, kRatioValues);
            benchmark::DoNotOptimize(plain.position());
        });
    state.SetBytesProcessed(state.iterations() * int64_t(documentBytes()));
}
BENCHMARK(BM_MemoryStreamWriteRatio)->UseManualTime()->Unit(benchmark::kMillisecond);

const std::string& documentFile() {
    static const std::string path = [] {
        std::string name = benchFile() + ".ratio";
        clsVelmoraWFile out;
        out.OpenFile(name);
        writeDocument(out, kRatioValues);
        out.CloseFile();
        std::atexit([] { std::filesystem::remove(documentFile()); });
        return name;
    }();
    return path;
}

// Opening and reading a whole document file, against fread of its pieces.
void BM_FileStreamReadRatio(benchmark::State& state) {
    const std::string& path = documentFile();
    compareWithBaseline(
        state, "of_fread",
        [&] {
            clsVelmoraRFile in;
            in.OpenFile(path);
            benchmark::DoNotOptimize(readDocument(in, kRatioValues));
        },
        [&] {
            FreadPieces in(path);
            benchmark::DoNotOptimize(readDocument(in, kRatioValues));
        });
    state.SetBytesProcessed(state.iterations() * int64_t(documentBytes()));
}
BENCHMARK(BM_FileStreamReadRatio)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
