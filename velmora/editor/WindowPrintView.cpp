#include "velmora/editor/WindowPrintView.h"

#include "velmora/editor/frmTestVM.h"

#include "layrix/LayrixConstants.h"
#include "sorvex/IPrinting.h"

namespace vl {

namespace {

// The compositor's root layer: its place is the negated viewport origin.
constexpr int32_t kRootLayer = 0;

} // namespace

WindowPrintView::WindowPrintView(frmTestVM& window, sorvex::IPrinting& printing)
    : window_(window), view_(window.View()), printing_(printing) {
    window_.HoldScrollRanges(true);
}

WindowPrintView::~WindowPrintView() { window_.HoldScrollRanges(false); }

int32_t WindowPrintView::CurrentPage() const { return view_.CurrentPage(); }
void WindowPrintView::CurrentPage(int32_t page) { view_.ShowPage(page); }
int32_t WindowPrintView::CurrentVoice() const { return view_.CurrentVoice(); }
void WindowPrintView::CurrentVoice(int32_t voice) { view_.ChooseVoice(voice); }

float WindowPrintView::Zoom() const { return window_.DrawKit->GetZoomin(); }
void WindowPrintView::RenderGlyphs(float zoom) { window_.DrawKit->Render(window_.canvas(), zoom); }

int32_t WindowPrintView::PageCount() const { return window_.Pages.GetMaxPageNr(); }
int32_t WindowPrintView::PageWidth() const { return window_.PageWidth(); }
int32_t WindowPrintView::PageHeight() const { return window_.PageHeight(); }

void WindowPrintView::SetNoAdd() { window_.History().noAdd = true; }
void WindowPrintView::Redraw() { window_.Redraw(); }

ScenePlacement WindowPrintView::Placement() const {
    layrix::ILayrix& layrix = *window_.Layrix1();
    return {-layrix.GetLayerXpos(kRootLayer),
            -layrix.GetLayerYpos(kRootLayer),
            layrix.GetLayerXpos(window_.PageGroupID),
            layrix.GetLayerYpos(window_.PageGroupID),
            isShown(window_.HoverGroupID),
            isShown(window_.PlaybackGroupID)};
}

void WindowPrintView::Place(const ScenePlacement& placement) {
    layrix::ILayrix& layrix = *window_.Layrix1();
    window_.PlaceViewport(placement.viewportX, placement.viewportY);
    layrix.MoveLayer(window_.PageGroupID, placement.pageGroupX, placement.pageGroupY);
    show(window_.HoverGroupID, placement.hoverVisible);
    show(window_.PlaybackGroupID, placement.playbackVisible);
}

void WindowPrintView::RenderPage(PrintTarget& target) {
    window_.Layrix1()->RenderToHDC(printing_.get_printingHDC(), target.PrintingWidth(), target.PrintingHeight(), true);
}

// The window's groups show as the root does, which always shows.
bool WindowPrintView::isShown(int32_t group) const {
    const int32_t visibility = window_.Layrix1()->GetLayerVisibility(group);
    return visibility == layrix::LX_VIS_SHOW || visibility == layrix::LX_VIS_INHERIT;
}

// A hidden group hides its whole subtree: the preview and the cursor under
// it have visibilities of their own. A shown one is as the window made it.
void WindowPrintView::show(int32_t group, bool shown) {
    window_.Layrix1()->SetLayerVisibility(group, shown ? layrix::LX_VIS_INHERIT : layrix::LX_VIS_HIDEALL);
}

} // namespace vl
