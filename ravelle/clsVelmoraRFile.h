#pragma once
#include "ravelle/ChunkEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelle {

// Reads a chunk stream from a file. The whole file is read when it is opened
// (a document is read from start to end in one go), and its values are then
// decoded from memory, without a system call or a seek per value. A read that
// would go past the end of the file raises the input-past-end error and
// leaves the position where it was.
class clsVelmoraRFile : public ChunkDecodingReader {
public:
    clsVelmoraRFile() = default;
    clsVelmoraRFile(const clsVelmoraRFile&) = delete;
    clsVelmoraRFile& operator=(const clsVelmoraRFile&) = delete;

    // Raises the file error when the file cannot be opened or read whole.
    void OpenFile(const std::string& fname);
    void CloseFile();
    void ResetToStart() final;

    bool isOpen() const { return open_; }

protected:
    [[noreturn]] void readPastEnd() override;

private:
    void requireOpen() const;

    std::vector<uint8_t> contents_;
    std::string name_;
    bool open_ = false;
};

} // namespace ravelle
