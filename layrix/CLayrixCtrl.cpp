/*
 * Exposes a layered compositor as an automation control. Each script method converts its arguments
 * and forwards them to compositor_, and methods that move, resize or reparent layers then call
 * mouse_.hoverUpdate. Window messages arrive through paint and the mouse, key and timer handlers,
 * which pass them to the compositor, the mouse tracker or straight to events_. Variants, 16-bit
 * passwords and 8-bit texts are reduced to spans, views and length-limited texts before the
 * compositor sees them. The window's number comes from the global handle table, and the control
 * removes the widget from that table when it is destroyed.
 */
#include "layrix/CLayrixCtrl.h"

#include "layrix/EightBitText.h"
#include "platform/com/SafeArray.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/process/HandleTable.h"
#include "platform/ui/PictureObject.h"
#include "platform/ui/QtApplication.h"
#include "platform/ui/TextBitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace layrix {
namespace {

// The longest texts the control draws, in characters.
constexpr std::size_t kMaxTextCharacters = 9999;
constexpr std::size_t kMaxFaceCharacters = 999;

// The bytes of a byte array held by a variant, directly or by reference.
// Any other kind of value gives no room at all.
std::span<std::uint8_t> byteArrayOf(const com::VARIANT& v) {
    com::SAFEARRAY* array = nullptr;
    // Only an array of one-byte elements is accepted, held directly or through a non-null
    // reference; the span covers safeArrayElementCount elements, so its length is also its size in
    // bytes.
    if (v.vt == (com::VT_ARRAY | com::VT_UI1))
        array = v.parray;
    else if (v.vt == (com::VT_BYREF | com::VT_ARRAY | com::VT_UI1) && v.pparray)
        array = *v.pparray;
    if (!array || array->cbElements != 1 || !array->pvData) return {};
    return {static_cast<std::uint8_t*>(array->pvData), com::safeArrayElementCount(array)};
}

com::IUnknown* objectOf(const com::VARIANT& value) {
    // IUnknown and IDispatch values, direct or by reference, yield the object pointer as it
    // stands; a null reference or any other type gives null.
    switch (value.vt) {
    case com::VT_UNKNOWN: return value.punkVal;
    case com::VT_DISPATCH: return value.pdispVal;
    case com::VT_BYREF | com::VT_UNKNOWN: return value.ppunkVal ? *value.ppunkVal : nullptr;
    case com::VT_BYREF | com::VT_DISPATCH: return value.ppdispVal ? *value.ppdispVal : nullptr;
    default: return nullptr;
    }
}

// A password counts up to its first zero, as a zero-terminated text would.
std::u16string_view untilZero(const std::u16string& text) {
    // find gives npos when there is no zero, and substr(0, npos) keeps the whole text, so a text
    // of a, b, zero, c keeps only a and b.
    return std::u16string_view(text).substr(0, text.find(u'\0'));
}

// What the control draws of a text and in which style: each in the 8-bit
// character set, at most as long as the control takes.
std::string drawnText(const std::string& text) { return eightBitText(text, kMaxTextCharacters); }

platform::ui::TextStyle textStyle(const std::string& fontFace, std::int32_t fontSize, bool bold, bool italic,
                                  bool underline) {
    // The face is cut to kMaxFaceCharacters by the same 8-bit conversion as the text; the size and
    // the three flags pass through unchanged.
    return {eightBitText(fontFace, kMaxFaceCharacters), fontSize, bold, italic, underline};
}

// Copies a picture's three-byte rows into a new Bitmap24 of the same size, reading each picture
// row at its own pitch through row(y).
Bitmap24 bitmapOfPicture(const platform::ui::Picture& picture) {
    Bitmap24 bitmap(picture.width(), picture.height());
    // A size the constructor refused or clamped (negative, too large, or out of memory) leaves an
    // empty bitmap, which is returned without copying.
    if (bitmap.width() != picture.width() || bitmap.height() != picture.height()) return bitmap;
    for (std::int32_t y = 0; y < picture.height(); ++y)
        std::memcpy(bitmap.row(y), picture.row(y), std::size_t(picture.width()) * 3);
    return bitmap;
}

} // namespace

