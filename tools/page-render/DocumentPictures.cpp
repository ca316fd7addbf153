/*
 * Draws a document's page into the compositor canvas and composes the result into a QImage. The
 * constructor adds the window pictures and creates two layer groups: one for white paper and one
 * for the page. draw() redraws the score through the page layout into the page group, then draws
 * the free shapes. picture() paints the paper for a region and reads the canvas back in bands.
 * setZoom() must run before picture(), because zoom_ starts at 0 and would give a 0 by 0 image.
 */
#include "tools/page-render/DocumentPictures.h"

#include "platform/lang/Numeric.h"
#include "velmora/engraving/EngravingConstants.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace pagerender {

namespace {

// The number of rows read from the control in each render pass.
constexpr int32_t kBandRows = 1024;

// Truncates toward zero. For example, 10.7 units at zoom 1 give 10 pixels.
int32_t pixels(double units, float zoom) { return int32_t(units * zoom); }

} // namespace

DocumentPictures::DocumentPictures(PageKit& kit) : kit_(kit) {
    kit_.addWindowPictures();
    paperGroup_ = kit_.canvas.AddLayerGroup();
    pageGroup_ = kit_.canvas.AddLayerGroup();
}

// Skips rendering only when the zoom is unchanged and the kit is already rendered, so the first
// call always renders.
void DocumentPictures::setZoom(float zoom) {
    if (zoom == zoom_ && kit_.kit.Rendered) return;
    kit_.kit.Render(kit_.canvas, zoom);
    zoom_ = zoom;
}

void DocumentPictures::draw(vl::ScoreDocument& document, const vl::PageView& view) {
    // Uses the aliasing constructor with an empty owner. Redraw gets a shared_ptr to the canvas
    // that never deletes it.
    const std::shared_ptr<vl::Canvas> canvas(std::shared_ptr<vl::Canvas>{}, &kit_.canvas);
    vl::ScorePageDrawing::Redraw(
        Pages, {canvas, kit_.kit, pageGroup_, PageKit::kPaperBitmap},
        {document.Score, document.Instruments, document.SyncMaatCount(), document.GroepCount()}, view);
    // Clears the previous shapes first, so those of an earlier page are not drawn twice.
    document.Shapes.Cleared();
    document.Shapes.Draw(view.CurrentPage, view.CurrentVoice >= 1);
}

QImage DocumentPictures::picture(const vl::ScoreDocument& document, const vl::PageView& view) {
    if (view.CurrentPage == vl::kScrollViewPage) {
        using Layout = vl::clsAllePaginas;
        // In the scroll view the picture is one system tall, and it is widened on the left and
        // right and heightened above and below by the room constants.
        const double system = Layout::SystemHeight(document.GroepCount());
        return picture({-Layout::kScrollRoomLeft, -Layout::kScrollRoomAbove,
                        Layout::kScrollRoomLeft + Pages.GetMaxX() + Layout::kScrollRoomRight,
                        Layout::kScrollRoomAbove + system + Layout::kScrollRoomBelow});
    }
    // Adds the shadow to width and height only when CurrentVoice is above 0.
    const double shadow =
        view.CurrentVoice > 0 ? vl::ScorePageDrawing::kShadowOffset + vl::ScorePageDrawing::kShadowWidth : 0;
    return picture({0, 0, view.PageWidth + shadow, view.PageHeight + shadow});
}

QImage DocumentPictures::picture(const PageRegion& region) {
    kit_.canvas.RemoveAllSubLayers(paperGroup_);
    kit_.kit.DrawColorRect(paperGroup_, vl::kWhite, region.x, region.y, region.width, region.height);
    // Each edge is converted on its own and the size is taken as their difference, so regions that
    // touch get no gap. For example, x = 0.5 and width 1 at zoom 3 give left 1, right int(4.5) =
    // 4, and width 3.
    const int32_t left = pixels(region.x, zoom_), top = pixels(region.y, zoom_);
    const int32_t width = pixels(region.x + region.width, zoom_) - left;
    const int32_t height = pixels(region.y + region.height, zoom_) - top;
    // Composed a band at a time, so a page at the printer's size needs no
    // second copy of itself.
    QImage image(width, height, QImage::Format_BGR888);
    for (int32_t bandTop = 0; bandTop < height; bandTop += kBandRows) {
        const int32_t rows = std::min(kBandRows, height - bandTop);
        // Shifts both groups so the band's top row lands at the canvas origin. For example, a
        // height of 2500 gives bands of 1024, 1024 and 452 rows.
        for (int32_t group : {paperGroup_, pageGroup_}) kit_.canvas.MoveLayer(group, -left, -top - bandTop);
        const QImage band = kit_.image(width, rows);
        for (int32_t y = 0; y < rows; ++y)
            std::memcpy(image.scanLine(bandTop + y), band.constScanLine(y), size_t(width) * 3);
    }
    // Moves the groups back to the origin so later drawing and pictures start from the same place.
    for (int32_t group : {paperGroup_, pageGroup_}) kit_.canvas.MoveLayer(group, 0, 0);
    return image;
}

} // namespace pagerender
