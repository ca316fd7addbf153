#pragma once
#include "velmora/editor/EditingContext.h"

#include <cstdint>
#include <memory>

namespace vl {

class Shape;

// The free shapes under the mouse: the shape tools add a dot, rectangle,
// slur, hairpin or text at the press point on the page shown; the select
// tool drags shapes and opens the pop-up menu of a text shape, whose Edit
// command edits the text.
class ShapeTools {
public:
    explicit ShapeTools(EditingContext& context) : c_(context) {}

    // A press of a shape tool at a point in page units.
    void add(double x, double y);
    // A select press on the control, in the root layer's frame.
    void selectPress(int32_t Xpos, int32_t Ypos, int32_t Flags);
    // A select move, in the same frame as the press.
    void selectMove(int32_t Xpos, int32_t Ypos);
    // The pop-up menu's Edit on the selected text shape.
    void mnuShapeEdit_Click();

    // The last text shape whose menu was opened.
    const std::shared_ptr<Shape>& SelectedShape() const { return selected_; }

private:
    std::shared_ptr<Shape> newTextShape(double x, double y);

    EditingContext& c_;
    std::shared_ptr<Shape> selected_;
};

// Whether a text can be stored in a document; otherwise the user is told
// and false is answered.
bool storableText(const std::string& text);

} // namespace vl
