/*
 * Holds the document's free shapes in a one-based clsObjectVector and passes each drawing and
 * mouse call to them through a snapshot taken by inListOrder. Each added shape gets the group's
 * shared change object, and AddShape, RemoveShape and Clear each raise it, so the flag reports
 * edits by the group and by its shapes. Hit and pointer queries ask every shape and keep the last
 * positive answer.
 */
#include "velmora/engraving/clsShapeGroep.h"

#include "platform/lang/RuntimeError.h"

namespace vl {

clsShapeGroep::clsShapeGroep() : change_(std::make_shared<clsShapeGroepChange>()) {}

void clsShapeGroep::AddShape(std::shared_ptr<Shape> newshape) {
    if (!newshape) platform::raiseError(platform::ErrObjectNotSet);
    // The reference is taken before the pointer is moved into the list, so the shape can still be
    // reached to hand it the flag.
    Shape& added = *newshape;
    shapes_.Add(std::move(newshape));
    added.NewDirty(change_);
    change_->Change(true);
}

void clsShapeGroep::RemoveShape(const std::shared_ptr<Shape>& remshape) {
    shapes_.RemoveItem(remshape);
    change_->Change(true);
}

void clsShapeGroep::Clear() {
    shapes_.Clear();
    change_->Change(true);
}

std::vector<std::shared_ptr<Shape>> clsShapeGroep::inListOrder() const {
    // The copy, indexed from 1 to Count, lets a shape's callback add or remove shapes without
    // disturbing the loop, and its shared pointers keep each shape alive for the call.
    std::vector<std::shared_ptr<Shape>> shapes;
    shapes.reserve(size_t(shapes_.Count()));
    for (int32_t i = 1; i <= shapes_.Count(); ++i) shapes.push_back(shapes_.Item(i));
    return shapes;
}

void clsShapeGroep::Cleared() {
    for (const auto& shape : inListOrder()) shape->Cleared();
}

void clsShapeGroep::Draw(int32_t PageNr, bool HasGrab) {
    for (const auto& shape : inListOrder()) shape->Draw(PageNr, HasGrab);
}

void clsShapeGroep::MouseButtonDownLayer0(int32_t mXpos, int32_t mYpos) {
    for (const auto& shape : inListOrder()) shape->MouseButtonDownLayer0(mXpos, mYpos);
}

void clsShapeGroep::MButtonDownLayer(int32_t LayerID) {
    for (const auto& shape : inListOrder()) shape->MButtonDownLayer(LayerID);
}

bool clsShapeGroep::MButtonDownAtArea() {
    bool any = false;
    // The call comes before the ||, so every shape is asked even after a hit.
    for (const auto& shape : inListOrder()) any = shape->MButtonDownAtArea() || any;
    return any;
}

std::shared_ptr<Shape> clsShapeGroep::MButtonDownAtAreaGetShape() {
    std::shared_ptr<Shape> hit;
    for (const auto& shape : inListOrder())
        if (shape->MButtonDownAtArea()) hit = shape;
    return hit;
}

void clsShapeGroep::MouseMoveLayer0(int32_t mXpos, int32_t mYpos) {
    for (const auto& shape : inListOrder()) shape->MouseMoveLayer0(mXpos, mYpos);
}

void clsShapeGroep::StopDragging() {
    for (const auto& shape : inListOrder()) shape->StopDragging();
}

void clsShapeGroep::CancelDragging() {
    for (const auto& shape : inListOrder()) shape->CancelDragging();
}

int32_t clsShapeGroep::GetMousePointer() {
    int32_t wanted = pointer::kDefault;
    for (const auto& shape : inListOrder())
        if (const int32_t code = shape->GetMousePointer(); code != pointer::kDefault) wanted = code;
    return wanted;
}

} // namespace vl
