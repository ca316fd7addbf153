/*
 * Keeps test windows in a map keyed by the numbers the global handle table hands out, and answers
 * the window operations from that map while this object is installed. Every lookup goes through
 * find, which accepts a number only while the table still maps it, as a window, to the same
 * object. A removed or reused number therefore acts as no window: operations on it do nothing and
 * queries answer empty values. Freezing saves the frame, topmost and menu styles, and unfreezing
 * puts them back.
 */
#include "platform/ui/FakeWindowOperations.h"

#include "platform/process/HandleTable.h"

#include <stdexcept>

namespace platform::ui {

// The previous operations are taken before installing this one, so fakes made inside one another
// must be destroyed in reverse order for each destructor to restore the right one.
FakeWindowOperations::FakeWindowOperations(ScreenSize screen, WindowMetrics metrics)
    : screen_(screen), metrics_(metrics), previous_(&windowOperations()) {
    setWindowOperations(this);
}

FakeWindowOperations::~FakeWindowOperations() {
    // Numbers of windows still held leave the handle table, so they name nothing once the fake is
    // gone.
    for (const auto& [number, window] : windows_) HandleTable::global().remove(number);
    setWindowOperations(previous_);
}

WindowNumber FakeWindowOperations::addWindow(WindowRect outer, bool withMenu) {
    auto window = std::make_unique<Window>();
    window->outer = outer;
    window->hasMenu = withMenu;
    window->menuShown = withMenu;
    const WindowNumber number = HandleTable::global().add(window.get(), HandleKind::Window);
    windows_.emplace(number, std::move(window));
    return number;
}

void FakeWindowOperations::removeWindow(WindowNumber window) {
    // The table entry is removed only when the map held the number, so an unknown number leaves
    // the table untouched.
    if (windows_.erase(window)) HandleTable::global().remove(window);
}

FakeWindowOperations::Window& FakeWindowOperations::window(WindowNumber window) {
    Window* found = find(window);
    if (!found) throw std::out_of_range("no such fake window");
    return *found;
}

FakeWindowOperations::Window* FakeWindowOperations::find(WindowNumber window) const {
    const auto it = windows_.find(window);
    if (it == windows_.end() || HandleTable::global().find(window, HandleKind::Window) != it->second.get())
        return nullptr;
    return it->second.get();
}

bool FakeWindowOperations::isWindow(WindowNumber window) const { return find(window) != nullptr; }

void FakeWindowOperations::moveTo(WindowNumber window, std::int32_t x, std::int32_t y) {
    // Width and height are kept: outer {10,10,110,60} moved to (0,5) becomes {0,5,100,55}.
    if (Window* w = find(window)) w->outer = {x, y, x + w->outer.width(), y + w->outer.height()};
}

void FakeWindowOperations::sizeTo(WindowNumber window, std::int32_t width, std::int32_t height) {
    if (Window* w = find(window))
        w->outer = {w->outer.left, w->outer.top, w->outer.left + width, w->outer.top + height};
}

WindowRect FakeWindowOperations::windowRect(WindowNumber window) const {
    const Window* w = find(window);
    return w ? w->outer : WindowRect{};
}

WindowRect FakeWindowOperations::clientRect(WindowNumber window) const {
    const Window* w = find(window);
    if (!w) return {};
    WindowRect client = w->outer;
    // With the default metrics, a framed window with outer {0,0,200,100} and its menu shown gets
    // client {4,47,196,96}: 4 in at the sides and bottom, and 4 plus 23 plus 20 at the top.
    // Frozen, it is frameless with no menu shown, so client equals outer.
    if (!w->frameless) {
        client.left += metrics_.sizingFrameWidth;
        client.right -= metrics_.sizingFrameWidth;
        client.top += metrics_.sizingFrameHeight + metrics_.captionHeight;
        client.bottom -= metrics_.sizingFrameHeight;
    }
    if (w->menuShown) client.top += metrics_.menuBarHeight;
    return client;
}

std::string FakeWindowOperations::text(WindowNumber window) const {
    const Window* w = find(window);
    return w ? w->text : std::string();
}

void FakeWindowOperations::setText(WindowNumber window, const std::string& text) {
    if (Window* w = find(window)) {
        w->text = text;
        w->texts.push_back(text);
    }
}

bool FakeWindowOperations::hasMenu(WindowNumber window) const {
    const Window* w = find(window);
    // While frozen, the menu counts as shown when it was shown before freezing, even though
    // freezing hides it.
    return w && w->hasMenu && (w->beforeFreeze ? w->beforeFreeze->menuShown : w->menuShown);
}

void FakeWindowOperations::freeze(WindowNumber window) {
    Window* w = find(window);
    // A second freeze returns early, so the saved styles are never overwritten by the frozen ones.
    if (!w || w->beforeFreeze) return;
    w->beforeFreeze = std::make_unique<Window::Styles>(Window::Styles{w->frameless, w->topmost, w->menuShown});
    w->frameless = true;
    w->topmost = true;
    w->menuShown = false;
}

void FakeWindowOperations::unfreeze(WindowNumber window) {
    Window* w = find(window);
    if (!w || !w->beforeFreeze) return;
    w->frameless = w->beforeFreeze->frameless;
    w->topmost = w->beforeFreeze->topmost;
    w->menuShown = w->beforeFreeze->menuShown;
    w->beforeFreeze.reset();
}

bool FakeWindowOperations::isFrozen(WindowNumber window) const {
    const Window* w = find(window);
    return w && w->beforeFreeze;
}

std::int32_t FakeWindowOperations::metric(WindowMetric which) const {
    switch (which) {
    case WindowMetric::SizingFrameWidth: return metrics_.sizingFrameWidth;
    case WindowMetric::SizingFrameHeight: return metrics_.sizingFrameHeight;
    case WindowMetric::MenuBarHeight: return metrics_.menuBarHeight;
    case WindowMetric::CaptionHeight: return metrics_.captionHeight;
    }
    return 0;
}

} // namespace platform::ui
