#pragma once
#include "ravelle/ChunkEncoding.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace ravelle {

// Reads a chunk stream from a file. A read that would go past the end of the
// file raises the input-past-end error and leaves the position where it was.
class clsVelmoraRFile : public ChunkDecodingReader {
public:
    clsVelmoraRFile() = default;
    ~clsVelmoraRFile() override;
    clsVelmoraRFile(const clsVelmoraRFile&) = delete;
    clsVelmoraRFile& operator=(const clsVelmoraRFile&) = delete;

    void OpenFile(const std::string& fname);
    void CloseFile();
    void ResetToStart() override;

    bool isOpen() const { return file_ != nullptr; }

protected:
    void takeBytes(uint8_t* bytes, size_t count) override;
    std::string takeZeroTerminated() override;
    int64_t readPosition() override;
    void seekRead(int64_t position) override;

private:
    void requireOpen() const;
    [[noreturn]] void failAt(int64_t position);

    std::FILE* file_ = nullptr;
    std::string name_;
    int64_t firstByte_ = 0;
};

} // namespace ravelle
