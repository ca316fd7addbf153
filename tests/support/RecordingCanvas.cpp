/*
 * Implements the canvas double with two id-indexed vectors. Removing a bitmap or layer only flags
 * its entry and drops a bitmap's pixels, so ids are never reused and bitmap() or layer() can still
 * show removed entries. Text bitmaps come from a size rule and a diagonal ink pattern keyed to
 * absolute text coordinates, so a text part's pixels match the whole text's. children_ tracks live
 * layers per parent, so removal recurses through one subtree only. Every Canvas member except the
 * pixel get/set logs its name first, even when the id it is given is unknown.
 */
#include "tests/support/RecordingCanvas.h"

#include "platform/com/ComPtr.h"
#include "platform/ui/PictureObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace vl::test {

namespace {

struct Extent {
    int32_t width, height;
};

// The fixed rule of the text bitmaps: a cell of height / 2 per character.
Extent textExtent(const std::string& text, int32_t fontSize) {
    // Example: fontSize 10 gives 13.33, rounded to 13 rows; each character cell is then 13 / 2 = 6
    // columns, so "abc" is 18x13.
    const int32_t height = int32_t(std::nearbyint(fontSize * 96.0 / 72.0));
    return {height / 2 * int32_t(text.size()), height};
}

std::string textLabel(const std::string& text, const std::string& fontFace, int32_t fontSize, bool bold, bool italic,
                      bool underline) {
    std::string label = "text '" + text + "' " + fontFace + " " + std::to_string(fontSize);
    if (bold) label += " bold";
    if (italic) label += " italic";
    if (underline) label += " underline";
    return label;
}

std::string hex(int32_t color) {
    char text[16];
    // Six digits is only a minimum: a negative colour or one above 0xFFFFFF prints more.
    std::snprintf(text, sizeof text, "0x%06X", unsigned(color));
    return text;
}

} // namespace

int32_t RecordingCanvas::addBitmap(int32_t width, int32_t height, std::string label) {
    Bitmap made;
    // Negative sizes clamp to zero, leaving an empty pixel vector.
    made.width = std::max(width, 0);
    made.height = std::max(height, 0);
    made.pixels.assign(size_t(made.width) * size_t(made.height), 0);
    // made keeps the creating description; label() later overwrites only label.
    made.made = label;
    made.label = std::move(label);
    bitmaps_.push_back(std::move(made));
    // Ids are vector indexes in creation order, starting at 0.
    return int32_t(bitmaps_.size()) - 1;
}

RecordingCanvas::Bitmap* RecordingCanvas::find(int32_t bitmapId) {
    // A removed bitmap counts as absent for every lookup that goes through find.
    if (bitmapId < 0 || bitmapId >= int32_t(bitmaps_.size()) || bitmaps_[size_t(bitmapId)].removed) return nullptr;
    return &bitmaps_[size_t(bitmapId)];
}

const RecordingCanvas::Bitmap* RecordingCanvas::find(int32_t bitmapId) const {
    // The const overload reuses the non-const lookup, which changes nothing.
    return const_cast<RecordingCanvas*>(this)->find(bitmapId);
}

int32_t RecordingCanvas::CreateBitmap(int32_t width, int32_t height) {
    log("CreateBitmap");
    return addBitmap(width, height, "bitmap " + std::to_string(width) + "x" + std::to_string(height));
}

int32_t RecordingCanvas::AddBitmap(com::IUnknown* picture) {
    log("AddBitmap");
    auto object = com::queryInterface<platform::ui::IPicture>(picture);
    // An object without the picture interface makes no bitmap but is still logged.
    if (!object) return -1;
    const platform::ui::Picture& pixels = object->Pixels();
    const int32_t id = addBitmap(pixels.width(), pixels.height(), "picture");
    Bitmap& made = bitmaps_[size_t(id)];
    for (int32_t y = 0; y < made.height; ++y)
        for (int32_t x = 0; x < made.width; ++x)
            made.pixels[size_t(y) * size_t(made.width) + size_t(x)] = int32_t(pixels.pixel(x, y));
    return id;
}