CLayrixCtrl::CLayrixCtrl()
    : events_(unknown(), {DIID__LayrixEvents}), mouse_(compositor_.tree(), compositor_.resources(), *this) {
    // The Qt application must exist before the window widget is created.
    platform::ui::ensureApplication();
    window_ = new LayrixWindow(*this);
    window_->setObjectName("Layrix1");
    mouse_.setWindow(window_);
    // A host may delete the window before the control goes; its number must
    // not outlive it and come to name another widget at the same address.
    QWidget* widget = window_.data();
    // The lambda captures only the widget pointer, not this, so it stays usable if the window
    // outlives the control; the pointer serves only as the key to forget.
    QObject::connect(widget, &QObject::destroyed, [widget] { platform::HandleTable::global().forget(widget); });
}

// The compositor clears its layers as it goes.
CLayrixCtrl::~CLayrixCtrl() {
    // Only a window still held is forgotten and disposed, and forgetting comes first, while the
    // pointer still names that widget.
    if (window_) {
        platform::HandleTable::global().forget(static_cast<QWidget*>(window_.data()));
        window_->dispose();
    }
}

void* CLayrixCtrl::queryExtraInterface(const com::IID& riid) { return events_.queryInterface(riid); }

// --- window and events ---------------------------------------------------

void CLayrixCtrl::raise(std::int32_t eventId, std::span<const std::int32_t> arguments) {
    // Each integer becomes a Variant in order, so the sinks see the arguments in the same
    // positions.
    std::vector<com::Variant> values(arguments.begin(), arguments.end());
    events_.fireArgs(DIID__LayrixEvents, eventId, values);
}

// The rectangle is cut to the window first: only that part can be repainted,
// and a layer or rectangle reaching far beyond it would otherwise overflow
// the window's 32-bit edges and widths.
void CLayrixCtrl::invalidate(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool erase) {
    // Nothing is invalidated in a render mode other than 0, or when there is no window.
    if (compositor_.RenderMode() != 0 || !window_) return;
    const auto cut = [](std::int64_t value, std::int64_t limit) {
        return std::int32_t(std::clamp<std::int64_t>(value, 0, limit));
    };
    const std::int64_t width = window_->width();
    const std::int64_t height = window_->height();
    // For a window 800 wide, left -50 and right 5000 become 0 and 800; a rectangle wholly to the
    // right collapses to 800..800, an empty area.
    window_->invalidate({cut(left, width), cut(top, height), cut(right, width), cut(bottom, height)}, erase);
}

void CLayrixCtrl::paint(platform::DeviceContext& device, const platform::ui::WindowRect& update) {
    // Painting is skipped outside render mode 0, as invalidation is, and the update rectangle
    // reaches the compositor as its four edges.
    if (compositor_.RenderMode() != 0) return;
    compositor_.Paint(device, update.left, update.top, update.right, update.bottom);
}

// A sink may release the last reference to the control while an event is
// being raised; the control stays alive until the message is handled.
void CLayrixCtrl::mouseMove(std::int32_t flags, std::int32_t x, std::int32_t y) {
    com::ComPtr<ILayrix> keepAlive(this);
    mouse_.mouseMove(flags, x, y);
}

void CLayrixCtrl::mouseButtonDown(std::int32_t flags, std::int32_t x, std::int32_t y) {
    com::ComPtr<ILayrix> keepAlive(this);
    mouse_.buttonDown(flags, x, y);
}

void CLayrixCtrl::mouseButtonUp(std::int32_t flags, std::int32_t x, std::int32_t y) {
    com::ComPtr<ILayrix> keepAlive(this);
    mouse_.buttonUp(flags, x, y);
}

void CLayrixCtrl::timer(std::int32_t timerId) {
    com::ComPtr<ILayrix> keepAlive(this);
    mouse_.timer(timerId);
}

void CLayrixCtrl::keyDown(std::int32_t keyCode, std::int32_t shift) {
    com::ComPtr<ILayrix> keepAlive(this);
    // Key events need no mouse tracker and go straight to the sinks with the key code and shift
    // state.
    events_.fire(EventKeyDown, keyCode, shift);
}

void CLayrixCtrl::keyUp(std::int32_t keyCode, std::int32_t shift) {
    com::ComPtr<ILayrix> keepAlive(this);
    events_.fire(EventKeyUp, keyCode, shift);
}

