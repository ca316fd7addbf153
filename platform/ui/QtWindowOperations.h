#pragma once
#include "platform/ui/WindowOperations.h"

class QWidget;

// Window operations on the top-level widgets of the Qt application. A number
// counts only while it names one of them, so the hidden message windows that
// share the handle table, child widgets and dead widgets are never touched.
//
// The metrics are those of the window manager's decorations as Qt reports
// them for a shown framed window (none before one is shown, and none on a
// platform that draws no decorations), and the height of a menu bar in the
// application's style.
namespace platform::ui {

class QtWindowOperations final : public WindowOperations {
public:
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
    ScreenSize screenSize() const override;
    std::int32_t metric(WindowMetric which) const override;

    // The top-level widget a number names; null for any other number.
    static QWidget* topLevelWidget(WindowNumber window);
};

} // namespace platform::ui
