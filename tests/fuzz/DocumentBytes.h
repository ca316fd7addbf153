#pragma once
// A document as the bytes of its file, for fuzz targets that open, write
// and read back documents: a refusal to open is the invalid-file-format
// error and nothing else.
#include "FuzzInput.h"
#include "FuzzScene.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/ChunkStream.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/ScoreDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzzdocument {

using Bytes = std::vector<std::uint8_t>;

inline Bytes written(const vl::ScoreDocument& document) {
    ravelle::clsVelmoraRWRam ram;
    vl::DocumentFile::WriteTo(document, ram);
    return {ram.buffer().begin(), ram.buffer().begin() + ram.position()};
}

// Why the stream was refused, or nothing when it was read.
inline std::optional<std::string> refusal(vl::ScoreDocument& document, ravelle::ChunkReader& stream) {
    try {
        vl::DocumentFile::ReadFrom(document, stream);
        return std::nullopt;
    } catch (const platform::RuntimeError& error) {
        VELMORA_FUZZ_CHECK(error.number() == vl::doclimits::kErrInvalidFileFormat);
        return error.description();
    }
}

// Whether the bytes were read, as opening a file of them reads them.
inline bool read(vl::ScoreDocument& document, const std::string& bytes) {
    fuzzscene::StreamUnderTest stream(bytes);
    return !refusal(document, stream);
}

inline bool read(vl::ScoreDocument& document, const Bytes& bytes) {
    return read(document, std::string(bytes.begin(), bytes.end()));
}

} // namespace fuzzdocument
