#pragma once
#include "tests/support/DocumentDrawing.h"

#include "platform/lang/Numeric.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/EditingContext.h"
#include "velmora/editor/MouseEditing.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/clsCursor.h"
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vl::test {

// The document window as mouse editing sees it, keeping what editing asks
// of it. It has no dialogs to give.
class RecordingEditingWindow : public EditingWindow {
public:
    int32_t voice = 1;
    int32_t page = 1;
    // Where the root layer stands in the control (a scrolled view).
    int32_t rootX = 0, rootY = 0;
    std::map<int32_t, int32_t> visibility;
    int refreshes = 0;
    int32_t pointer = -1;
    int popups = 0;
    std::vector<std::array<int32_t, 4>> ensured;

    int32_t CurrentVoice() const override { return voice; }
    int32_t CurrentPage() const override { return page; }
    void ClientToRoot(int32_t& x, int32_t& y) override {
        x -= rootX;
        y -= rootY;
    }
    void SetLayerVisibility(int32_t layerId, int32_t v) override { visibility[layerId] = v; }
    void Refresh() override { ++refreshes; }
    void SetMousePointer(int32_t p) override { pointer = p; }
    void PopupShapeMenu() override { ++popups; }
    void EnsureVisibleRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        ensured.push_back({x1, y1, x2, y2});
    }
    com::ComPtr<com::IDispatch> NewDialog(const std::string&) override { return nullptr; }
};

// Mouse editing wired as the document window wires it, without the window:
// the layer groups of the page, the hover preview and the playback cursor
// with the document bitmaps, the kit rendered at the zoom, the document's
// session, whose redraw draws the page shown and its shapes, and mouse
// editing on them. Pointer positions are given in page units and sent in
// pixels of the root layer's frame, as the compositor reports them. The
// canvas and the kit are the caller's and outlive the scene.
template <class Window = RecordingEditingWindow>
class EditingScene {
public:
    EditingScene(Canvas& canvas, clsLYXNoot& kit, float zoom) : canvas_(canvas), kit_(kit), zoom_(zoom) {
        layers.PageGroupID = canvas.AddLayerGroup();
        layers.HoverGroupID = canvas.AddLayerGroup();
        layers.PlaybackGroupID = canvas.AddLayerGroup();
        for (int32_t& bitmap : layers.DocBitmapIDs) bitmap = canvas.CreateBitmap(16, 16);
        kit.Render(canvas, zoom);
    }
    virtual ~EditingScene() = default;
    EditingScene(const EditingScene&) = delete;
    EditingScene& operator=(const EditingScene&) = delete;

    // A new document whose shapes draw into the page group.
    std::unique_ptr<ScoreDocument> blankDocument() {
        return std::make_unique<ScoreDocument>(ShapeContext{canvas_, kit_, layers.PageGroupID});
    }

    // Puts the document in the window, in place of the one before, and
    // lets the timer draw it.
    void open(std::unique_ptr<ScoreDocument> opened) {
        editing.reset();
        session.reset();
        document = std::move(opened);
        session = std::make_unique<DocumentSession>(*document, "Untitled");
        session->setViewRedraw([this] {
            redraw();
            return true;
        });
        editing = std::make_unique<MouseEditing>(*session, cursor, pages, kit_, window, layers);
        tick();
    }

    // The window's timer: a changed document is drawn again.
    void tick() { session->Timer1_Timer(); }

    // The window's redraw: the page shown in the voice edited, then the
    // shapes, which take presses only while a voice is edited.
    virtual void redraw() {
        drawPage();
        drawShapes();
    }

    // Pixels of the root layer's frame, as presses come.
    int32_t px(double units) const { return kGroupOffset + platform::toLong(units * zoom_); }

    void press(double x, double y, int32_t flags = 1) { editing->Layrix1_MouseButtonDown(0, flags, px(x), px(y)); }
    // A press on a drawn glyph: the control's event, then the layer's.
    void pressGlyph(int32_t layer, double x, double y, int32_t flags = 1) {
        press(x, y, flags);
        editing->Layrix1_MouseButtonDown(layer, flags, px(x), px(y));
    }
    void release(double x, double y) { editing->Layrix1_MouseButtonUp(0, 1, px(x), px(y)); }
    // A move, reported in client pixels.
    void moveTo(double x, double y) { editing->Layrix1_MouseOver(0, px(x) + window.rootX, px(y) + window.rootY); }

    // The staff of a bar as the last redraw drew it.
    StaffBar drawnBar(int32_t MaatNr, int32_t GroepNr) {
        return drawnStaffBar(pages.Results(), MaatNr, GroepNr, document->PageWidth);
    }

    Window window;
    EditingLayers layers;
    clsCursor cursor;
    clsAllePaginas pages;
    std::unique_ptr<ScoreDocument> document;
    std::unique_ptr<DocumentSession> session;
    std::unique_ptr<MouseEditing> editing;

protected:
    void drawPage() { drawScore(*document, canvas_, kit_, pages, layers.PageGroupID, window.voice, window.page); }
    void drawShapes() { document->Shapes.Draw(window.page, window.voice != 0); }

private:
    Canvas& canvas_;
    clsLYXNoot& kit_;
    float zoom_;
};

} // namespace vl::test
