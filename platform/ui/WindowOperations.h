#pragma once
#include "platform/ui/WindowRect.h"

#include <cstdint>
#include <string>

// What a host or a script may do to a top-level window that someone else
// made, named by its number of the handle table (kind Window): place it,
// caption it, and switch it into a full-screen freeze and back. Every
// operation on a number that names no such window does nothing and answers
// empty values, so a stale number never reaches a window.
//
// The outer rectangle is the whole window with its frame; the client
// rectangle is the area below the menu bar. Both are in screen coordinates.
namespace platform::ui {

using WindowNumber = std::uint32_t;

struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The sizes of the parts around a client area that the system adds to every
// framed window: the sizing frame on each side, the menu bar, the caption.
enum class WindowMetric { SizingFrameWidth, SizingFrameHeight, MenuBarHeight, CaptionHeight };

class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    virtual bool isWindow(WindowNumber window) const = 0;
    // Moves the outer rectangle's top-left corner; neither sizes, raises nor
    // activates the window.
    virtual void moveTo(WindowNumber window, std::int32_t x, std::int32_t y) = 0;
    // Sizes the outer rectangle, keeping its top-left corner; neither raises
    // nor activates the window.
    virtual void sizeTo(WindowNumber window, std::int32_t width, std::int32_t height) = 0;
    virtual WindowRect windowRect(WindowNumber window) const = 0;
    virtual WindowRect clientRect(WindowNumber window) const = 0;
    virtual std::string text(WindowNumber window) const = 0;
    virtual void setText(WindowNumber window, const std::string& text) = 0;
    // True for a window with a menu bar, also while freezing hides it.
    virtual bool hasMenu(WindowNumber window) const = 0;
    // Frameless, on top of other windows, menu bar hidden. The window keeps
    // what it had, and unfreeze gives exactly that back; freezing a frozen
    // window and unfreezing one that is not frozen change nothing.
    virtual void freeze(WindowNumber window) = 0;
    virtual void unfreeze(WindowNumber window) = 0;
    virtual bool isFrozen(WindowNumber window) const = 0;
    virtual ScreenSize screenSize() const = 0;
    virtual std::int32_t metric(WindowMetric which) const = 0;
};

// The operations in force: those on the Qt application's top-level widgets
// unless another set is installed.
WindowOperations& windowOperations();
// Installs a set (not owned); nullptr restores the Qt one.
void setWindowOperations(WindowOperations* operations);

} // namespace platform::ui
