/*
 * Lets a print run drive a document window: page, voice, zoom, glyphs, placement and redraws go to
 * the window's view state, scene and session, and each page is drawn by the compositor into the
 * printing control's device context. The scroll bar hold lasts exactly as long as this object: it
 * is set on construction and released on destruction, each only when the callback is given. A
 * print run can thus change page, zoom and placement while the window's scroll bars keep their
 * ranges.
 */
#include "velmora/editor/WindowPrintView.h"

#include "velmora/editor/DocumentScene.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/ViewState.h"
#include "velmora/engraving/clsAllePaginas.h"

#include "layrix/ILayrix.h"
#include "sorvex/IPrinting.h"

#include <utility>

namespace vl {

WindowPrintView::WindowPrintView(Window window, sorvex::IPrinting& printing)
    : window_(std::move(window)), printing_(printing) {
    if (window_.holdScrollRanges) window_.holdScrollRanges(true);
}

WindowPrintView::~WindowPrintView() {
    if (window_.holdScrollRanges) window_.holdScrollRanges(false);
}

int32_t WindowPrintView::CurrentPage() const { return window_.view.CurrentPage(); }
void WindowPrintView::CurrentPage(int32_t page) { window_.view.ShowPage(page); }
int32_t WindowPrintView::CurrentVoice() const { return window_.view.CurrentVoice(); }
void WindowPrintView::CurrentVoice(int32_t voice) { window_.view.ChooseVoice(voice); }

// The zoom is read from the drawing kit; RenderGlyphs renders the kit's glyphs again at a given
// zoom into the window's canvas.
float WindowPrintView::Zoom() const { return window_.scene.DrawKit().GetZoomin(); }
void WindowPrintView::RenderGlyphs(float zoom) { window_.scene.DrawKit().Render(window_.canvas, zoom); }

// The page count is the highest page number of the layout.
int32_t WindowPrintView::PageCount() const { return window_.pages.GetMaxPageNr(); }
int32_t WindowPrintView::PageWidth() const { return window_.session.document().PageWidth; }
int32_t WindowPrintView::PageHeight() const { return window_.session.document().PageHeight; }

void WindowPrintView::RedrawWithoutSnapshot() { window_.session.RedrawWithoutSnapshot(); }

ScenePlacement WindowPrintView::Placement() const { return window_.scene.Placement(); }
void WindowPrintView::Place(const ScenePlacement& placement) { window_.scene.Place(placement); }

void WindowPrintView::RenderPage(PrintTarget& target) {
    // The whole compositor scene is drawn into the printer's device context, scaled to the
    // target's printing width and height.
    window_.scene.Compositor().RenderToHDC(printing_.get_printingHDC(), target.PrintingWidth(), target.PrintingHeight(),
                                           true);
}

} // namespace vl