void CLayrixCtrl::keyPress(std::int32_t character) {
    com::ComPtr<ILayrix> keepAlive(this);
    events_.fire(EventKeyPress, character);
}

// --- ILayrix -------------------------------------------------------------

std::int32_t CLayrixCtrl::get_RenderMode() { return compositor_.RenderMode(); }
void CLayrixCtrl::put_RenderMode(std::int32_t mode) { compositor_.SetRenderMode(mode); }

void CLayrixCtrl::MoveLayer(std::int32_t layerId, std::int32_t x, std::int32_t y) {
    compositor_.MoveLayer(layerId, x, y);
    // A layer change that can alter what lies under the pointer is followed by hoverUpdate with
    // that layer's identifier.
    mouse_.hoverUpdate(layerId);
}

void CLayrixCtrl::Refresh() {
    // Invalidates the whole window with erase, under the same render-mode and window checks as
    // invalidate.
    if (compositor_.RenderMode() == 0 && window_) window_->invalidateAll(true);
}

void CLayrixCtrl::SetViewportOrigin(std::int32_t x, std::int32_t y) {
    compositor_.SetViewportOrigin(x, y);
    // hoverUpdate gets 0 where no single layer is named, here and after a bitmap resize.
    mouse_.hoverUpdate(0);
}

std::int32_t CLayrixCtrl::AddBitmap(com::IUnknown* picture) {
    // The answer is -1 when no picture interface is obtained and -2 for a picture that is not a
    // bitmap; otherwise it is the compositor's answer for the copied pixels, which may be an empty
    // bitmap when the picture's size could not be held.
    const auto object = com::queryInterface<platform::ui::IPicture>(picture);
    if (!object) return -1;
    if (object->Type() != std::int32_t(platform::ui::PictureType::Bitmap)) return -2;
    return compositor_.AddBitmap(bitmapOfPicture(object->Pixels()));
}

// On the variant path, objectOf reduces any non-object variant to null before the same checks run.
std::int32_t CLayrixCtrl::dispatch_AddBitmap(const com::VARIANT& picture) { return AddBitmap(objectOf(picture)); }

std::int32_t CLayrixCtrl::newLayer(std::int32_t layerId) {
    // Whatever identifier the compositor answered, including any failure value, is passed to
    // mouse_ and returned unchanged.
    mouse_.layerCreated(layerId);
    return layerId;
}

// Each of the three ways to add a layer ends in newLayer, so mouse_ learns of every layer created
// here.
std::int32_t CLayrixCtrl::AddLayer(std::int32_t bitmapId) { return newLayer(compositor_.AddLayer(bitmapId)); }

std::int32_t CLayrixCtrl::AddLayerBitmapAndAlpha(std::int32_t bitmapId, std::int32_t alphaBitmapId) {
    return newLayer(compositor_.AddLayerBitmapAndAlpha(bitmapId, alphaBitmapId));
}

std::int32_t CLayrixCtrl::AddLayerGroup() { return newLayer(compositor_.AddLayerGroup()); }

std::int32_t CLayrixCtrl::CreateBitmap(std::int32_t width, std::int32_t height) {
    return compositor_.CreateBitmap(width, height);
}

void CLayrixCtrl::SetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y, std::int32_t color) {
    // The int32 colour is reinterpreted bit for bit, so -1 arrives as 0xFFFFFFFF.
    compositor_.SetPixelBitmap(bitmapId, x, y, std::uint32_t(color));
}

void CLayrixCtrl::SetLayerRenderMode(std::int32_t layerId, std::int32_t mode) {
    compositor_.SetLayerRenderMode(layerId, mode);
}

void CLayrixCtrl::SetLayerEffectColor(std::int32_t layerId, std::int32_t color) {
    compositor_.SetLayerEffectColor(layerId, std::uint32_t(color));
}

std::int32_t CLayrixCtrl::GetBitmapWidth(std::int32_t bitmapId) { return compositor_.GetBitmapWidth(bitmapId); }

std::int32_t CLayrixCtrl::GetBitmapHeight(std::int32_t bitmapId) { return compositor_.GetBitmapHeight(bitmapId); }

void CLayrixCtrl::SetLayerPriorityWithinParent(std::int32_t layerId, std::int32_t priority) {
    compositor_.SetLayerPriorityWithinParent(layerId, priority);
}

