#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/DrawnArea.h"
#include "velmora/engraving/clsBlueFadeCol.h"
#include "velmora/engraving/clsRenderResults.h"
#include "velmora/engraving/clsRenderResultsMeasure.h"
#include "velmora/engraving/clsRenderTextResults.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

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
    // The part of the line to draw: the bars that lie in it, even partly,
    // get their layers and records; the others only keep their place.
    double shownLeft = -std::numeric_limits<double>::infinity();
    double shownRight = std::numeric_limits<double>::infinity();
    // When given, receives where each bar of the line starts (index 0 for
    // the line's first bar).
    std::vector<double>* barStarts = nullptr;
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

    // The part of the scroll view's line to draw from now on, in page
    // units: a long score's line is drawn where it is seen, not whole.
    // Until told otherwise, the whole line.
    void SetScrollViewPart(double left, double right);
    // The part of the line a scroll view's redraw draws, as the area it
    // shows: every height, between the part's ends.
    DrawnArea ScrollViewArea() const;
    // Whether the last redraw was of the scroll view and drew all of
    // left..right of its line.
    bool ScrollViewDrew(double left, double right) const;
    // Where a bar starts in the scroll view's line after a redraw of it;
    // nothing when the last redraw was of a page or the bar is none.
    std::optional<double> ScrollViewBarX(int32_t bar) const;

    // Empties the records, breaks the score into lines and pages and has
    // the lines of page showpagenr drawn (page 0: the whole score as one
    // line). A system taller than a page takes a page of its own for each
    // line, and a bar wider than a line takes a line of its own, the first
    // bar of the score included: no line is left without a bar.
    void Redraw(std::shared_ptr<Canvas> Layrix1, const clsSyncMaatGroep& MatenSyncGroep, StaffLineDrawer& lines,
                clsLYXNoot& r, int32_t groupLID, int32_t MatenCount, int32_t instrumenten, int32_t showpagenr);

    static constexpr int32_t kSystemPitch = 910;
    // From the top line of the first staff of a system of that many staves
    // to the bottom line of its last.
    static double SystemHeight(int32_t staves);
    // The scroll view's line has its top staff line at y 0 and starts at
    // x 0; what stands above, below, left and right of its staves (high
    // notes, signatures, texts, names and brace) lies within this room.
    static constexpr double kScrollRoomLeft = 1500, kScrollRoomAbove = 700, kScrollRoomBelow = 500,
                            kScrollRoomRight = 300;

private:
    void recordLine(StaffLineDrawer& lines, int32_t first, int32_t last, int32_t MatenCount, double x1, double y,
                    int32_t page, int32_t showpagenr);

    clsRenderResults results_;
    clsRenderResultsMeasure measures_;
    clsBlueFadeCol fade_;
    clsRenderTextResults texts_;
    struct Part {
        double left, right;
    };
    static constexpr Part kWholeLine{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    Part scrollPart_ = kWholeLine;
    std::optional<Part> scrollPartDrawn_;
    std::vector<double> scrollBarStarts_;
    int32_t pageCount_ = 100;
    int32_t naturalWidth_ = 0;
    int32_t page1Y_ = 1800, pageY_ = 750, page1X_ = 1000, pageX_ = 500, pageX2_ = 7652, pageY2_ = 10556;
};

} // namespace vl
