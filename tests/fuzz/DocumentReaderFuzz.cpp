// A document file from outside, read as opening it does. Input: the file's
// bytes.
//
// Properties: a refusal is the invalid-file-format error and nothing else,
// and leaves the open document exactly as it was; the same bytes read as an
// undo snapshot, through the stream interface rather than from memory at
// once, are refused alike for the same reason or read alike; a document
// that was read writes bytes that read back into a new window and write the
// same bytes again; every bar of it lays out without an error.
#include "DocumentBytes.h"
#include "FuzzInput.h"
#include "FuzzScene.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/SharedChunkSnapshot.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/ScoreDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using fuzzdocument::Bytes;
using fuzzdocument::read;
using fuzzdocument::refusal;
using fuzzdocument::written;

void layOut(vl::ScoreDocument& document) {
    for (std::int32_t i = 1; i <= document.SyncMaatCount(); ++i) {
        vl::clsSyncMaat& bar = *document.Score.GetSyncMaatItem(i);
        bar.HandleFakeRests();
        bar.GetSynchroniser()->SyncBar(bar);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzscene::Scene scene(0.1f);
    static const Bytes fresh = written(vl::ScoreDocument({scene.canvas, scene.kit, scene.pageGroup}));
    FuzzInput input(data, size);
    const std::string bytes = input.rest();

    vl::ScoreDocument document({scene.canvas, scene.kit, scene.pageGroup});
    fuzzscene::StreamUnderTest stream(bytes);
    // The stream's bytes as a snapshot keeps them, its spare zeros included.
    ravelle::SharedChunkSnapshot snapshot(stream.view());
    const std::optional<std::string> why = refusal(document, stream);
    vl::ScoreDocument pieceByPiece({scene.canvas, scene.kit, scene.pageGroup});
    VELMORA_FUZZ_CHECK(refusal(pieceByPiece, snapshot) == why);
    if (why) {
        VELMORA_FUZZ_CHECK(written(document) == fresh);
        return 0;
    }
    const Bytes first = written(document);
    VELMORA_FUZZ_CHECK(written(pieceByPiece) == first);
    vl::ScoreDocument copy({scene.canvas, scene.kit, scene.pageGroup});
    VELMORA_FUZZ_CHECK(read(copy, std::string(first.begin(), first.end())));
    VELMORA_FUZZ_CHECK(written(copy) == first);
    layOut(copy);
    return 0;
}
