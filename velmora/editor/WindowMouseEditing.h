#pragma once
#include "velmora/editor/MouseEditing.h"
#include "velmora/editor/ToolChoice.h"
#include "velmora/editor/clsCursor.h"

#include "platform/com/ComPtr.h"
#include "platform/com/EventSink.h"

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QObject;
class QWidget;

namespace ravelle {
class _UCFormChoice;
}

namespace vl {

class DocumentScene;
class DocumentSession;
class DrawnPages;
class ViewNavigation;
class ViewState;
struct DocumentMenus;

// Editing with the mouse in a document window: the window's compositor
// events, the palette's tool choice and the tool, dots, triplet and shape
// menu entries go to the toolkit-free editing, which sees the window
// through this class.
class WindowMouseEditing final : public EditingWindow {
public:
    // What of the window the editing works on: its session, scene, page
    // layout, view state and scrolling, its palette (null without one), its
    // menus, the object whose life bounds the window's connections, the
    // compositor control's widget, and its two staff commands that tools
    // start.
    struct Window {
        DocumentSession& session;
        DocumentScene& scene;
        DrawnPages& pages;
        const ViewState& view;
        ViewNavigation& navigation;
        ravelle::_UCFormChoice* palette;
        const DocumentMenus& menus;
        QObject* connections;
        QWidget* compositorControl;
        std::function<void()> changeInstrumentsAndBars;
        std::function<void()> changeMeasureCount;
    };

    explicit WindowMouseEditing(Window window);
    ~WindowMouseEditing() override;
    WindowMouseEditing(const WindowMouseEditing&) = delete;
    WindowMouseEditing& operator=(const WindowMouseEditing&) = delete;

    clsCursor EditCursor;
    ToolChoice& Tools() { return tools_; }
    MouseEditing& Editing() { return editing_; }

    int32_t CurrentVoice() const override;
    int32_t CurrentPage() const override;
    void ClientToRoot(int32_t& x, int32_t& y) override;
    void SetLayerVisibility(int32_t layerId, int32_t visibility) override;
    void Refresh() override;
    void SetMousePointer(int32_t pointer) override;
    void PopupShapeMenu() override;
    void EnsureVisibleRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    com::ComPtr<com::IDispatch> NewDialog(const std::string& factoryMember) override;

private:
    void connectCompositor();
    void connectPalette();
    void connectMenus();
    void showChecks();

    QAction* menuEntry(const char* name, std::optional<int> index = {}) const;

    Window window_;
    ToolChoice tools_;
    MouseEditing editing_;
    com::ComPtr<com::EventSink> compositorSink_;
    uint32_t compositorCookie_ = 0;
    com::ComPtr<com::EventSink> paletteSink_;
    uint32_t paletteCookie_ = 0;
};

} // namespace vl
