#pragma once
#include "velmora/engraving/Canvas.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace vl::test {

// A canvas double: a working bitmap store (bitmaps hold real pixels, so
// passes that draw through the canvas can be checked pixel by pixel) and a
// layer tree that only records what it is told. Every call is logged by
// name; dump() writes the layer tree as text, one layer a line, for
// structural goldens. Text bitmaps are drawn by a fixed rule, not a font:
// each character is a cell of height / 2 pixels, with ink in a diagonal
// pattern, and the height is the point size × 96 / 72 (halves to even). A
// part of a text holds the pixels of the whole text's bitmap that lie in it.
class RecordingCanvas : public Canvas {
public:
    struct Bitmap {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<int32_t> pixels;
        std::string label;
        std::string made; // what made it, kept when it is labelled
        bool removed = false;
    };
    struct Layer {
        int32_t parent = 0;
        bool group = false;
        int32_t bitmap = -1;
        int32_t x = 0, y = 0;
        bool sized = false;
        int32_t width = 0, height = 0;
        int32_t offsetX = 0, offsetY = 0;
        int32_t mode = 0;
        int32_t color = 0;
        bool border = false;
        int32_t borderSize = 0, borderMode = 0, borderColor = 0;
        int refreshes = 0;
        bool removed = false;
    };

    int32_t CreateBitmap(int32_t width, int32_t height) override;
    int32_t AddBitmap(com::IUnknown* picture) override;
    int32_t AddBitmapText(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                          bool italic, bool underline) override;
    int32_t GetBitmapTextWidth(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                               bool italic, bool underline) override;
    int32_t GetBitmapTextHeight(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                                bool italic, bool underline) override;
    int32_t AddBitmapTextPart(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold,
                              bool italic, bool underline, int32_t left, int32_t top, int32_t width,
                              int32_t height) override;
    void RemoveBitmap(int32_t bitmapId) override;
    int32_t GetBitmapWidth(int32_t bitmapId) override;
    int32_t GetBitmapHeight(int32_t bitmapId) override;
    void SetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t color) override;
    int32_t GetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y) override;

    int32_t AddLayer(int32_t bitmapId) override;
    int32_t AddLayerGroup() override;
    void RemoveLayer(int32_t layerId) override;
    void RemoveAllSubLayers(int32_t layerId) override;
    void SetLayerParent(int32_t layerId, int32_t parentLayerId) override;
    void MoveLayer(int32_t layerId, int32_t x, int32_t y) override;
    void SetLayerSize(int32_t layerId, int32_t width, int32_t height) override;
    void SetLayerBitmapOffset(int32_t layerId, int32_t xOffset, int32_t yOffset) override;
    void SetLayerRenderMode(int32_t layerId, int32_t mode) override;
    void SetLayerEffectColor(int32_t layerId, int32_t color) override;
    void SetLayerBorder(int32_t layerId, bool visible, int32_t size, int32_t mode, int32_t color) override;
    void RefreshLayer(int32_t layerId) override;
    bool MouseIsOnLayer(int32_t layerId) override;
    com::IUnknown* controlObject() override { return nullptr; }

    // The layers MouseIsOnLayer answers true for; none unless a test says.
    std::set<int32_t> pointerOver;

    // Names a bitmap in dumps ("sign 0", "strip").
    void label(int32_t bitmapId, std::string name);
    // Any bitmap made, removed ones too.
    const Bitmap& bitmap(int32_t bitmapId) const;
    int32_t liveBitmapCount() const;
    int32_t bitmapCount() const { return int32_t(bitmaps_.size()); }

    // Layers made so far; LayerID 0 is the root.
    const Layer& layer(int32_t layerId) const;
    int32_t layerCount() const { return int32_t(layers_.size()); }
    // The layers made after a mark, for dumps of one step.
    int32_t mark() const { return layerCount(); }

    // Calls in order, each as its member name; clearCalls starts afresh.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    int callCount(const std::string& member) const;

    // One line per live layer made at or after `from`, in creation order:
    // "L<id> <- L<parent> <bitmap label> at x,y size w x h mode m colour c
    // [offset ox,oy] [border s/m/c] [refreshed]".
    std::string dump(int32_t from = 1) const;

private:
    Bitmap* find(int32_t bitmapId);
    const Bitmap* find(int32_t bitmapId) const;
    Layer* findLayer(int32_t layerId);
    int32_t addBitmap(int32_t width, int32_t height, std::string label);
    // The text's bitmap from column left and row top on, width x height.
    int32_t addText(std::string label, int32_t left, int32_t top, int32_t width, int32_t height);
    void log(const char* member) { calls_.emplace_back(member); }
    std::string labelOf(int32_t bitmapId) const;
    int32_t keep(const Layer& made);

    std::vector<Bitmap> bitmaps_;
    std::vector<Layer> layers_{Layer{}};
    std::unordered_map<int32_t, std::set<int32_t>> children_; // live layers by parent
    std::vector<std::string> calls_;
};

} // namespace vl::test
