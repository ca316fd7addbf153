#pragma once
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/StaffLineDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/model/clsSyncMaat.h"

#include <cstdint>
#include <memory>

namespace vl::test {

// Draws the score of a document as its window does: the page group
// emptied, empty staves given their rests, changed bars laid out, then the
// page shown (0: the scroll view) in the voice edited. The window draws
// its shapes next.
inline void drawScore(ScoreDocument& document, Canvas& canvas, clsLYXNoot& kit, clsAllePaginas& pages,
                      int32_t pageGroup, int32_t voice, int32_t page) {
    std::shared_ptr<Canvas> shared(std::shared_ptr<Canvas>{}, &canvas);
    canvas.RemoveAllSubLayers(pageGroup);
    document.Shapes.Cleared();
    layOutScoreForDrawing(document.Score);
    pages.SetPageLayout(1800, 750, 1000, 500, document.PageWidth - 500, document.PageHeight - 421);
    pages.TextResults().Clear(shared, kit, pageGroup);
    StaffLineDrawing lines({shared, document.Score, document.Instruments, kit, pages.Results(), pages.TextResults(),
                            pageGroup, voice, document.GroepCount()});
    pages.Redraw(shared, document.Score, lines, kit, pageGroup, document.SyncMaatCount(), document.GroepCount(), page);
}

// Where a staff of a drawn bar lies, from the render results.
struct StaffBar {
    double BarX = 0, BarY = 0, WUnits = 0;
    bool drawn = false;
    double yOf(int32_t NoteNr) const { return BarY + (NoteNr - 4) * 35; }
    double at(double fraction) const { return BarX + WUnits * fraction; }
};

// Finds a staff of a drawn bar by probing the render results along its
// middle line; not drawn when no point of the page selects it.
inline StaffBar drawnStaffBar(clsRenderResults& results, int32_t MaatNr, int32_t GroepNr, double pageWidth) {
    StaffBar bar;
    bar.BarY = results.GetBarYByMaatNrGroepNr(MaatNr, GroepNr);
    for (double x = 0; x < pageWidth; x += 5) {
        results.Select_(x, bar.BarY);
        if (results.GetMaatNr() == MaatNr && results.GetGroepNr() == GroepNr) {
            bar.BarX = results.GetBarX();
            bar.WUnits = results.GetWUnits();
            bar.drawn = true;
            break;
        }
    }
    return bar;
}

} // namespace vl::test
