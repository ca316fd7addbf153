// The shapes chunk of a document on bytes from outside: the shape count,
// then type names and records, read from a memory stream. Input: the
// stream's bytes.
//
// Properties: a refusal is the invalid-file-format error of the shape
// records or the memory stream's read past its end, nothing else; what is
// read writes back to as many bytes as it was read from, and reads and
// writes again to the same bytes; every shape that was read draws, drags
// and is hit-tested at the smallest and the largest zoom of the kit without
// an error, so no value of a record reaches the drawing unchecked.
#include "FuzzInput.h"
#include "FuzzScene.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/ResizeService.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/ShapesChunk.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/engraving/clsShapeGroep.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using fuzzscene::Scene;
using fuzzscene::StreamUnderTest;

Bytes written(const vl::clsShapeGroep& shapes) {
    ravelle::clsVelmoraRWRam ram;
    vl::ShapesChunk::Write(ram, shapes);
    return {ram.buffer().begin(), ram.buffer().begin() + ram.position()};
}

// Reads the chunk; false when it was refused as it may be.
bool readShapes(ravelle::ChunkReader& stream, Scene& scene, vl::clsShapeGroep& into) {
    const vl::ShapesChunk chunk({scene.canvas, scene.kit, scene.pageGroup, &scene.page});
    try {
        vl::ShapesChunk::Replace(into, chunk.Read(stream));
        return true;
    } catch (const platform::RuntimeError& error) {
        VELMORA_FUZZ_CHECK(error.number() == vl::shaperecord::kErrInvalidFileFormat ||
                           error.number() == platform::ErrSubscriptOutOfRange);
        return false;
    }
}

// Draws every shape for editing and on paper, on pages the records hold
// most often, drags them by the first layers drawn, asks every hit test,
// and redraws after the window's clearing.
void exercise(Scene& scene, vl::clsShapeGroep& shapes) {
    constexpr std::size_t kLayersDragged = 64;
    for (std::int32_t page : {0, 1, -1}) {
        shapes.Draw(page, true);
        shapes.MButtonDownAtAreaGetShape();
        shapes.GetMousePointer();
        const std::set<std::int32_t> layers = scene.canvas.liveLayers();
        for (std::int32_t layer : std::vector<std::int32_t>(
                 layers.begin(), std::next(layers.begin(), std::ptrdiff_t(std::min(layers.size(), kLayersDragged))))) {
            shapes.MouseButtonDownLayer0(100, 100);
            shapes.MButtonDownLayer(layer);
            shapes.MouseMoveLayer0(90, 110);
            shapes.StopDragging();
        }
        shapes.Draw(page, false);
        scene.canvas.RemoveAllSubLayers(scene.pageGroup);
        shapes.Cleared();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene smallest(vl::clsLYXNoot::kMinZoom), largest(vl::clsLYXNoot::kMaxZoom);
    FuzzInput input(data, size);
    const std::string bytes = input.rest();

    StreamUnderTest stream(bytes);
    vl::clsShapeGroep shapes;
    if (!readShapes(stream, smallest, shapes)) return 0;

    const Bytes first = written(shapes);
    VELMORA_FUZZ_CHECK(std::int64_t(first.size()) == stream.position());
    StreamUnderTest again(std::string(first.begin(), first.end()));
    vl::clsShapeGroep reread;
    VELMORA_FUZZ_CHECK(readShapes(again, largest, reread));
    VELMORA_FUZZ_CHECK(written(reread) == first);

    try {
        exercise(smallest, shapes);
        exercise(largest, reread);
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "shape drawing failed: %d %s\n", error.number(), error.description().c_str());
        VELMORA_FUZZ_CHECK(false);
    }
    return 0;
}