void CLayrixCtrl::SetLayerParent(std::int32_t layerId, std::int32_t parentLayerId) {
    compositor_.SetLayerParent(layerId, parentLayerId);
    mouse_.hoverUpdate(layerId);
}

std::int32_t CLayrixCtrl::GetLayerPriorityWithinParent(std::int32_t layerId) {
    return compositor_.GetLayerPriorityWithinParent(layerId);
}

void CLayrixCtrl::SetBitmapSizeWithLoss(std::int32_t bitmapId, std::int32_t width, std::int32_t height) {
    compositor_.SetBitmapSizeWithLoss(bitmapId, width, height);
    mouse_.hoverUpdate(0);
}

void CLayrixCtrl::SetLayerSize(std::int32_t layerId, std::int32_t width, std::int32_t height) {
    compositor_.SetLayerSize(layerId, width, height);
    mouse_.hoverUpdate(layerId);
}

void CLayrixCtrl::SetLayerBitmapOffset(std::int32_t layerId, std::int32_t xOffset, std::int32_t yOffset) {
    compositor_.SetLayerBitmapOffset(layerId, xOffset, yOffset);
}

std::int32_t CLayrixCtrl::GetLayerXpos(std::int32_t layerId) { return compositor_.GetLayerXpos(layerId); }
std::int32_t CLayrixCtrl::GetLayerYpos(std::int32_t layerId) { return compositor_.GetLayerYpos(layerId); }

void CLayrixCtrl::MoveLayerDelta(std::int32_t layerId, std::int32_t dx, std::int32_t dy) {
    compositor_.MoveLayerDelta(layerId, dx, dy);
    mouse_.hoverUpdate(layerId);
}

std::int32_t CLayrixCtrl::GetLayerXposWithinControl(std::int32_t layerId) {
    return compositor_.GetLayerXposWithinControl(layerId);
}

std::int32_t CLayrixCtrl::GetLayerYposWithinControl(std::int32_t layerId) {
    return compositor_.GetLayerYposWithinControl(layerId);
}

void CLayrixCtrl::SetLayerBorder(std::int32_t layerId, com::AutomationBool visible, std::int32_t size,
                                 std::int32_t mode, std::int32_t color) {
    compositor_.SetLayerBorder(layerId, visible, size, mode, std::uint32_t(color));
}

void CLayrixCtrl::SetLayerBitmap(std::int32_t layerId, std::int32_t bitmapId) {
    compositor_.SetLayerBitmap(layerId, bitmapId);
}

std::int32_t CLayrixCtrl::GetPixelBitmap(std::int32_t bitmapId, std::int32_t x, std::int32_t y) {
    // The unsigned colour goes back to int32 bit for bit, so values with the top bit set read as
    // negative.
    return std::int32_t(compositor_.GetPixelBitmap(bitmapId, x, y));
}

std::int32_t CLayrixCtrl::CreateBitmapEffect(std::int32_t effectType) {
    return compositor_.CreateBitmapEffect(effectType);
}

void CLayrixCtrl::SetLayerBitmapEffect(std::int32_t layerId, std::int32_t effectId) {
    compositor_.SetLayerBitmapEffect(layerId, effectId);
}

bool CLayrixCtrl::SetBitmapEffectParameter(std::int32_t effectId, const com::VARIANT& parameter,
                                           const com::VARIANT& value) {
    return compositor_.SetBitmapEffectParameter(effectId, parameter, value);
}

bool CLayrixCtrl::QuickOperation1(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return true; }

void CLayrixCtrl::ClearLayers() { compositor_.ClearLayers(); }

void CLayrixCtrl::SetLayerClipping(std::int32_t layerId, com::AutomationBool useClipping) {
    compositor_.SetLayerClipping(layerId, useClipping);
}

void CLayrixCtrl::SetLayerTiling(std::int32_t layerId, com::AutomationBool bitmapHorizontal,
                                 com::AutomationBool bitmapVertical, com::AutomationBool alphaHorizontal,
                                 com::AutomationBool alphaVertical) {
    compositor_.SetLayerTiling(layerId, bitmapHorizontal, bitmapVertical, alphaHorizontal, alphaVertical);
}

