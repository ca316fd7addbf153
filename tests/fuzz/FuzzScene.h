#pragma once
// A scene for fuzz targets that read shapes or draw documents: a canvas
// that keeps only sizes (and one that keeps the layer tree as well), a
// drawing kit rendered on it and a page group, and a memory stream that
// holds given bytes.
#include "FuzzInput.h"

#include "ravelle/clsVelmoraRWRam.h"
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/ResizeService.h"
#include "velmora/engraving/Shape.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fuzzscene {

// A canvas that keeps only the sizes of its bitmaps and which layers live,
// so that shapes of any size cost no memory. Freed identifiers are handed
// out again, as the compositor does with layers.
class SizeCanvas : public vl::Canvas {
public:
    std::int32_t CreateBitmap(std::int32_t width, std::int32_t height) override {
        return newId(bitmaps_, freeBitmaps_, {std::max(width, 0), std::max(height, 0)});
    }
    std::int32_t AddBitmap(com::IUnknown*) override { return CreateBitmap(40, 60); }
    std::int32_t AddBitmapText(const std::string& text, const std::string& face, std::int32_t fontSize, bool bold,
                               bool italic, bool underline) override {
        return CreateBitmap(GetBitmapTextWidth(text, face, fontSize, bold, italic, underline), fontSize);
    }
    std::int32_t GetBitmapTextWidth(const std::string& text, const std::string&, std::int32_t fontSize, bool, bool,
                                    bool) override {
        VELMORA_FUZZ_CHECK(fontSize >= 0);
        return std::int32_t(text.size()) * std::min(fontSize, 100000);
    }
    std::int32_t GetBitmapTextHeight(const std::string&, const std::string&, std::int32_t fontSize, bool, bool,
                                     bool) override {
        VELMORA_FUZZ_CHECK(fontSize >= 0);
        return fontSize;
    }
    // The part of the text's bitmap inside the rectangle.
    std::int32_t AddBitmapTextPart(const std::string& text, const std::string& face, std::int32_t fontSize, bool bold,
                                   bool italic, bool underline, std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height) override {
        const std::int64_t wholeWidth = GetBitmapTextWidth(text, face, fontSize, bold, italic, underline);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t(left) + width, wholeWidth);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(top) + height, fontSize);
        return CreateBitmap(std::int32_t(std::max<std::int64_t>(right - std::max(left, 0), 0)),
                            std::int32_t(std::max<std::int64_t>(bottom - std::max(top, 0), 0)));
    }
    void RemoveBitmap(std::int32_t id) override { release(bitmaps_, freeBitmaps_, id); }
    std::int32_t GetBitmapWidth(std::int32_t id) override { return size(id).first; }
    std::int32_t GetBitmapHeight(std::int32_t id) override { return size(id).second; }
    void SetPixelBitmap(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    std::int32_t GetPixelBitmap(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    // Without pixels, columns and copies cost nothing however large; the
    // rows a copy reaches must still be numbers a bitmap has.
    void SetPixelColumnBitmap(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void CopyBitmapPixels(std::int32_t sourceId, std::int32_t, std::int32_t top) override {
        VELMORA_FUZZ_CHECK(std::int64_t(top) + GetBitmapHeight(sourceId) - 1 <= INT32_MAX);
    }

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

    std::set<std::int32_t> liveLayers() const { return idsOf(layers_); }
    std::set<std::int32_t> liveBitmaps() const { return idsOf(bitmaps_); }

private:
    using Size = std::pair<std::int32_t, std::int32_t>;
    static std::set<std::int32_t> idsOf(const std::map<std::int32_t, Size>& live) {
        std::set<std::int32_t> ids;
        for (const auto& [id, unused] : live) ids.insert(id);
        return ids;
    }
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
    // The part inside the rectangle, cut to the whole copy.
    std::int32_t ResizeBitmap2Part(vl::Canvas& canvas, std::int32_t id, float horzoom, float verzoom, std::int32_t left,
                                   std::int32_t top, std::int32_t width, std::int32_t height) override {
        const std::int64_t wholeWidth = std::int32_t(float(canvas.GetBitmapWidth(id)) * horzoom);
        const std::int64_t wholeHeight = std::int32_t(float(canvas.GetBitmapHeight(id)) * verzoom);
        VELMORA_FUZZ_CHECK(left >= 0 && top >= 0);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t(left) + width, wholeWidth);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(top) + height, wholeHeight);
        return canvas.CreateBitmap(std::int32_t(std::max<std::int64_t>(right - left, 0)),
                                   std::int32_t(std::max<std::int64_t>(bottom - top, 0)));
    }
};

