#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/clsBlueFadeCol.h"
#include "velmora/engraving/clsRenderResults.h"
#include "velmora/engraving/clsRenderResultsMeasure.h"
#include "velmora/engraving/clsRenderTextResults.h"

#include <cstdint>
#include <memory>

namespace vl {

class clsLYXNoot;
class clsSyncMaatGroep;

// One staff line to draw: bars StartMaatNr to EndMaatNr of a score of
// MatenCount bars, from x1 with its top staff line at y; stretched, its
// bars fill the line up to x2.
struct StaffLineRequest {
    int32_t StartMaatNr, EndMaatNr, MatenCount;
    double x1, x2, y;
    bool stretch;
};

// What draws one staff line for the page layout; it answers the line's
// natural width.
class StaffLineDrawer {
public:
    virtual ~StaffLineDrawer() = default;
    virtual int32_t drawLine(const StaffLineRequest& line) = 0;
};

// The page layout of a document window: it breaks the score's bars into
// staff lines and pages, records which bars lie in which line on which
// page, and draws only the page shown (or, in scroll view, the whole score
// as one unbroken line). It owns the records of what was drawn, which stay
// the same objects for its whole life.
class clsAllePaginas {
public:
    clsRenderResults& Results() { return results_; }
    clsRenderResultsMeasure& ResultsMeasure() { return measures_; }
    clsRenderTextResults& TextResults() { return texts_; }
    clsBlueFadeCol& FadeColors() { return fade_; }
    int32_t GetMaxPageNr() const { return pageCount_; }
    // The natural width of the last line drawn.
    int32_t GetMaxX() const { return naturalWidth_; }

    // Where lines stand: the first line's top staff line on page 1 and on
    // later pages, the first line's left end and every other line's, the
    // right limit lines break before and stretch to, and the bottom limit a
    // system must not pass.
    void SetPageLayout(int32_t page1Yunits, int32_t pageYunits, int32_t page1Xunits, int32_t pageXunits,
                       int32_t pageX2units, int32_t pageY2units);

    // Empties the records, breaks the score into lines and pages and has
    // the lines of page showpagenr drawn (page 0: the whole score as one
    // line). A system taller than a page takes a page of its own for each
    // line, and a bar wider than a line takes a line of its own.
    void Redraw(std::shared_ptr<Canvas> Layrix1, const clsSyncMaatGroep& MatenSyncGroep, StaffLineDrawer& lines,
                clsLYXNoot& r, int32_t groupLID, int32_t MatenCount, int32_t instrumenten, int32_t showpagenr);

    static constexpr int32_t kSystemPitch = 910;

private:
    void recordLine(StaffLineDrawer& lines, int32_t first, int32_t last, int32_t MatenCount, double x1, double y,
                    int32_t page, int32_t showpagenr);

    clsRenderResults results_;
    clsRenderResultsMeasure measures_;
    clsBlueFadeCol fade_;
    clsRenderTextResults texts_;
    int32_t pageCount_ = 100;
    int32_t naturalWidth_ = 0;
    int32_t page1Y_ = 1800, pageY_ = 750, page1X_ = 1000, pageX_ = 500, pageX2_ = 7652, pageY2_ = 10556;
};

} // namespace vl
