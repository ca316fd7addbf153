#pragma once
#include "velmora/editor/PrintRun.h"

#include <functional>

namespace sorvex {
class IPrinting;
}

namespace vl {

class Canvas;
class DocumentScene;
class DocumentSession;
class ViewState;
class clsAllePaginas;

// Printing on a document window: its page and voice, changed through the
// window's view state, its drawing kit's glyph set, its redraw without undo
// snapshots, and its compositor's scene, which the printing control's device
// context receives page by page. While the view lives the window's scroll
// bars keep their ranges and places, so that the screen comes back scrolled
// as it was.
class WindowPrintView : public PrintView {
public:
    // What of the window printing works on: its view state, scene, page
    // layout, session and canvas, and the hold of its scroll bars' ranges.
    struct Window {
        ViewState& view;
        DocumentScene& scene;
        const clsAllePaginas& pages;
        DocumentSession& session;
        Canvas& canvas;
        std::function<void(bool held)> holdScrollRanges;
    };

    WindowPrintView(Window window, sorvex::IPrinting& printing);
    ~WindowPrintView() override;
    WindowPrintView(const WindowPrintView&) = delete;
    WindowPrintView& operator=(const WindowPrintView&) = delete;

    int32_t CurrentPage() const override;
    void CurrentPage(int32_t page) override;
    int32_t CurrentVoice() const override;
    void CurrentVoice(int32_t voice) override;
    float Zoom() const override;
    void RenderGlyphs(float zoom) override;
    int32_t PageCount() const override;
    int32_t PageWidth() const override;
    int32_t PageHeight() const override;
    void RedrawWithoutSnapshot() override;
    ScenePlacement Placement() const override;
    void Place(const ScenePlacement& placement) override;
    void RenderPage(PrintTarget& target) override;

private:
    Window window_;
    sorvex::IPrinting& printing_;
};

} // namespace vl
