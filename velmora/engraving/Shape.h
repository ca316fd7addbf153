#pragma once
#include "velmora/engraving/DrawnArea.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ravelle {
class ChunkWriter;
class ChunkReader;
} // namespace ravelle

namespace vl {

class Canvas;
class clsLYXNoot;

// The changed flag of a document's free shapes: the shape group and every
// shape in it hold the same one, so a shape that ends a drag reports the
// whole group as changed. The document window polls it and clears it after
// its redraw.
class clsShapeGroepChange {
public:
    void Change(bool value) {
        change_ = value;
        if (value) ++timesRaised_;
    }
    bool Change() const { return change_; }
    // How often the flag was raised, which the redraw's lowering leaves.
    uint64_t TimesRaised() const { return timesRaised_; }

private:
    bool change_ = false;
    uint64_t timesRaised_ = 0;
};

// What every shape draws with: the document window's compositor, its drawing
// kit, the layer group its layers hang under and the area the window draws,
// which it sets before every drawing. A text draws only the part of itself
// that lies in that area, so that a text far larger than the page costs no
// more than the area; without an area, the kit's last drawing or the
// page a document starts with bounds it. The canvas, the
// kit and the area must outlive the shapes.
struct ShapeContext {
    Canvas& canvas;
    clsLYXNoot& kit;
    int32_t parentLID;
    const DrawnArea* drawnArea = nullptr;
};

// The window system's pointer shapes, as GetMousePointer answers them.
namespace pointer {
inline constexpr int32_t kDefault = 0;
inline constexpr int32_t kText = 3; // text cursor
inline constexpr int32_t kMove = 5; // four-way arrow
inline constexpr int32_t kSizeUpRight = 6; // diagonal, upper right to lower left
inline constexpr int32_t kSizeUpDown = 7;
inline constexpr int32_t kSizeUpLeft = 8; // diagonal, upper left to lower right
inline constexpr int32_t kSizeLeftRight = 9;
} // namespace pointer

// A free shape on a page: what the shape group and the document window ask
// of every kind of shape. Pointer positions are pixels of the compositor,
// all in one frame for the whole of a drag; only their differences count.
// Positions in page units are doubles.
class Shape {
public:
    virtual ~Shape() = default;

    // Written before the shape's record in the document; it selects the
    // class when the document is read.
    virtual std::string ShapeTypeName() const = 0;
    virtual void NewDirty(std::shared_ptr<clsShapeGroepChange> ndirty) = 0;
    // The window has removed every layer of the last drawing.
    virtual void Cleared() = 0;
    // Removes the last drawing; on page PageNr draws the shape again, red
    // with grab handles when HasGrab, else black without.
    virtual void Draw(int32_t PageNr, bool HasGrab) = 0;
    // Every press: the point of a drag to come, and the end of any drag.
    virtual void MouseButtonDownLayer0(int32_t mXpos, int32_t mYpos) = 0;
    // A press on a layer: starts a drag when the layer is one of the shape's.
    virtual void MButtonDownLayer(int32_t LayerID) = 0;
    // Whether the pointer is over the shape's main layer.
    virtual bool MButtonDownAtArea() = 0;
    virtual void MouseMoveLayer0(int32_t mXpos, int32_t mYpos) = 0;
    virtual void StopDragging() = 0;
    // Ends a drag without reporting its move: the document is being put
    // back to how the press found it.
    virtual void CancelDragging() = 0;
    // The pointer shape wanted over the shape's layers; 0 elsewhere.
    virtual int32_t GetMousePointer() = 0;
    virtual void WriteTo(ravelle::ChunkWriter& x) const = 0;
    // Reads the shape's record. A record that holds a value the shape cannot
    // show is refused before anything of the shape changes.
    virtual void ReadFrom(ravelle::ChunkReader& x) = 0;
};

} // namespace vl
