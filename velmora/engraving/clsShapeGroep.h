#pragma once
#include "velmora/engraving/Shape.h"
#include "velmora/model/clsObjectVector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

// The free shapes of one document in list order, the order in which they
// were added. Every drawing and mouse call goes to every shape in that
// order, so a later shape lies on top, and the last shape in the list wins
// a hit test. The group and all its shapes share one changed flag.
//
// The group knows no kind of shape. It releases nothing of a shape that
// leaves it: its layers go with the window's next redraw.
class clsShapeGroep {
public:
    clsShapeGroep();

    bool IsChanged() const { return change_->Change(); }
    void ClearChanged() { change_->Change(false); }
    uint64_t TimesChanged() const { return change_->TimesRaised(); }

    // Appends the shape, hands it the group's flag and reports a change.
    void AddShape(std::shared_ptr<Shape> newshape);
    // Removes the last place that holds this very shape; reports a change
    // also when it holds none.
    void RemoveShape(const std::shared_ptr<Shape>& remshape);
    int32_t ShapeCount() const { return shapes_.Count(); }
    // The shape at 1 to ShapeCount; subscript out of range elsewhere.
    const std::shared_ptr<Shape>& ShapeItem(int32_t Index) const { return shapes_.ItemInUse(Index); }
    void Clear();

    void Cleared();
    void Draw(int32_t PageNr, bool HasGrab);
    void MouseButtonDownLayer0(int32_t mXpos, int32_t mYpos);
    void MButtonDownLayer(int32_t LayerID);
    // Whether the pointer is over any shape; every shape is asked.
    bool MButtonDownAtArea();
    // The last shape in list order under the pointer; null when none is.
    std::shared_ptr<Shape> MButtonDownAtAreaGetShape();
    void MouseMoveLayer0(int32_t mXpos, int32_t mYpos);
    void StopDragging();
    void CancelDragging();
    // The last pointer shape in list order that is not the default.
    int32_t GetMousePointer();

private:
    // The shapes as the call starts, each visited once in list order and
    // kept alive for the whole call.
    std::vector<std::shared_ptr<Shape>> inListOrder() const;

    clsObjectVector<Shape> shapes_;
    std::shared_ptr<clsShapeGroepChange> change_;
};

} // namespace vl