void CLayrixCtrl::SetLayerVisibility(std::int32_t layerId, std::int32_t visibility) {
    compositor_.SetLayerVisibility(layerId, visibility);
}

std::int32_t CLayrixCtrl::GetLayerVisibility(std::int32_t layerId) { return compositor_.GetLayerVisibility(layerId); }

std::int32_t CLayrixCtrl::GetLayerRenderMode(std::int32_t layerId) { return compositor_.GetLayerRenderMode(layerId); }

std::int32_t CLayrixCtrl::GetLayerWidth(std::int32_t layerId) { return compositor_.GetLayerWidth(layerId); }
std::int32_t CLayrixCtrl::GetLayerHeight(std::int32_t layerId) { return compositor_.GetLayerHeight(layerId); }

void CLayrixCtrl::RefreshRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    invalidate(left, top, right, bottom, false);
}

void CLayrixCtrl::StatisticsResetLayersDrawn() { compositor_.StatisticsResetLayersDrawn(); }
std::int32_t CLayrixCtrl::StatisticsGetLayersDrawn() { return compositor_.StatisticsGetLayersDrawn(); }
void CLayrixCtrl::StatisticsResetLayersProcessed() { compositor_.StatisticsResetLayersProcessed(); }

std::int32_t CLayrixCtrl::StatisticsGetLayersProcessed() { return compositor_.StatisticsGetLayersProcessed(); }

bool CLayrixCtrl::QuickOperation2(std::int32_t, std::int32_t) { return true; }

void CLayrixCtrl::RemoveLayer(std::int32_t layerId) { compositor_.RemoveLayer(layerId); }
void CLayrixCtrl::RemoveAllSubLayers(std::int32_t layerId) { compositor_.RemoveAllSubLayers(layerId); }

void CLayrixCtrl::SetLayerBitmapAlpha(std::int32_t layerId, std::int32_t bitmapId) {
    compositor_.SetLayerBitmapAlpha(layerId, bitmapId);
}

std::int32_t CLayrixCtrl::Hwnd() {
    if (!window_) return 0;
    // Answers the widget's number in the global handle table under the window kind, cut to int32,
    // or 0 when there is no window.
    return std::int32_t(
        platform::HandleTable::global().add(static_cast<QWidget*>(window_.data()), platform::HandleKind::Window));
}

com::HRESULT CLayrixCtrl::GetControlWindow(std::int32_t* handle) {
    // A null out pointer gives E_POINTER; otherwise the answer is the same number as Hwnd, 0
    // without a window.
    if (!handle) return com::E_POINTER;
    *handle = Hwnd();
    return com::S_OK;
}

com::HRESULT CLayrixCtrl::GetBitmapBytes(std::int64_t* bytes) {
    if (!bytes) return com::E_POINTER;
    *bytes = compositor_.bitmapBytesHeld();
    return com::S_OK;
}

void CLayrixCtrl::RefreshLayer(std::int32_t layerId) {
    const LayerRect rect = compositor_.GetLayerRectWithinControl(layerId);
    // Right and bottom are summed in 64 bits, so a layer near the int32 limit cannot overflow
    // before invalidate cuts the rectangle to the window.
    invalidate(rect.left, rect.top, std::int64_t(rect.left) + rect.width, std::int64_t(rect.top) + rect.height, false);
}

std::int32_t CLayrixCtrl::StatisticsGetLayerCount() { return compositor_.StatisticsGetLayerCount(); }

void CLayrixCtrl::RenderTo(const com::VARIANT& pixelData, std::int32_t width, std::int32_t height,
                           std::int32_t bytesPerLine, std::int32_t bitsPerPixel) {
    // A variant that holds no byte array arrives as an empty span, which the compositor receives
    // with the sizes as given.
    compositor_.RenderTo(byteArrayOf(pixelData), width, height, bytesPerLine, bitsPerPixel);
}

void CLayrixCtrl::RemoveBitmap(std::int32_t bitmapId) { compositor_.RemoveBitmap(bitmapId); }

bool CLayrixCtrl::LockLayer(std::int32_t layerId, const std::u16string& password) {
    // Both lock and unlock see the password only up to its first zero.
    return compositor_.LockLayer(layerId, untilZero(password));
}

