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

// A canvas that keeps only the sizes of its bitmaps and which layers live,
// so that shapes of any size cost no memory. Freed identifiers are handed
// out again, as the compositor does with layers.
class SizeCanvas : public vl::Canvas {
public:
    std::int32_t CreateBitmap(std::int32_t width, std::int32_t height) override {
        return newId(bitmaps_, freeBitmaps_, {std::max(width, 0), std::max(height, 0)});
    }
    std::int32_t AddBitmap(com::IUnknown*) override { return CreateBitmap(40, 60); }
    std::int32_t AddBitmapText(const std::string& text, const std::string&, std::int32_t fontSize, bool, bool,
                               bool) override {
        VELMORA_FUZZ_CHECK(fontSize >= 0);
        return CreateBitmap(std::int32_t(text.size()) * std::min(fontSize, 100000), fontSize);
    }
    void RemoveBitmap(std::int32_t id) override { release(bitmaps_, freeBitmaps_, id); }
    std::int32_t GetBitmapWidth(std::int32_t id) override { return size(id).first; }
    std::int32_t GetBitmapHeight(std::int32_t id) override { return size(id).second; }
    void SetPixelBitmap(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    std::int32_t GetPixelBitmap(std::int32_t, std::int32_t, std::int32_t) override { return 0; }

    std::int32_t AddLayer(std::int32_t) override { return newId(layers_, freeLayers_, {}); }
    std::int32_t AddLayerGroup() override { return AddLayer(-1); }
    void RemoveLayer(std::int32_t id) override {
        VELMORA_FUZZ_CHECK(layers_.count(id) == 1); // a shape removes only layers it made
        release(layers_, freeLayers_, id);
    }
    void RemoveAllSubLayers(std::int32_t) override {
        for (const auto& [id, unused] : layers_) freeLayers_.push_back(id);
        layers_.clear();
    }
    void SetLayerParent(std::int32_t, std::int32_t) override {}
    void MoveLayer(std::int32_t, std::int32_t, std::int32_t) override {}
    void SetLayerSize(std::int32_t, std::int32_t, std::int32_t) override {}
    void SetLayerBitmapOffset(std::int32_t, std::int32_t, std::int32_t) override {}
    void SetLayerRenderMode(std::int32_t, std::int32_t) override {}
    void SetLayerEffectColor(std::int32_t, std::int32_t) override {}
    void SetLayerBorder(std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t) override {}
    void RefreshLayer(std::int32_t) override {}
    // Every layer is under the pointer, so every hit test and pointer
    // question reaches every layer.
    bool MouseIsOnLayer(std::int32_t id) override { return layers_.count(id) == 1; }
    com::IUnknown* controlObject() override { return nullptr; }

    std::set<std::int32_t> liveLayers() const {
        std::set<std::int32_t> ids;
        for (const auto& [id, unused] : layers_) ids.insert(id);
        return ids;
    }

private:
    using Size = std::pair<std::int32_t, std::int32_t>;
    static std::int32_t newId(std::map<std::int32_t, Size>& live, std::vector<std::int32_t>& freed, Size made) {
        std::int32_t id = std::int32_t(live.size() + freed.size()) + 1; // 0 is the root or the paper
        if (!freed.empty()) {
            id = freed.back();
            freed.pop_back();
        }
        live[id] = made;
        return id;
    }
    static void release(std::map<std::int32_t, Size>& live, std::vector<std::int32_t>& freed, std::int32_t id) {
        if (live.erase(id) == 1) freed.push_back(id);
    }
    Size size(std::int32_t id) const {
        const auto found = bitmaps_.find(id);
        return found == bitmaps_.end() ? Size{0, 0} : found->second;
    }

    std::map<std::int32_t, Size> bitmaps_, layers_;
    std::vector<std::int32_t> freeBitmaps_, freeLayers_;
};

class NoPictures : public vl::PictureSource {
public:
    com::ComPtr<com::IUnknown> LoadPicture(const std::string&, const std::string&) override { return {}; }
};

class SizeResize : public vl::ResizeService {
public:
    std::int32_t ResizeBitmap(vl::Canvas& canvas, std::int32_t id, bool vtiled, float zoom) override {
        return ResizeBitmap2(canvas, id, zoom, vtiled ? 0 : zoom);
    }
    std::int32_t ResizeBitmap2(vl::Canvas& canvas, std::int32_t id, float horzoom, float verzoom) override {
        return canvas.CreateBitmap(std::int32_t(float(canvas.GetBitmapWidth(id)) * horzoom),
                                   std::int32_t(float(canvas.GetBitmapHeight(id)) * verzoom));
    }
};

class NoMacros : public vl::KeySigMacros {
public:
    std::string GetKeySigMacro(std::int32_t, std::int32_t) override { return {}; }
};

// A kit rendered at one zoom on its own canvas, whose bitmaps 0 to 5 are the
// document window's (the paper, the delete sign and the four pictures a
// stretched image shows), and a page group the shapes hang under.
struct Scene {
    explicit Scene(float zoom) : kit({resize, pictures, macros}) {
        for (int id = 0; id <= 5; ++id) canvas.CreateBitmap(300, 200);
        kit.Render(canvas, zoom);
        pageGroup = canvas.AddLayerGroup();
    }
    SizeCanvas canvas;
    NoPictures pictures;
    SizeResize resize;
    NoMacros macros;
    vl::clsLYXNoot kit;
    std::int32_t pageGroup = 0;
};

class StreamUnderTest : public ravelle::clsVelmoraRWRam {
public:
    explicit StreamUnderTest(const std::string& bytes) {
        putBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ResetToStart();
    }
};

Bytes written(const vl::clsShapeGroep& shapes) {
    ravelle::clsVelmoraRWRam ram;
    vl::ShapesChunk::Write(ram, shapes);
    return {ram.buffer().begin(), ram.buffer().begin() + ram.position()};
}

// Reads the chunk; false when it was refused as it may be.
bool readShapes(ravelle::ChunkReader& stream, Scene& scene, vl::clsShapeGroep& into) {
    const vl::ShapesChunk chunk({scene.canvas, scene.kit, scene.pageGroup});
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
