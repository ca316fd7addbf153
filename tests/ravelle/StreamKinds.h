#pragma once
#include "TempFolder.h"

#include "tests/support/ErrorNumberOf.h"

#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "ravelle/clsVelmoraWFile.h"

#include <memory>
#include <string>
#include <vector>

// The same test body runs on the file pair and on the memory stream: write
// through a ChunkWriter, then take the bytes and a ChunkReader over them.
class StreamUnderTest {
public:
    virtual ~StreamUnderTest() = default;
    virtual ravelle::ChunkWriter& writer() = 0;
    // Ends writing; gives the bytes written.
    virtual std::vector<uint8_t> finish() = 0;
    // A reader at the first byte of what was written.
    virtual ravelle::ChunkReader& reader() = 0;
};

class MemoryStreamUnderTest : public StreamUnderTest {
public:
    ravelle::ChunkWriter& writer() override { return ram_; }
    std::vector<uint8_t> finish() override { return {ram_.buffer().begin(), ram_.buffer().begin() + ram_.position()}; }
    ravelle::ChunkReader& reader() override {
        ram_.ResetToStart();
        return ram_;
    }

private:
    ravelle::clsVelmoraRWRam ram_;
};

class FileStreamUnderTest : public StreamUnderTest {
public:
    FileStreamUnderTest() { out_.OpenFile(folder_.path("doc.vel")); }
    ravelle::ChunkWriter& writer() override { return out_; }
    std::vector<uint8_t> finish() override {
        out_.CloseFile();
        return readBytes(folder_.path("doc.vel"));
    }
    ravelle::ChunkReader& reader() override {
        in_.OpenFile(folder_.path("doc.vel"));
        return in_;
    }

private:
    TempFolder folder_;
    ravelle::clsVelmoraWFile out_;
    ravelle::clsVelmoraRFile in_;
};

inline std::unique_ptr<StreamUnderTest> makeStream(const std::string& kind) {
    if (kind == "memory") return std::make_unique<MemoryStreamUnderTest>();
    return std::make_unique<FileStreamUnderTest>();
}

// Expects the call to raise the run-time error with the given number.
#define EXPECT_RUNTIME_ERROR(call, errorNumber) EXPECT_EQ(errorNumberOf([&] { call; }), errorNumber) << #call
