// Writes the same run of values and chunks into a file writer and a memory
// stream, then reads it back from both. Input: operations, each a byte
// followed by its value.
//
// Properties: both writers refuse the same calls with the same error, and a
// refused call writes nothing; the file is saved only when every call was
// taken and every chunk closed, and then holds the memory stream's bytes;
// every value, text and chunk (type and length) reads back exactly as
// written.
#include "FuzzInput.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRFile.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "ravelle/clsVelmoraWFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

enum class Kind { Chunk, Text, Int, Long, Bool, Single };

struct Expected {
    Kind kind;
    std::int32_t number = 0; // chunk type, Int, Long, Bool (0 or 1), Single bits
    std::string text;
    std::int64_t lengthField = -1; // where a chunk's length sits in the stream
    std::int32_t length = 0; // its payload bytes, 0 while it stays open
};

template <class Call>
int errorOf(Call call) {
    try {
        call();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

// The memory stream's position is where the next byte goes.
struct Writers {
    ravelle::clsVelmoraRWRam ram;
    ravelle::clsVelmoraWFile file;
    bool fileBroken = false;

    // Runs one call on both writers; answers the memory stream's error. A
    // refused call fails the whole save of the file, except a misplaced
    // EndChunk, which writes nothing and changes nothing.
    template <class Call>
    int write(Call call, bool refusalFailsSave = true) {
        const std::int32_t before = ram.position();
        const int ramError = errorOf([&] { call(static_cast<ravelle::ChunkWriter&>(ram)); });
        const int fileError = errorOf([&] { call(static_cast<ravelle::ChunkWriter&>(file)); });
        if (ramError != 0) VELMORA_FUZZ_CHECK(ram.position() == before);
        if (fileBroken) return ramError; // the save has failed; only the memory stream goes on
        if (fileError != 0) {
            // Nesting is limited more tightly in a file; anything else is
            // refused alike by both.
            VELMORA_FUZZ_CHECK(fileError == ramError || fileError == platform::ErrSubscriptOutOfRange);
            fileBroken = refusalFailsSave;
        } else {
            VELMORA_FUZZ_CHECK(ramError == 0);
        }
        return ramError;
    }
};

std::string temporaryPath() {
    return (fuzzScratchFolder() / ("velmora-fuzz-" + std::to_string(getpid()) + ".vel")).string();
}

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int32_t lengthAt(const std::vector<std::uint8_t>& bytes, std::int64_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(bytes[std::size_t(at) + i]) << (8 * i);
    return std::int32_t(value);
}

// Reads every expected value back in order.
void readBack(ravelle::ChunkReader& in, const std::vector<Expected>& expected, const std::vector<std::uint8_t>& bytes) {
    in.ResetToStart();
    for (const Expected& e : expected) {
        switch (e.kind) {
        case Kind::Chunk:
            VELMORA_FUZZ_CHECK(in.PeekChunkType() == e.number);
            VELMORA_FUZZ_CHECK(lengthAt(bytes, e.lengthField) == e.length);
            in.GoIntoChunk();
            break;
        case Kind::Text: VELMORA_FUZZ_CHECK(in.readString() == e.text); break;
        case Kind::Int: VELMORA_FUZZ_CHECK(in.readInt() == e.number); break;
        case Kind::Long: VELMORA_FUZZ_CHECK(in.readLong() == e.number); break;
        case Kind::Bool: VELMORA_FUZZ_CHECK(in.readBool() == (e.number != 0)); break;
        case Kind::Single: {
            float value = in.readSingle();
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            VELMORA_FUZZ_CHECK(std::int32_t(bits) == e.number);
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string path = temporaryPath();
    Writers out;
    out.file.OpenFile(path);
    std::vector<Expected> expected;
    std::vector<std::size_t> openChunks; // indexes into expected

    while (!input.done()) {
        const int op = input.byte() % 8;
        switch (op) {
        case 0: {
            const auto type = input.value<std::int16_t>();
            const std::int64_t lengthField = out.ram.position() + 2;
            if (out.write([&](ravelle::ChunkWriter& w) { w.BeginChunk(type); }) != 0) return 0;
            openChunks.push_back(expected.size());
            expected.push_back({Kind::Chunk, type, {}, lengthField, 0});
            break;
        }
        case 1: {
            const int error = out.write([](ravelle::ChunkWriter& w) { w.EndChunk(); }, false);
            VELMORA_FUZZ_CHECK((error != 0) == openChunks.empty());
            if (error != 0) break;
            Expected& chunk = expected[openChunks.back()];
            chunk.length = std::int32_t(out.ram.position() - chunk.lengthField - 4);
            openChunks.pop_back();
            break;
        }
        case 2: // any bytes as a text: malformed ones must be refused
        case 3: { // characters of the code page, the zero character among them
            std::string text = input.text(64);
            if (op == 3) text = platform::fromCodePage(text);
            if (out.write([&](ravelle::ChunkWriter& w) { w.writeString(text); }) == 0)
                expected.push_back({Kind::Text, 0, text});
            break;
        }
        case 4: {
            const auto value = input.value<std::int16_t>();
            out.write([&](ravelle::ChunkWriter& w) { w.writeInt(value); });
            expected.push_back({Kind::Int, value, {}});
            break;
        }
        case 5: {
            const auto value = input.value<std::int32_t>();
            out.write([&](ravelle::ChunkWriter& w) { w.writeLong(value); });
            expected.push_back({Kind::Long, value, {}});
            break;
        }
        case 6: {
            const bool value = input.byte() % 2 == 1;
            out.write([&](ravelle::ChunkWriter& w) { w.writeBool(value); });
            expected.push_back({Kind::Bool, value, {}});
            break;
        }
        default: {
            const auto bits = input.value<std::uint32_t>();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            out.write([&](ravelle::ChunkWriter& w) { w.writeSingle(value); });
            expected.push_back({Kind::Single, std::int32_t(bits), {}});
        }
        }
    }

    const std::vector<std::uint8_t> bytes(out.ram.buffer().begin(), out.ram.buffer().begin() + out.ram.position());
    readBack(out.ram, expected, bytes);
    VELMORA_FUZZ_CHECK(out.ram.position() == std::int32_t(bytes.size()));

    const int closeError = errorOf([&] { out.file.CloseFile(); });
    // A document with chunks still open is not whole and is not saved.
    VELMORA_FUZZ_CHECK((closeError != 0) == (out.fileBroken || !openChunks.empty()));
    if (closeError == 0) {
        VELMORA_FUZZ_CHECK(fileBytes(path) == bytes);
        ravelle::clsVelmoraRFile in;
        in.OpenFile(path);
        readBack(in, expected, bytes);
        VELMORA_FUZZ_CHECK(errorOf([&] { in.readBool(); }) == platform::ErrInputPastEnd);
    }
    std::filesystem::remove(path);
    return 0;
}