int32_t RecordingCanvas::AddBitmapText(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                       bool bold, bool italic, bool underline) {
    log("AddBitmapText");
    const Extent whole = textExtent(text, fontSize);
    // The whole text is a part that starts at column 0, row 0.
    return addText(textLabel(text, fontFace, fontSize, bold, italic, underline), 0, 0, whole.width, whole.height);
}

int32_t RecordingCanvas::GetBitmapTextWidth(const std::string& text, const std::string&, int32_t fontSize, bool, bool,
                                            bool) {
    log("GetBitmapTextWidth");
    // Face and style are ignored: the width depends only on character count and size.
    return textExtent(text, fontSize).width;
}

int32_t RecordingCanvas::GetBitmapTextHeight(const std::string& text, const std::string&, int32_t fontSize, bool, bool,
                                             bool) {
    log("GetBitmapTextHeight");
    return textExtent(text, fontSize).height;
}

int32_t RecordingCanvas::AddBitmapTextPart(const std::string& text, const std::string& fontFace, int32_t fontSize,
                                           bool bold, bool italic, bool underline, int32_t left, int32_t top,
                                           int32_t width, int32_t height) {
    log("AddBitmapTextPart");
    const Extent whole = textExtent(text, fontSize);
    // The requested part is clipped to the whole text, in 64-bit so left + width cannot overflow.
    // Example: a 16x16 text with left -4, top 10, width 10, height 10 gives l 0, t 10, r 6, b 16,
    // so a 6x6 bitmap.
    const int64_t l = std::max<int64_t>(left, 0), t = std::max<int64_t>(top, 0);
    const int64_t r = std::min<int64_t>(int64_t(left) + width, whole.width);
    const int64_t b = std::min<int64_t>(int64_t(top) + height, whole.height);
    const auto w = int32_t(std::max<int64_t>(r - l, 0)), h = int32_t(std::max<int64_t>(b - t, 0));
    std::string label = textLabel(text, fontFace, fontSize, bold, italic, underline) + " part " + std::to_string(l) +
        "," + std::to_string(t);
    // The label carries the clipped origin, not the requested one.
    return addText(std::move(label), int32_t(l), int32_t(t), w, h);
}

int32_t RecordingCanvas::addText(std::string label, int32_t left, int32_t top, int32_t width, int32_t height) {
    const int32_t id = addBitmap(width, height, std::move(label));
    Bitmap& made = bitmaps_[size_t(id)];
    for (int32_t y = 0; y < made.height; ++y)
        for (int32_t x = 0; x < made.width; ++x)
            if ((int64_t(left) + x + top + y) % 3 == 0)
                made.pixels[size_t(y) * size_t(made.width) + size_t(x)] = 0xFFFFFF;
    return id;
}

void RecordingCanvas::RemoveBitmap(int32_t bitmapId) {
    log("RemoveBitmap");
    if (Bitmap* b = find(bitmapId)) {
        // The slot and its size stay, but find now fails, so later size queries answer 0.
        b->removed = true;
        b->pixels.clear();
    }
}

int32_t RecordingCanvas::GetBitmapWidth(int32_t bitmapId) {
    log("GetBitmapWidth");
    const Bitmap* b = find(bitmapId);
    return b ? b->width : 0;
}

int32_t RecordingCanvas::GetBitmapHeight(int32_t bitmapId) {
    log("GetBitmapHeight");
    const Bitmap* b = find(bitmapId);
    return b ? b->height : 0;
}

void RecordingCanvas::SetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t color) {
    Bitmap* b = find(bitmapId);
    // Writes outside the bitmap or to a missing one are dropped; the colour is cut to 24 bits.
    if (b && x >= 0 && y >= 0 && x < b->width && y < b->height)
        b->pixels[size_t(y) * size_t(b->width) + size_t(x)] = color & 0xFFFFFF;
}

