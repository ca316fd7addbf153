#pragma once
#include "platform/ui/WindowOperations.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Window operations on windows that exist only in memory, for tests: each
// window is its outer rectangle, its styles and its text. The client area
// is what the frame, the caption and a shown menu bar leave of the outer
// rectangle, by the metrics given. Installs itself while alive.
namespace platform::ui {

struct WindowMetrics {
    std::int32_t sizingFrameWidth = 4;
    std::int32_t sizingFrameHeight = 4;
    std::int32_t menuBarHeight = 20;
    std::int32_t captionHeight = 23;
};

class FakeWindowOperations final : public WindowOperations {
public:
    struct Window {
        WindowRect outer;
        bool hasMenu = false;
        bool menuShown = false;
        bool frameless = false;
        bool topmost = false;
        std::string text;
        // Every text the window was given, in order.
        std::vector<std::string> texts;
        // What freezing took; there while frozen.
        struct Styles {
            bool frameless;
            bool topmost;
            bool menuShown;
        };
        std::unique_ptr<Styles> beforeFreeze;
    };

    explicit FakeWindowOperations(ScreenSize screen = {1024, 768}, WindowMetrics metrics = {});
    ~FakeWindowOperations() override;
    FakeWindowOperations(const FakeWindowOperations&) = delete;
    FakeWindowOperations& operator=(const FakeWindowOperations&) = delete;

    // A framed window with the outer rectangle given, and a shown menu bar
    // when asked; answers its number of the handle table.
    WindowNumber addWindow(WindowRect outer, bool withMenu);
    void removeWindow(WindowNumber window);
    // The window of a number that addWindow answered and that is still there.
    Window& window(WindowNumber window);

    bool isWindow(WindowNumber window) const override;
    void moveTo(WindowNumber window, std::int32_t x, std::int32_t y) override;
    void sizeTo(WindowNumber window, std::int32_t width, std::int32_t height) override;
    WindowRect windowRect(WindowNumber window) const override;
    WindowRect clientRect(WindowNumber window) const override;
    std::string text(WindowNumber window) const override;
    void setText(WindowNumber window, const std::string& text) override;
    bool hasMenu(WindowNumber window) const override;
    void freeze(WindowNumber window) override;
    void unfreeze(WindowNumber window) override;
    bool isFrozen(WindowNumber window) const override;
    ScreenSize screenSize() const override { return screen_; }
    std::int32_t metric(WindowMetric which) const override;

private:
    Window* find(WindowNumber window) const;

    ScreenSize screen_;
    WindowMetrics metrics_;
    std::map<WindowNumber, std::unique_ptr<Window>> windows_;
    WindowOperations* previous_;
};

} // namespace platform::ui
