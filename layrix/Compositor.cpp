/*
 * The compositor keeps three parts. resources_ holds bitmaps and effects by id, tree_ holds layer
 * records by id with layer 0 at the root, and renderer_ draws the tree. Layer setters find their
 * record through layer(id) and do nothing when the id is unknown, and getters read through
 * readLayer. Many calls write the layer id and their values to the debug log under short tags.
 * Painting to a device context happens only while renderMode_ is 0, and destruction clears every
 * layer below the root.
 */
#include "layrix/Compositor.h"

#include "common/DebugLog.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace layrix {

namespace {

// Clamps to the 32-bit range. For example, INT32_MAX + 1 becomes INT32_MAX.
std::int32_t saturate(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void record(std::int32_t value, std::string_view tag = {}) { common::DebugLogValue(value, "-", tag); }

// The lock word: the sum of the UTF-16 code units, never 0.
std::uint16_t lockWordOf(std::u16string_view password) {
    // The sum wraps modulo 65536. For example, units 97 and 98 give 195. A sum that wraps to 0
    // becomes 1, because a lock word of 0 means unlocked in LockLayer and UnlockLayer.
    std::uint16_t sum = 0;
    for (char16_t unit : password) sum = std::uint16_t(sum + unit);
    return sum == 0 ? 1 : sum;
}

// The whole numbers an effect parameter may be given as, also behind a
// reference, as a script passes its variables.
std::optional<std::int32_t> integerOf(const com::VARIANT& v) {
    // Only byte, 16-bit and 32-bit integers are taken, held directly or through a reference. Every
    // other type yields no number.
    const bool byRef = (v.vt & com::VT_BYREF) != 0;
    if (byRef && !v.byref) return std::nullopt; // a reference to nothing holds no number
    switch (v.vt & ~com::VT_BYREF) {
    case com::VT_UI1: return byRef ? *v.pbVal : v.bVal;
    case com::VT_I2: return byRef ? *v.piVal : v.iVal;
    case com::VT_I4: return byRef ? *v.plVal : v.lVal;
    default: return std::nullopt;
    }
}

} // namespace

// The tag names this compositor in the ClearLayers log entry.
Compositor::Compositor(std::string logTag) : logTag_(std::move(logTag)) {}

Compositor::~Compositor() { ClearLayers(); }

std::int32_t Compositor::AddBitmap(Bitmap24 bitmap) { return resources_.addBitmap(std::move(bitmap)); }

// A new bitmap of the given size gets its id through the same table as AddBitmap.
std::int32_t Compositor::CreateBitmap(std::int32_t width, std::int32_t height) {
    return resources_.addBitmap(Bitmap24(width, height));
}

void Compositor::RemoveBitmap(std::int32_t bitmapId) { resources_.removeBitmap(bitmapId); }

void Compositor::SetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y, std::uint32_t color) {
    if (Bitmap24* bitmap = resources_.bitmapChecked(bitmapId)) bitmap->setPixel(x, y, color);
}

// An unknown id reads as 0, the same value as a black pixel.
std::uint32_t Compositor::GetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y) {
    Bitmap24* bitmap = resources_.bitmapChecked(bitmapId);
    return bitmap ? bitmap->getPixel(x, y) : 0;
}

std::int32_t Compositor::GetBitmapWidth(std::int32_t bitmapId) {
    Bitmap24* bitmap = resources_.bitmapChecked(bitmapId);
    return bitmap ? bitmap->width() : 0;
}

std::int32_t Compositor::GetBitmapHeight(std::int32_t bitmapId) {
    Bitmap24* bitmap = resources_.bitmapChecked(bitmapId);
    return bitmap ? bitmap->height() : 0;
}

void Compositor::SetBitmapSizeWithLoss(std::int32_t bitmapId, std::int32_t width, std::int32_t height) {
    if (Bitmap24* bitmap = resources_.bitmapChecked(bitmapId)) bitmap->resizeKeepingBytes(width, height);
}

