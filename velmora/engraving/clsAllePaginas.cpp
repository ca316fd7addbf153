#include "velmora/engraving/clsAllePaginas.h"

#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/StaffLines.h"

#include "velmora/model/clsSyncMaatGroep.h"

namespace vl {

namespace {

// The scroll view's line: at the page's origin and never stretched, so its
// right end has no effect.
constexpr double kScrollRight = 6000;

} // namespace

void clsAllePaginas::SetPageLayout(int32_t page1Yunits, int32_t pageYunits, int32_t page1Xunits, int32_t pageXunits,
                                   int32_t pageX2units, int32_t pageY2units) {
    page1Y_ = page1Yunits;
    pageY_ = pageYunits;
    page1X_ = page1Xunits;
    pageX_ = pageXunits;
    pageX2_ = pageX2units;
    pageY2_ = pageY2units;
}

void clsAllePaginas::SetScrollViewPart(double left, double right) { scrollPart_ = {left, right}; }

DrawnArea clsAllePaginas::ScrollViewArea() const {
    constexpr double kEveryHeight = std::numeric_limits<double>::infinity();
    return {scrollPart_.left, -kEveryHeight, scrollPart_.right, kEveryHeight};
}

bool clsAllePaginas::ScrollViewDrew(double left, double right) const {
    return scrollPartDrawn_ && scrollPartDrawn_->left <= left && right <= scrollPartDrawn_->right;
}

std::optional<double> clsAllePaginas::ScrollViewBarX(int32_t bar) const {
    if (!scrollPartDrawn_ || bar < 1 || size_t(bar) > scrollBarStarts_.size()) return std::nullopt;
    return scrollBarStarts_[size_t(bar - 1)];
}

void clsAllePaginas::recordLine(StaffLineDrawer& lines, int32_t first, int32_t last, int32_t MatenCount, double x1,
                                double y, int32_t page, int32_t showpagenr) {
    measures_.AddMeasures(first, last, page);
    if (page == showpagenr) naturalWidth_ = lines.drawLine({first, last, MatenCount, x1, double(pageX2_), y, true});
}

double clsAllePaginas::SystemHeight(int32_t staves) {
    return (staves - 1) * double(kSystemPitch) + StaffLines::kBarHeightUnits;
}

void clsAllePaginas::Redraw(std::shared_ptr<Canvas> Layrix1, const clsSyncMaatGroep& MatenSyncGroep,
                            StaffLineDrawer& lines, clsLYXNoot& r, int32_t groupLID, int32_t MatenCount,
                            int32_t instrumenten, int32_t showpagenr) {
    results_.Clear();
    measures_.Clear();
    texts_.Clear(std::move(Layrix1), r, groupLID);
    scrollPartDrawn_.reset();
    scrollBarStarts_.clear();
    if (showpagenr == kScrollViewPage) {
        naturalWidth_ = lines.drawLine({1, MatenCount, MatenCount, 0, kScrollRight, 0, false, scrollPart_.left,
                                        scrollPart_.right, &scrollBarStarts_});
        scrollPartDrawn_ = scrollPart_;
    }

    const double systemHeight = double(instrumenten) * kSystemPitch;
    double x1 = page1X_, y = page1Y_, x = x1;
    int32_t first = 1, page = 1;
    // A system taller than a page would otherwise move on a page after
    // every bar; a fresh page keeps the line until the line ends.
    bool freshPage = false;
    for (int32_t i = 1; i <= MatenCount; ++i) {
        const double w = MatenSyncGroep.GetSyncMaatItem(i)->WUnits();
        x += w;
        // A line always holds at least one bar: a bar wider than the line
        // it begins stays on it, squeezed by the line's scale, instead of
        // leaving an empty line before it.
        if (x > pageX2_ && i > first) {
            recordLine(lines, first, i - 1, MatenCount, x1, y, page, showpagenr);
            x1 = pageX_;
            first = i;
            x = pageX_ + w;
            y += systemHeight;
            freshPage = false;
        }
        if (y + systemHeight > pageY2_ && !freshPage) {
            page += 1;
            y = pageY_;
            freshPage = true;
        }
    }
    recordLine(lines, first, MatenCount, MatenCount, x1, y, page, showpagenr);
    pageCount_ = page;
}

} // namespace vl
