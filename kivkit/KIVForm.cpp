/*
 * Wraps an existing window, named by the number in hwnd_, and works on it only through the shared
 * platform window operations, and only while that number still names a window. Scripts deal in
 * client sizes. Resize turns them into outer sizes by adding the frame, caption, menu bar and the
 * extra width. Freeze mode 1 fixes the window at the screen origin and fills the screen. While the
 * form is frozen, moves are dropped and the last requested outer size waits in saved_ until freeze
 * mode 0 applies it.
 */
#include "kivkit/KIVForm.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kivkit {

using namespace com;
using platform::ui::WindowMetric;
using platform::ui::WindowOperations;

namespace {

// Scripts may pass any Long; sizes beyond the range stop at its ends.
std::int32_t saturated(std::int64_t value) {
    // Clamps in 64 bits and then narrows, so a sum such as 2147483647 + 10 gives 2147483647
    // instead of wrapping to a negative size.
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Looked up on every call, so each operation below does nothing, or reads 0, as soon as hwnd_ no
// longer names a window.
WindowOperations* KIVForm::window() const {
    WindowOperations& windows = platform::ui::windowOperations();
    return windows.isWindow(platform::ui::WindowNumber(hwnd_)) ? &windows : nullptr;
}

// Client to outer size: w + 2 × sizing frame width + extraWidth_, and h + 2 × sizing frame height
// + menu bar height (only with a menu) + caption height. For example, w = 400 with a frame of 4
// and an extra width of 20 gives 428.
KIVForm::Size KIVForm::outerSize(WindowOperations& windows, std::int32_t w, std::int32_t h) const {
    const auto number = platform::ui::WindowNumber(hwnd_);
    const std::int64_t menu = windows.hasMenu(number) ? windows.metric(WindowMetric::MenuBarHeight) : 0;
    return {saturated(std::int64_t(w) + 2 * std::int64_t(windows.metric(WindowMetric::SizingFrameWidth)) + extraWidth_),
            saturated(std::int64_t(h) + 2 * std::int64_t(windows.metric(WindowMetric::SizingFrameHeight)) + menu +
                      windows.metric(WindowMetric::CaptionHeight))};
}

std::int32_t KIVForm::get_hWnd() { return hwnd_; }

// Stores the number without checking it; window() checks it at each later use.
void KIVForm::put_hWnd(std::int32_t value) { hwnd_ = value; }

std::int32_t KIVForm::get_FreezeMode() { return freezeMode_; }

// The mode is stored before the window call, so frozen() already reports the new mode. Any value
// other than 0 or 1 is kept and counts as frozen, but no window call is made for it.
void KIVForm::put_FreezeMode(std::int32_t value) {
    freezeMode_ = value;
    if (value == 0) unfreezeWindow();
    if (value == 1) freezeWindow();
}

// saved_ is left as it is, so a size saved before this call is still applied when the form is
// unfrozen.
void KIVForm::freezeWindow() {
    WindowOperations* windows = window();
    if (!windows) return;
    const auto number = platform::ui::WindowNumber(hwnd_);
    windows->freeze(number);
    const auto screen = windows->screenSize();
    windows->moveTo(number, 0, 0);
    windows->sizeTo(number, screen.width, screen.height);
}

void KIVForm::unfreezeWindow() {
    // saved_ is emptied before the window check, so a saved size is dropped even when the window
    // is gone.
    const auto saved = std::exchange(saved_, std::nullopt);
    WindowOperations* windows = window();
    if (!windows) return;
    const auto number = platform::ui::WindowNumber(hwnd_);
    windows->unfreeze(number);
    // Only a Resize made while frozen changes the size here; the position stays where freezeWindow
    // put it.
    if (saved) windows->sizeTo(number, saved->width, saved->height);
}

// While frozen, the move is dropped and not remembered.
void KIVForm::MoveTo(std::int32_t x, std::int32_t y) {
    if (frozen()) return;
    if (WindowOperations* windows = window()) windows->moveTo(platform::ui::WindowNumber(hwnd_), x, y);
}

// Takes a client size. While frozen, it only records the outer size, and the last such call wins.
void KIVForm::Resize(std::int32_t w, std::int32_t h) {
    WindowOperations* windows = window();
    if (!windows) return;
    const Size outer = outerSize(*windows, w, h);
    if (frozen())
        saved_ = outer;
    else
        windows->sizeTo(platform::ui::WindowNumber(hwnd_), outer.width, outer.height);
}

std::string KIVForm::get_Caption() { return caption_; }

// caption_ keeps the text without kCaptionPrefix, so get_Caption returns what the script set,
// while the window shows the prefix.
void KIVForm::put_Caption(std::string value) {
    caption_ = std::move(value);
    if (WindowOperations* windows = window())
        windows->setText(platform::ui::WindowNumber(hwnd_), kCaptionPrefix + caption_);
}

// Uses the outer rectangle: a screen width of 1920 and an outer width of 800 give x = 560. Goes
// through MoveTo, so a frozen form stays put.
void KIVForm::CenterScreen() {
    WindowOperations* windows = window();
    if (!windows) return;
    const auto outer = windows->windowRect(platform::ui::WindowNumber(hwnd_));
    const auto screen = windows->screenSize();
    MoveTo(saturated((std::int64_t(screen.width) - outer.width()) / 2),
           saturated((std::int64_t(screen.height) - outer.height()) / 2));
}

// Subtracts the extra width, which outerSize adds back, so put_Width(get_Width()) keeps the
// window's size.
std::int32_t KIVForm::get_Width() {
    WindowOperations* windows = window();
    if (!windows) return 0;
    return saturated(std::int64_t(windows->clientRect(platform::ui::WindowNumber(hwnd_)).width()) - extraWidth_);
}

// Reads the current client height first, so only the width changes.
void KIVForm::put_Width(std::int32_t value) { Resize(value, get_Height()); }

std::int32_t KIVForm::get_Height() {
    WindowOperations* windows = window();
    return windows ? windows->clientRect(platform::ui::WindowNumber(hwnd_)).height() : 0;
}

void KIVForm::put_Height(std::int32_t value) { Resize(get_Width(), value); }

// Reports only whether an extra width is set: 1 or 0.
std::int32_t KIVForm::get_HasExtraWidth() { return extraWidth_ != 0 ? 1 : 0; }

// Going from an extra width of 100 to 150 gives a growth of 50. With a client width C, get_Width
// is C - 100, and Resize asks for client C + 50. After the store, get_Width is again C - 100, so
// the width scripts see stays the same.
HRESULT KIVForm::SetExtraWidth(std::int32_t pixels) {
    if (pixels == extraWidth_) return S_OK;
    const std::int64_t growth = std::int64_t(pixels) - extraWidth_;
    // While frozen, only a saved outer width grows by the same amount, so unfreezing applies it.
    // With nothing saved, only the stored extra width changes.
    if (!frozen())
        Resize(saturated(get_Width() + growth), get_Height()); // with the old extra width still in force
    else if (saved_)
        saved_->width = saturated(saved_->width + growth);
    // Set last because outerSize, called through Resize above, must still use the old extra width.
    extraWidth_ = pixels;
    return S_OK;
}

// A null pointer fails with E_FAIL, not E_POINTER.
HRESULT KIVForm::GetExtraWidth(std::int32_t* pixels) {
    if (!pixels) return E_FAIL;
    *pixels = extraWidth_;
    return S_OK;
}

} // namespace kivkit
