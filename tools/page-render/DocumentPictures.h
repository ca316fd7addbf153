#pragma once
#include "tools/page-render/PageKit.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/ScorePageDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <QImage>

#include <cstdint>

namespace pagerender {

// A part of a page in page units.
struct PageRegion {
    double x, y, width, height;
};

// A document's pages drawn as its window draws them (the score through
// the page layout, then the free shapes of the page) and composed into
// pictures on white paper, as a printer or the window's background shows
// them.
class DocumentPictures {
public:
    // Gives the kit the window's own pictures, so it must be fresh.
    explicit DocumentPictures(PageKit& kit);

    // Where a document's shapes draw.
    vl::ShapeContext shapeContext() { return {kit_.canvas, kit_.kit, pageGroup_}; }

    // Renders the glyph set at the zoom unless it is rendered at it.
    void setZoom(float zoom);

    // Draws a page of the document (0: the scroll view); the page layout's
    // records describe it afterwards.
    void draw(vl::ScoreDocument& document, const vl::PageView& view);

    // The drawn page whole, with its shadow in page view; the scroll view's
    // line with room for what stands above, below and left of it.
    QImage picture(const vl::ScoreDocument& document, const vl::PageView& view);
    QImage picture(const PageRegion& region);

    vl::clsAllePaginas Pages;

private:
    PageKit& kit_;
    int32_t paperGroup_ = 0;
    int32_t pageGroup_ = 0;
    float zoom_ = 0;
};

} // namespace pagerender