int32_t RecordingCanvas::GetPixelBitmap(int32_t bitmapId, int32_t x, int32_t y) {
    const Bitmap* b = find(bitmapId);
    // A missing bitmap or an outside point reads as 0, the same as black.
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return 0;
    return b->pixels[size_t(y) * size_t(b->width) + size_t(x)];
}

RecordingCanvas::Layer* RecordingCanvas::findLayer(int32_t layerId) {
    // A removed layer is treated as absent, as with bitmaps.
    if (layerId < 0 || layerId >= int32_t(layers_.size()) || layers_[size_t(layerId)].removed) return nullptr;
    return &layers_[size_t(layerId)];
}

int32_t RecordingCanvas::AddLayer(int32_t bitmapId) {
    log("AddLayer");
    Layer made;
    // A new layer starts under the root, layer 0.
    made.bitmap = bitmapId;
    return keep(made);
}

int32_t RecordingCanvas::AddLayerGroup() {
    log("AddLayerGroup");
    Layer made;
    made.group = true;
    return keep(made);
}

int32_t RecordingCanvas::keep(const Layer& made) {
    layers_.push_back(made);
    const auto id = int32_t(layers_.size()) - 1;
    // Registering under the parent lets RemoveAllSubLayers find it later.
    children_[made.parent].insert(id);
    return id;
}

void RecordingCanvas::RemoveLayer(int32_t layerId) {
    log("RemoveLayer");
    // The root itself is never removed, though RemoveAllSubLayers(0) can still empty it.
    if (layerId == 0) return;
    if (Layer* l = findLayer(layerId)) {
        // Children go first, then the layer is unlinked from its parent's set, then flagged.
        RemoveAllSubLayers(layerId);
        children_[l->parent].erase(layerId);
        l->removed = true;
    }
}

// Each layer's children are kept by id, so emptying a group costs its own
// layers only, not a pass over every layer ever made.
void RecordingCanvas::RemoveAllSubLayers(int32_t layerId) {
    log("RemoveAllSubLayers");
    const auto found = children_.find(layerId);
    if (found == children_.end()) return;
    // The set is moved out and its entry erased before recursing, because each child's RemoveLayer
    // edits the sets in children_ while the loop runs.
    const std::set<int32_t> children = std::move(found->second);
    children_.erase(found);
    for (const int32_t child : children) RemoveLayer(child);
}

void RecordingCanvas::SetLayerParent(int32_t layerId, int32_t parentLayerId) {
    log("SetLayerParent");
    if (Layer* l = findLayer(layerId)) {
        // Moving the id between parent sets keeps children_ in step; the new parent id is stored
        // unchecked.
        children_[l->parent].erase(layerId);
        l->parent = parentLayerId;
        children_[parentLayerId].insert(layerId);
    }
}

void RecordingCanvas::MoveLayer(int32_t layerId, int32_t x, int32_t y) {
    log("MoveLayer");
    if (Layer* l = findLayer(layerId)) {
        l->x = x;
        l->y = y;
    }
}

void RecordingCanvas::SetLayerSize(int32_t layerId, int32_t width, int32_t height) {
    log("SetLayerSize");
    if (Layer* l = findLayer(layerId)) {
        // sized makes dump use these numbers instead of the bitmap's size.
        l->sized = true;
        l->width = width;
        l->height = height;
    }
}

void RecordingCanvas::SetLayerBitmapOffset(int32_t layerId, int32_t xOffset, int32_t yOffset) {
    log("SetLayerBitmapOffset");
    if (Layer* l = findLayer(layerId)) {
        l->offsetX = xOffset;
        l->offsetY = yOffset;
    }
}

void RecordingCanvas::SetLayerRenderMode(int32_t layerId, int32_t mode) {
    log("SetLayerRenderMode");
    if (Layer* l = findLayer(layerId)) l->mode = mode;
}

void RecordingCanvas::SetLayerEffectColor(int32_t layerId, int32_t color) {
    log("SetLayerEffectColor");
    if (Layer* l = findLayer(layerId)) l->color = color;
}

