/*
 * First it clears every layer under the page group and releases the beams of the last drawing.
 * When a page is shown while a voice is edited, it lays the shadow and paper. It then lays out the
 * score, reporting each bar on the status bar. Next it sets the page layout and the area to draw.
 * Finally it hands a staff-line drawer to the pages, which break the score into lines and pages
 * and draw the page shown.
 */
#include "velmora/engraving/ScorePageDrawing.h"

#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/MeasureBeams.h"
#include "velmora/engraving/StaffLineDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/TextReplace.h"
#include "velmora/services/clsLanguageChange.h"

#include <string>

namespace vl {

namespace {

constexpr int32_t kShadowColor = 0x000000;

// The shadow is two strips just outside the paper. One runs down the right edge from
// kShadowOffset, for example 8152 to 8202 across; the other runs along the bottom from
// kShadowOffset across. The paper filler then covers 0..w by 0..h.
void drawShadowAndPaper(clsLYXNoot& kit, int32_t group, int32_t paper, const PageView& view) {
    const double w = view.PageWidth, h = view.PageHeight;
    const double offset = ScorePageDrawing::kShadowOffset, width = ScorePageDrawing::kShadowWidth;
    kit.DrawColorRect(group, kShadowColor, w, offset, width, h);
    kit.DrawColorRect(group, kShadowColor, offset, h, w, width);
    kit.DrawFiller(group, paper, 0, 0, w, h);
}

// The voice-measures drawn before lost their layers with the page group's;
// their beam groups and bitmaps go with them, or every page drawn would
// leave its beams behind. Those drawn now make theirs afresh.
void releaseLastDrawing(clsSyncMaatGroep& score, int32_t barCount) {
    // Bars and their voice-measures are numbered from 1, through the counts given.
    for (int32_t i = 1; i <= barCount; ++i) {
        clsSyncMaat& bar = *score.GetSyncMaatItem(i);
        for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) {
            // Only the voice-measures of the last drawing hold anything.
            clsMaat& maat = *bar.GetMaatItem(m);
            if (maat.Engraving().get()) MeasureBeams(maat).Release();
        }
    }
}

} // namespace

void ScorePageDrawing::SetPageLayout(clsAllePaginas& Pages, int32_t PageWidth, int32_t PageHeight) {
    // The right and bottom limits are the page size minus the margins; for the default 8152 by
    // 10556 page they are 7652 and 10135.
    Pages.SetPageLayout(kFirstPageY, kPageY, kFirstLineX, kLineX, PageWidth - kRightMargin, PageHeight - kBottomMargin);
}

void ScorePageDrawing::Redraw(clsAllePaginas& Pages, const Target& target, const Document& document,
                              const PageView& view) {
    // Layers go before the beams are released, and both before anything new is added under the
    // group.
    target.Layrix1->RemoveAllSubLayers(target.PageGroupID);
    releaseLastDrawing(document.Score, document.SyncMaatCount);
    // The scroll view (page 0) and the print view (voice 0) get no shadow or paper.
    if (view.CurrentPage >= 1 && view.CurrentVoice > 0)
        drawShadowAndPaper(target.DrawKit, target.PageGroupID, target.PaperBitmap, view);

    // The callback receives each bar number that is laid out and shows it in the translated status
    // text.
    layOutScoreForDrawing(document.Score, [](int32_t maatNr) {
        SetStatusText(replaceAll(Translate("Doing sync for measure mnr"), "mnr", std::to_string(maatNr)));
    });

    SetStatusText(Translate("Drawing everything."));
    SetPageLayout(Pages, view.PageWidth, view.PageHeight);
    // The scroll view draws the pages' scroll area; a page draws its whole size in page units,
    // from the origin.
    target.DrawKit.SetDrawnArea(view.CurrentPage == 0
                                    ? Pages.ScrollViewArea()
                                    : DrawnArea{0, 0, double(view.PageWidth), double(view.PageHeight)});
    StaffLineDrawing lines({target.Layrix1, document.Score, document.Instruments, target.DrawKit, Pages.Results(),
                            Pages.TextResults(), target.PageGroupID, view.CurrentVoice, document.GroepCount});
    Pages.Redraw(target.Layrix1, document.Score, lines, target.DrawKit, target.PageGroupID, document.SyncMaatCount,
                 document.GroepCount, view.CurrentPage);
}

} // namespace vl