std::int32_t Compositor::CreateBitmapEffect(std::int32_t effectType) { return resources_.addEffect(effectType); }

// Returns false for an unknown effect or for a parameter the effect refuses.
bool Compositor::SetBitmapEffectParameter(std::int32_t effectId, std::int32_t parameter, std::int32_t value) {
    BitmapEffect* effect = resources_.effectChecked(effectId);
    return effect && effect->setParameter(parameter, value);
}

bool Compositor::SetBitmapEffectParameter(std::int32_t effectId, const com::VARIANT& parameter,
                                          const com::VARIANT& value) {
    std::optional<std::int32_t> number = integerOf(parameter);
    std::optional<std::int32_t> amount = integerOf(value);
    // Without two whole numbers the call fails before reaching the effect.
    if (!number || !amount) {
        resources_.effectChecked(effectId); // an unknown effect still shows its message
        return false;
    }
    return SetBitmapEffectParameter(effectId, *number, *amount);
}

std::int32_t Compositor::newLayer() {
    // Only non-negative ids are logged. A negative id is still returned to the Add calls.
    std::int32_t layerId = tree_.allocate();
    if (layerId >= 0) record(layerId, "CL");
    return layerId;
}

// The answer comes from the flag bitmapChecked sets, not from the pointer it returns, so the
// resource table decides which ids count as valid.
bool Compositor::acceptBitmapId(std::int32_t bitmapId) const {
    bool valid = false;
    resources_.bitmapChecked(bitmapId, &valid);
    return valid;
}

// A bitmap id that is refused leaves the new layer without a picture, and the layer's id is still
// returned.
std::int32_t Compositor::AddLayer(std::int32_t bitmapId) {
    std::int32_t layerId = newLayer();
    SetLayerBitmap(layerId, bitmapId);
    return layerId;
}

std::int32_t Compositor::AddLayerBitmapAndAlpha(std::int32_t bitmapId, std::int32_t alphaBitmapId) {
    std::int32_t layerId = newLayer();
    SetLayerBitmap(layerId, bitmapId);
    SetLayerBitmapAlpha(layerId, alphaBitmapId);
    return layerId;
}

// A group is a plain layer with no pictures, and other layers are placed under it through
// SetLayerParent.
std::int32_t Compositor::AddLayerGroup() { return newLayer(); }

void Compositor::RemoveLayer(std::int32_t layerId) {
    record(layerId, "RL");
    tree_.remove(layerId);
}

void Compositor::RemoveAllSubLayers(std::int32_t layerId) {
    record(layerId, "RAllL");
    tree_.removeAllBelow(layerId, [](std::int32_t removed) { record(removed, "RL"); });
}

void Compositor::ClearLayers() {
    common::DebugLogWrite(logTag_, "CLayrixCtrl", "ClearLayers");
    RemoveAllSubLayers(0);
}

// An unknown layer reports success. A layer that is already locked refuses, even for the same
// password, and keeps its lock word.
bool Compositor::LockLayer(std::int32_t layerId, std::u16string_view password) {
    record(layerId, "LL");
    LayerRecord* r = layer(layerId);
    if (!r) return true;
    if (r->lockWord != 0) return false;
    r->lockWord = lockWordOf(password);
    return true;
}

// Unlocking succeeds only when the layer is locked and the password's word matches.
bool Compositor::UnlockLayer(std::int32_t layerId, std::u16string_view password) {
    record(layerId, "UL");
    LayerRecord* r = layer(layerId);
    if (!r) return true;
    if (r->lockWord == 0 || r->lockWord != lockWordOf(password)) return false;
    r->lockWord = 0;
    return true;
}

void Compositor::MoveLayer(std::int32_t layerId, std::int32_t x, std::int32_t y) {
    record(layerId, "MOV");
    record(x);
    record(y);
    if (LayerRecord* r = layer(layerId)) {
        r->x = x;
        r->y = y;
    }
}

