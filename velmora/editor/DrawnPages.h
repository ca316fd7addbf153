#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/Shape.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <memory>

namespace vl {

class DocumentScene;
class ScoreDocument;
class ViewState;

// The page layout of a document window with the render results of its last
// drawing, and what that drawing showed: the page, or in the scroll view the
// part of the score's one line around what is in view. The document's
// shapes read the area drawn; mouse editing, the playback follow and the
// scroll bars read the layout.
class DrawnPages {
public:
    // A stretch of the scroll view's line, in page units.
    struct Columns {
        double left, right;
    };

    DrawnPages(const ViewState& view, DocumentScene& scene, std::shared_ptr<Canvas> canvas);

    clsAllePaginas& Pages() { return pages_; }
    const clsAllePaginas& Pages() const { return pages_; }
    // Where the document's shapes find the area drawn.
    const DrawnArea* Area() const { return &drawnArea_; }

    // Draws the score on the page shown, or in the scroll view the part of
    // the line around the columns shown; then, once the window has shown
    // the page count (which may move it to another page), the shapes of the
    // page shown.
    void DrawScore(ScoreDocument& document, const Columns& shown);
    void DrawShapes(ScoreDocument& document);
    // Whether the scroll view's drawing holds the columns shown.
    bool Drew(const Columns& shown) const { return pages_.ScrollViewDrew(shown.left, shown.right); }
    // The width of what is drawn in page units: the page, or in scroll view
    // the score's one line; and its height, with the scroll view's room
    // below the lowest staff.
    double DrawnWidth(const ScoreDocument& document) const;
    double DrawnHeight(const ScoreDocument& document) const;
    // A view's width of the line on each side of what is shown is drawn
    // with it, so that scrolling draws anew only now and then.
    static Columns ScrollViewPartAround(const Columns& shown);

private:
    const ViewState& view_;
    DocumentScene& scene_;
    std::shared_ptr<Canvas> canvas_;
    clsAllePaginas pages_;
    DrawnArea drawnArea_;
};

} // namespace vl