class NoMacros : public vl::KeySigMacros {
public:
    std::string GetKeySigMacro(std::int32_t, std::int32_t) override { return {}; }
};

// A kit rendered at one zoom on its own canvas, whose bitmaps 0 to 5 are the
// document window's (the paper, the delete sign and the four pictures a
// stretched image shows), a page group the shapes hang under and the area
// of a Legal page, for shapes that draw only what lies on the page.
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
    vl::DrawnArea page{0, 0, 8152, 10556};
};

// The size canvas with the compositor's layer tree: emptying a group
// removes only what hangs under it, as the window's page group is emptied
// while its hover and playback layers stay.
class TreeCanvas : public SizeCanvas {
public:
    std::int32_t AddLayer(std::int32_t bitmap) override {
        const std::int32_t id = SizeCanvas::AddLayer(bitmap);
        parents_[id] = kRoot;
        children_[kRoot].insert(id);
        return id;
    }
    std::int32_t AddLayerGroup() override { return AddLayer(-1); }
    void SetLayerParent(std::int32_t id, std::int32_t parent) override {
        const auto found = parents_.find(id);
        if (found == parents_.end() || id == parent) return;
        children_[found->second].erase(id);
        found->second = parent;
        children_[parent].insert(id);
    }
    void RemoveLayer(std::int32_t id) override {
        RemoveAllSubLayers(id);
        if (const auto found = parents_.find(id); found != parents_.end()) {
            children_[found->second].erase(id);
            parents_.erase(found);
        }
        SizeCanvas::RemoveLayer(id);
    }
    void RemoveAllSubLayers(std::int32_t group) override {
        const auto found = children_.find(group);
        if (found == children_.end()) return;
        const std::set<std::int32_t> children = std::move(found->second);
        children_.erase(found);
        for (const std::int32_t id : children) {
            parents_.erase(id);
            RemoveLayer(id);
        }
    }

private:
    static constexpr std::int32_t kRoot = 0;
    std::map<std::int32_t, std::int32_t> parents_;
    std::map<std::int32_t, std::set<std::int32_t>> children_;
};

// The fuzz scene's kit on the layer-tree canvas. Made once per process, it
// is put back as it was made after each input (Restart), so that every
// input meets the same canvas, hands out the same identifiers, and leaves
// no allocation behind that the engine's leak check would chase.
class TreeScene {
public:
    explicit TreeScene(float zoom) : kit({resize, pictures, macros}) {
        for (int id = 0; id <= 6; ++id) canvas.CreateBitmap(300, 200);
        kit.Render(canvas, zoom);
        pageGroup = canvas.AddLayerGroup();
        // The kit keeps the text bitmap of the last tooltip it drew, which
        // it removes with the next one: it holds one from the start, so
        // that every input starts with the same.
        const std::set<std::int32_t> before = canvas.liveBitmaps();
        drawTooltip();
        for (const std::int32_t id : canvas.liveBitmaps())
            if (before.count(id) == 0) tooltipText_ = id;
        start_ = canvas;
    }

    // The canvas as it was made, and the kit holding the tooltip text it
    // held then: the canvas takes its start back, the text is made again
    // under the same identifier (the one the canvas hands out first once
    // it is removed), and the canvas takes its start back once more.
    void Restart() {
        canvas = start_;
        canvas.RemoveBitmap(tooltipText_);
        drawTooltip();
        canvas = start_;
    }

    TreeCanvas canvas;
    NoPictures pictures;
    SizeResize resize;
    NoMacros macros;
    vl::clsLYXNoot kit;
    std::int32_t pageGroup = 0;

private:
    void drawTooltip() {
        const std::int32_t group = canvas.AddLayerGroup();
        kit.DrawTooltip(group, 0, 0, " ");
        canvas.RemoveLayer(group);
    }

    TreeCanvas start_;
    std::int32_t tooltipText_ = vl::kNoBitmap;
};

class StreamUnderTest : public ravelle::clsVelmoraRWRam {
public:
    explicit StreamUnderTest(const std::string& bytes) {
        putBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ResetToStart();
    }
};

} // namespace fuzzscene