void Compositor::MoveLayerDelta(std::int32_t layerId, std::int32_t dx, std::int32_t dy) {
    if (LayerRecord* r = layer(layerId)) {
        // Adds in 64 bits and clamps. For example, x = INT32_MAX - 1 with dx = 5 stays at
        // INT32_MAX.
        r->x = saturate(std::int64_t(r->x) + dx);
        r->y = saturate(std::int64_t(r->y) + dy);
    }
}

void Compositor::SetViewportOrigin(std::int32_t x, std::int32_t y) {
    // The root moves opposite to the origin. For example, origin (100, 50) puts layer 0 at (-100,
    // -50), shifting every layer under it. A negated INT32_MIN saturates to INT32_MAX.
    LayerRecord* root = layer(0);
    root->x = saturate(-std::int64_t(x));
    root->y = saturate(-std::int64_t(y));
}

void Compositor::SetLayerParent(std::int32_t layerId, std::int32_t parentLayerId) {
    record(layerId, "SLP");
    record(parentLayerId);
    tree_.setParent(layerId, parentLayerId);
}

void Compositor::SetLayerPriorityWithinParent(std::int32_t layerId, std::int32_t priority) {
    tree_.setPriority(layerId, priority);
}

void Compositor::SetLayerSize(std::int32_t layerId, std::int32_t width, std::int32_t height) {
    record(layerId, "SLS");
    record(width);
    record(height);
    if (LayerRecord* r = layer(layerId)) {
        r->explicitWidth = width;
        r->explicitHeight = height;
        r->explicitSize = true;
    }
}

void Compositor::SetLayerBitmap(std::int32_t layerId, std::int32_t bitmapId) {
    if (!acceptBitmapId(bitmapId)) return;
    if (LayerRecord* r = layer(layerId)) r->bitmapId = bitmapId;
}

void Compositor::SetLayerBitmapAlpha(std::int32_t layerId, std::int32_t bitmapId) {
    if (!acceptBitmapId(bitmapId)) return;
    if (LayerRecord* r = layer(layerId)) r->alphaBitmapId = bitmapId;
}

void Compositor::SetLayerBitmapOffset(std::int32_t layerId, std::int32_t xOffset, std::int32_t yOffset) {
    if (LayerRecord* r = layer(layerId)) {
        r->bitmapOffsetX = xOffset;
        r->bitmapOffsetY = yOffset;
    }
}

void Compositor::SetLayerBitmapEffect(std::int32_t layerId, std::int32_t effectId) {
    bool valid = false;
    resources_.effectChecked(effectId, &valid);
    if (!valid) return;
    if (LayerRecord* r = layer(layerId)) r->effectId = effectId;
}

void Compositor::SetLayerRenderMode(std::int32_t layerId, std::int32_t mode) {
    if (LayerRecord* r = layer(layerId)) {
        r->renderMode = mode;
        // renderMode keeps the offscreen-group flag for GetLayerRenderMode. blendMode holds the
        // mode without it, which is what the composer switches on.
        r->blendMode = mode & ~LX_RENDER_OFFSCREEN_GROUP;
    }
}

void Compositor::SetLayerEffectColor(std::int32_t layerId, std::uint32_t color) {
    // Only the low 24 bits are kept, the three bytes channelsOf splits into pixel channels.
    if (LayerRecord* r = layer(layerId)) r->effectColor = color & 0xFFFFFF;
}

void Compositor::SetLayerBorder(std::int32_t layerId, bool visible, std::int32_t size, std::int32_t mode,
                                std::uint32_t color) {
    if (LayerRecord* r = layer(layerId)) {
        r->borderVisible = visible;
        r->borderSize = size;
        r->borderMode = mode;
        r->borderColor = color & 0xFFFFFF;
    }
}

