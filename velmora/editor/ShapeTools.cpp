/*
 * Turns presses of the shape tools into new free shapes on the page shown, and hands select-tool
 * presses and moves to the document's shape group. add chooses the shape class by the cursor's
 * tool id, and a text shape comes from a modal dialog. A right press on a text shape stores it in
 * selected_ and opens the pop-up menu, whose Edit later works on that stored shape through the
 * same dialog.
 */
#include "velmora/editor/ShapeTools.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/MessageService.h"
#include "platform/ui/InputFlags.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/EditorDialog.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"

namespace vl {

namespace {

// The size of a new rectangle, slur or hairpin in page units.
constexpr double kNewWidth = 300, kNewHeight = 200;
constexpr int32_t kDotSign = 8;
constexpr int32_t kNewBorder = 8;

// The document bitmap of each stretched-image tool.
int32_t pictureSlot(int32_t tool) {
    // Only these three tools have their own slot; every other tool falls to slot 5, so add's
    // default branch gives any unlisted tool that bitmap.
    switch (tool) {
    case clsCursor::kAddBowUp: return 2;
    case clsCursor::kAddBowDown: return 3;
    case clsCursor::kAddDecrescendo: return 4;
    default: return 5;
    }
}

} // namespace

// When the text fits the code page this answers true with no message; otherwise the message box
// shows the text itself after the translated sentence.
bool storableText(const std::string& text) {
    if (platform::fitsCodePage(text)) return true;
    platform::msgBox(Translate("This text holds a character that a document cannot store:") + " " + text);
    return false;
}

void ShapeTools::add(double x, double y) {
    const ShapeContext& where = c_.document().shapeContext();
    const int32_t page = c_.window.CurrentPage();
    std::shared_ptr<Shape> shape;
    switch (const int32_t tool = c_.cursor.CursorID) {
    case clsCursor::kAddPoint: shape = std::make_shared<clsShapeImage>(where, page, x, y, kDotSign); break;
    case clsCursor::kAddRectangle:
        // The rectangle runs from the press point 300 to the right and 200 down: a press at (1000,
        // 500) gives (1000, 500) to (1300, 700).
        shape = std::make_shared<clsShapeRect>(where, page, x, y, x + kNewWidth, y + kNewHeight, kNewBorder);
        break;
    case clsCursor::kAddText: shape = newTextShape(x, y); break;
    default:
        // Every tool not handled above becomes a stretched image over the same 300 × 200 box,
        // using the bitmap id that the layers' table holds at the tool's slot.
        shape = std::make_shared<clsShapeStrechedImage>(where, page, x, y, x + kNewWidth, y + kNewHeight,
                                                        c_.layers.DocBitmapIDs[size_t(pictureSlot(tool))]);
        break;
    }
    // shape is null only when the text dialog was cancelled or its answer did not fit; then
    // nothing is added.
    if (shape) c_.document().Shapes.AddShape(shape);
}

std::shared_ptr<Shape> ShapeTools::newTextShape(double x, double y) {
    EditorDialog dialog(c_.window, "FORMETS");
    dialog.Constructor(std::string("Arial"), int32_t(100), std::string("[Text]"), int32_t(2));
    // A cancel, or an answer that TextShapeAnswerFits rejects, gives null and add leaves it out.
    if (!dialog.ShowModal()) return nullptr;
    const TextShapeAnswer answer = ReadTextShapeAnswer(dialog.object());
    if (!TextShapeAnswerFits(answer)) return nullptr;
    return std::make_shared<clsShapeText>(c_.document().shapeContext(), c_.window.CurrentPage(), x, y, answer.text,
                                          answer.face, answer.size, answer.mode);
}

void ShapeTools::selectPress(int32_t Xpos, int32_t Ypos, int32_t Flags) {
    clsShapeGroep& shapes = c_.document().Shapes;
    // The press reaches the shape group before the shape under it is asked for, so the group sees
    // every press, whatever the button.
    shapes.MouseButtonDownLayer0(Xpos, Ypos);
    const std::shared_ptr<Shape> shape = shapes.MButtonDownAtAreaGetShape();
    // Only a right press on a text shape replaces selected_; any other press leaves the last one,
    // so Edit still acts on the last text shape whose menu opened.
    if (shape && Flags == platform::ui::MouseRight && shape->ShapeTypeName() == clsShapeText::kTypeName) {
        selected_ = shape;
        c_.window.PopupShapeMenu();
    }
}

void ShapeTools::selectMove(int32_t Xpos, int32_t Ypos) {
    clsShapeGroep& shapes = c_.document().Shapes;
    shapes.MouseMoveLayer0(Xpos, Ypos);
    // The pointer shape is whatever the group reports after it has handled the move.
    c_.window.SetMousePointer(shapes.GetMousePointer());
}

void ShapeTools::mnuShapeEdit_Click() {
    auto* text = dynamic_cast<clsShapeText*>(selected_.get());
    // selected_ may be empty or hold a shape that is not text; then Edit does nothing.
    if (!text) return;
    EditorDialog dialog(c_.window, "FORMETS");
    dialog.Constructor(text->TextFontFace(), text->TextSize(), text->TextString(), text->TextMode());
    // The dialog starts from the shape's current face, size, text and mode; the view is redrawn
    // only when the dialog was confirmed and the edit was applied.
    if (dialog.ShowModal() && ApplyTextShapeEdit(*text, ReadTextShapeAnswer(dialog.object()))) c_.session.Redraw();
}

} // namespace vl