void RecordingCanvas::SetLayerBorder(int32_t layerId, bool visible, int32_t size, int32_t mode, int32_t color) {
    log("SetLayerBorder");
    if (Layer* l = findLayer(layerId)) {
        l->border = visible;
        l->borderSize = size;
        l->borderMode = mode;
        l->borderColor = color;
    }
}

void RecordingCanvas::RefreshLayer(int32_t layerId) {
    log("RefreshLayer");
    // Only whether the count is nonzero reaches dump.
    if (Layer* l = findLayer(layerId)) ++l->refreshes;
}

bool RecordingCanvas::MouseIsOnLayer(int32_t layerId) {
    log("MouseIsOnLayer");
    // The answer comes solely from pointerOver, which tests fill; the id is not checked.
    return pointerOver.count(layerId) > 0;
}

void RecordingCanvas::label(int32_t bitmapId, std::string name) {
    // Removed bitmaps cannot be relabelled; made keeps the original description.
    if (Bitmap* b = find(bitmapId)) b->label = std::move(name);
}

const RecordingCanvas::Bitmap& RecordingCanvas::bitmap(int32_t bitmapId) const {
    // Unlike find, this returns removed bitmaps too and throws only for ids never made.
    if (bitmapId < 0 || bitmapId >= int32_t(bitmaps_.size()))
        throw std::out_of_range("no bitmap " + std::to_string(bitmapId));
    return bitmaps_[size_t(bitmapId)];
}

int32_t RecordingCanvas::liveBitmapCount() const {
    // Removed bitmaps keep their slots, so this can be smaller than bitmapCount().
    return int32_t(std::count_if(bitmaps_.begin(), bitmaps_.end(), [](const Bitmap& b) { return !b.removed; }));
}

const RecordingCanvas::Layer& RecordingCanvas::layer(int32_t layerId) const {
    if (layerId < 0 || layerId >= int32_t(layers_.size())) throw std::out_of_range("no layer");
    return layers_[size_t(layerId)];
}

int RecordingCanvas::callCount(const std::string& member) const {
    // Only exact member names are counted.
    return int(std::count(calls_.begin(), calls_.end(), member));
}

std::string RecordingCanvas::labelOf(int32_t bitmapId) const {
    const Bitmap* b = find(bitmapId);
    // A missing or removed bitmap shows as "(none)", so a dump reveals a layer whose bitmap went
    // away.
    if (!b) return "bitmap " + std::to_string(bitmapId) + " (none)";
    return b->label;
}

std::string RecordingCanvas::dump(int32_t from) const {
    std::string text;
    // Starting at 1 or later keeps the root out of every dump; a mark past the end gives empty
    // text.
    for (size_t id = size_t(std::max(from, 1)); id < layers_.size(); ++id) {
        const Layer& l = layers_[id];
        if (l.removed) continue;
        const Bitmap* b = find(l.bitmap);
        // The size comes from SetLayerSize, else from the live bitmap, else 0 for groups and
        // layers whose bitmap is gone.
        const int32_t width = l.sized ? l.width : (b ? b->width : 0);
        const int32_t height = l.sized ? l.height : (b ? b->height : 0);
        text += "L" + std::to_string(id) + " <- L" + std::to_string(l.parent) + " " +
            (l.group ? std::string("group") : labelOf(l.bitmap)) + " at " + std::to_string(l.x) + "," +
            std::to_string(l.y) + " size " + std::to_string(width) + "x" + std::to_string(height) + " mode " +
            std::to_string(l.mode) + " colour " + hex(l.color);
        // Offset, border and refresh appear only when they differ from the defaults, so unchanged
        // layers keep short lines.
        if (l.offsetX || l.offsetY) text += " offset " + std::to_string(l.offsetX) + "," + std::to_string(l.offsetY);
        if (l.border)
            text += " border " + std::to_string(l.borderSize) + "/" + std::to_string(l.borderMode) + "/" +
                hex(l.borderColor);
        if (l.refreshes) text += " refreshed";
        text += "\n";
    }
    return text;
}

} // namespace vl::test