void Compositor::SetLayerClipping(std::int32_t layerId, bool useClipping) {
    if (LayerRecord* r = layer(layerId)) r->clipping = useClipping;
}

void Compositor::SetLayerTiling(std::int32_t layerId, bool bitmapHorizontal, bool bitmapVertical, bool alphaHorizontal,
                                bool alphaVertical) {
    if (LayerRecord* r = layer(layerId)) {
        r->tileBitmapHorizontal = bitmapHorizontal;
        r->tileBitmapVertical = bitmapVertical;
        r->tileAlphaHorizontal = alphaHorizontal;
        r->tileAlphaVertical = alphaVertical;
    }
}

void Compositor::SetLayerVisibility(std::int32_t layerId, std::int32_t visibility) {
    if (LayerRecord* r = layer(layerId)) r->visibility = visibility;
}

std::int32_t Compositor::GetLayerXpos(std::int32_t layerId) const {
    return readLayer(layerId, [](const LayerRecord& r) { return r.x; });
}

std::int32_t Compositor::GetLayerYpos(std::int32_t layerId) const {
    return readLayer(layerId, [](const LayerRecord& r) { return r.y; });
}

std::int32_t Compositor::GetLayerXposWithinControl(std::int32_t layerId) const {
    // The tree sums positions in 64 bits, and the result is clamped to the 32-bit range.
    return saturate(tree_.absolutePosition(layerId).x);
}

std::int32_t Compositor::GetLayerYposWithinControl(std::int32_t layerId) const {
    return saturate(tree_.absolutePosition(layerId).y);
}

std::int32_t Compositor::GetLayerWidth(std::int32_t layerId) const {
    return readLayer(layerId, [this](const LayerRecord& r) { return resources_.extentOf(r).width; });
}

std::int32_t Compositor::GetLayerHeight(std::int32_t layerId) const {
    return readLayer(layerId, [this](const LayerRecord& r) { return resources_.extentOf(r).height; });
}

std::int32_t Compositor::GetLayerPriorityWithinParent(std::int32_t layerId) const {
    return readLayer(layerId, [](const LayerRecord& r) { return r.priority; });
}

std::int32_t Compositor::GetLayerVisibility(std::int32_t layerId) const {
    return readLayer(layerId, [](const LayerRecord& r) { return r.visibility; });
}

std::int32_t Compositor::GetLayerRenderMode(std::int32_t layerId) const {
    return readLayer(layerId, [](const LayerRecord& r) { return r.renderMode; });
}

// An unknown layer gives a default rectangle. Position comes from the tree and size from the
// layer's extent.
LayerRect Compositor::GetLayerRectWithinControl(std::int32_t layerId) const {
    const LayerRecord* r = layer(layerId);
    if (!r) return {};
    LayerExtent extent = resources_.extentOf(*r);
    return {GetLayerXposWithinControl(layerId), GetLayerYposWithinControl(layerId), extent.width, extent.height};
}

void Compositor::Paint(platform::DeviceContext& device, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    // Nothing is drawn while renderMode_ is non-zero or when the rectangle is empty or inverted.
    if (renderMode_ != 0 || right <= left || bottom <= top) return;
    renderer_.render(&device, left, top, right, bottom, false);
}

// Unlike Paint, this renders whatever renderMode_ holds.
bool Compositor::RenderTo(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height,
                          std::int32_t bytesPerLine, std::int32_t bitsPerPixel) {
    return renderer_.renderTo(buffer, width, height, bytesPerLine, bitsPerPixel);
}

void Compositor::RenderToHDC(platform::DeviceContext& device, std::int32_t width, std::int32_t height,
                             bool blackAndWhite) {
    // As with Paint, nothing is drawn while renderMode_ is non-zero.
    if (renderMode_ != 0) return;
    renderer_.renderInBands(device, width, height, blackAndWhite);
}

} // namespace layrix
