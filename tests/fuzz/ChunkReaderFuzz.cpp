// The chunk stream readers on bytes from outside: a file reader and a
// memory stream holding the same bytes are driven by the same reads. Input:
// a count byte, that many read operations, then the stream's bytes.
//
// Every refusal must be the run-time error each reader documents, with the
// position left where it was; what the file reader reads, the memory stream
// (whose bytes go on as zeros) reads alike; a text read holds exactly the
// bytes it was read from.
#include "FuzzInput.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraRWRam.h"

#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <variant>

namespace {

using Value = std::variant<std::monostate, std::int16_t, std::int32_t, bool, std::uint32_t, std::string>;

struct Outcome {
    int error = 0; // the run-time error number, 0 when the read succeeded
    Value value;
};

class RamUnderTest : public ravelle::clsVelmoraRWRam {
public:
    explicit RamUnderTest(const std::string& bytes) {
        putBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ResetToStart();
    }
    std::int64_t where() { return readPosition(); }
    void moveTo(std::int64_t position) { seekRead(position); }
};

class FileUnderTest : public ravelle::clsVelmoraRFile {
public:
    std::int64_t where() { return readPosition(); }
};

// The operations, by number; a float is compared by its bits.
template <class Reader>
Outcome perform(Reader& reader, int op) {
    Outcome outcome;
    try {
        switch (op) {
        case 0: reader.ResetToStart(); break;
        case 1: reader.GoIntoChunk(); break;
        case 2: outcome.value = reader.PeekChunkType(); break;
        case 3: outcome.value = reader.readString(); break;
        case 4: outcome.value = reader.readInt(); break;
        case 5: outcome.value = reader.readLong(); break;
        case 6: outcome.value = reader.readBool(); break;
        default: {
            float single = reader.readSingle();
            std::uint32_t bits;
            std::memcpy(&bits, &single, sizeof bits);
            outcome.value = bits;
        }
        }
    } catch (const platform::RuntimeError& error) {
        outcome.error = error.number();
    }
    return outcome;
}

int streamFile() {
    static const int fd = memfd_create("chunk-stream", MFD_CLOEXEC);
    return fd;
}

std::string pathOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::string ops(input.byte(), '\0');
    for (char& op : ops) op = char(input.byte() % 8);
    const std::string bytes = input.rest();

    const int fd = streamFile();
    VELMORA_FUZZ_CHECK(fd >= 0);
    VELMORA_FUZZ_CHECK(ftruncate(fd, 0) == 0);
    VELMORA_FUZZ_CHECK(pwrite(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()));

    FileUnderTest file;
    file.OpenFile(pathOf(fd));
    RamUnderTest ram(bytes);
    for (char op : ops) {
        const std::int64_t before = file.where();
        VELMORA_FUZZ_CHECK(ram.where() == before);
        const Outcome fromFile = perform(file, op);
        const Outcome fromRam = perform(ram, op);
        if (fromFile.error != 0) {
            VELMORA_FUZZ_CHECK(fromFile.error == platform::ErrInputPastEnd);
            VELMORA_FUZZ_CHECK(file.where() == before);
            ram.moveTo(before); // the memory stream may read on into its zeros
            continue;
        }
        VELMORA_FUZZ_CHECK(fromRam.error == 0);
        VELMORA_FUZZ_CHECK(fromRam.value == fromFile.value);
        if (const auto* text = std::get_if<std::string>(&fromFile.value)) {
            const std::string stored = bytes.substr(std::size_t(before), std::size_t(file.where() - before) - 1);
            VELMORA_FUZZ_CHECK(platform::toCodePage(*text) == stored);
        }
    }
    file.CloseFile();
    return 0;
}