bool CLayrixCtrl::UnlockLayer(std::int32_t layerId, const std::u16string& password) {
    return compositor_.UnlockLayer(layerId, untilZero(password));
}

bool CLayrixCtrl::MouseIsOnLayer(std::int32_t layerId) { return mouse_.isOnLayer(layerId); }

void CLayrixCtrl::RenderToHDC(std::int32_t hdc, std::int32_t width, std::int32_t height,
                              com::AutomationBool blackAndWhite) {
    // Device contexts enter the handle table as their DeviceContext base.
    auto* device = static_cast<platform::DeviceContext*>(
        platform::HandleTable::global().find(std::uint32_t(hdc), platform::HandleKind::DeviceContext));
    // When find answers null, nothing is rendered.
    if (device) compositor_.RenderToHDC(*device, width, height, blackAndWhite);
}

std::int32_t CLayrixCtrl::AddBitmapText(const std::string& text, const std::string& fontFace, std::int32_t fontSize,
                                        com::AutomationBool bold, com::AutomationBool italic,
                                        com::AutomationBool underline) {
    constexpr std::int32_t kAll = std::numeric_limits<std::int32_t>::max();
    // The requested part starts at the origin, with the largest width and height an int32 holds.
    return addTextBitmap(text, textStyle(fontFace, fontSize, bold, italic, underline), {0, 0, kAll, kAll});
}

std::int32_t CLayrixCtrl::GetBitmapTextWidth(const std::string& text, const std::string& fontFace,
                                             std::int32_t fontSize, com::AutomationBool bold,
                                             com::AutomationBool italic, com::AutomationBool underline) {
    // Measures the same converted, length-limited line and style that addTextBitmap measures
    // before it takes a part.
    return platform::ui::measureTextBitmap(drawnText(text), textStyle(fontFace, fontSize, bold, italic, underline))
        .width;
}

std::int32_t CLayrixCtrl::GetBitmapTextHeight(const std::string& text, const std::string& fontFace,
                                              std::int32_t fontSize, com::AutomationBool bold,
                                              com::AutomationBool italic, com::AutomationBool underline) {
    return platform::ui::measureTextBitmap(drawnText(text), textStyle(fontFace, fontSize, bold, italic, underline))
        .height;
}

std::int32_t CLayrixCtrl::AddBitmapTextPart(const std::string& text, const std::string& fontFace, std::int32_t fontSize,
                                            com::AutomationBool bold, com::AutomationBool italic,
                                            com::AutomationBool underline, std::int32_t left, std::int32_t top,
                                            std::int32_t width, std::int32_t height) {
    // The window passes through as given, and addTextBitmap hands it to partWithin with the
    // measured size.
    return addTextBitmap(text, textStyle(fontFace, fontSize, bold, italic, underline), {left, top, width, height});
}

std::int32_t CLayrixCtrl::addTextBitmap(const std::string& text, const platform::ui::TextStyle& style,
                                        const platform::ui::TextWindow& window) {
    const std::string line = drawnText(text);
    // partWithin takes the measured size and the requested window and answers the part to draw,
    // whose width and height size the bitmap.
    const platform::ui::TextWindow part =
        platform::ui::partWithin(platform::ui::measureTextBitmap(line, style), window);
    // The new bitmap is black: only the ink needs writing. A part larger
    // than a bitmap can hold gives the empty bitmap of that size without
    // being drawn for nothing. The ink is written before the bitmap joins
    // the list, so a list that cannot grow costs one answer of -1 rather
    // than a message for every pixel.
    Bitmap24 bitmap(part.width, part.height);
    // The size check is how a refused size shows, since the constructor then leaves the bitmap
    // empty rather than the part's size.
    if (!bitmap.isEmpty() && bitmap.width() == part.width && bitmap.height() == part.height) {
        const platform::ui::TextBitmap drawn = platform::ui::renderTextBitmap(line, style, part);
        for (std::int32_t y = 0; y < drawn.height(); ++y)
            for (std::int32_t x = 0; x < drawn.width(); ++x)
                if (drawn.isInk(x, y)) bitmap.setPixel(x, y, 0xFFFFFFu);
    }
    // The bitmap is moved into the compositor, and its answer is returned unchanged.
    return compositor_.AddBitmap(std::move(bitmap));
}

} // namespace layrix
