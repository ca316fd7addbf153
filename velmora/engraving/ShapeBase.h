#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/Shape.h"

namespace vl {

// What the four kinds of shape share: where they draw, their page, the
// shared changed flag, and dragging by the pointer. A drag runs from a
// press on one of the shape's layers to the next release or the next
// press; either end reports a drag that moved the shape as a change, so a
// move is never lost when the release goes astray.
class ShapeBase : public Shape {
public:
    void NewDirty(std::shared_ptr<clsShapeGroepChange> ndirty) override { changed_ = std::move(ndirty); }
    void MouseButtonDownLayer0(int32_t mXpos, int32_t mYpos) override;
    void MouseMoveLayer0(int32_t mXpos, int32_t mYpos) override;
    void StopDragging() override;
    void CancelDragging() override { dragging_ = false; }

    int32_t PageNr() const { return page_; }
    bool Dragging() const { return dragging_; }

    // Colours of the shapes: red while editing, black on paper.
    static constexpr int32_t kEditColor = 0x0000FF;
    static constexpr int32_t kPaperColor = 0x000000;
    static int32_t colorFor(bool hasGrab) { return hasGrab ? kEditColor : kPaperColor; }

protected:
    ShapeBase(const ShapeContext& context, int32_t pageNr);

    // Moves what the drag holds by (dx, dy) page units.
    virtual void moveBy(double dx, double dy) = 0;

    void startDragging();
    // Removes a layer or bitmap of the last drawing unless there is none,
    // and forgets it.
    void removeLayer(int32_t& layerId);
    void removeBitmap(int32_t& bitmapId);
    bool pointerIsOn(int32_t layerId);
    // The area a picture of the shape is made for: the window's; without
    // one (outside a document window) the kit's last score drawing, or else
    // the page a document starts with, so that no picture costs more than
    // a page.
    const DrawnArea& areaShown() const;

    ShapeContext where_;
    int32_t page_;

private:
    void reportChange();

    int32_t lastX_ = 0, lastY_ = 0;
    bool dragging_ = false;
    bool moved_ = false;
    std::shared_ptr<clsShapeGroepChange> changed_;
};

} // namespace vl
