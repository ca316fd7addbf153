#include "velmora/editor/DrawnPages.h"

#include "velmora/editor/DocumentScene.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/ViewState.h"
#include "velmora/engraving/ScorePageDrawing.h"

#include <algorithm>
#include <utility>

namespace vl {

DrawnPages::DrawnPages(const ViewState& view, DocumentScene& scene, std::shared_ptr<Canvas> canvas)
    : view_(view), scene_(scene), canvas_(std::move(canvas)) {}

void DrawnPages::DrawScore(ScoreDocument& document, const Columns& shown) {
    if (view_.IsScrollView()) {
        const Columns part = ScrollViewPartAround(shown);
        pages_.SetScrollViewPart(part.left, part.right);
        drawnArea_ = {part.left, -clsAllePaginas::kScrollRoomAbove, part.right, DrawnHeight(document)};
    } else {
        drawnArea_ = {0, 0, double(document.PageWidth), double(document.PageHeight)};
    }
    document.Shapes.Cleared(); // the drawing removes every layer of the page group
    ScorePageDrawing::Redraw(pages_, {canvas_, scene_.DrawKit(), scene_.PageGroupID(), scene_.DocBitmapIDs()[0]},
                             {document.Score, document.Instruments, document.SyncMaatCount(), document.GroepCount()},
                             {document.PageWidth, document.PageHeight, view_.CurrentVoice(), view_.CurrentPage()});
}

void DrawnPages::DrawShapes(ScoreDocument& document) {
    document.Shapes.Draw(view_.CurrentPage(), view_.CurrentVoice() >= 1);
}

double DrawnPages::DrawnWidth(const ScoreDocument& document) const {
    return view_.IsScrollView() ? pages_.GetMaxX() : document.PageWidth;
}

// The scroll view reaches the room round its line: above its top staff
// line and left of its start, where the scroll values go below 0, and
// below its lowest staff when the staves reach further than a page.
double DrawnPages::DrawnHeight(const ScoreDocument& document) const {
    if (!view_.IsScrollView()) return document.PageHeight;
    const double system = double(document.GroepCount()) * clsAllePaginas::kSystemPitch;
    return std::max<double>(document.PageHeight, system + clsAllePaginas::kScrollRoomBelow);
}

DrawnPages::Columns DrawnPages::ScrollViewPartAround(const Columns& shown) {
    const double width = shown.right - shown.left;
    return {shown.left - width, shown.right + width};
}

} // namespace vl
