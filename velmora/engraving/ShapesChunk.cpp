/*
 * Writes a shape group as a count followed by each shape's type name and record, and reads that
 * data back into a new list without touching any group. Read builds each shape through
 * NewShapeNamed, lets the shape fill itself from its record, and raises at the first refusal.
 * Replace then swaps a group's contents for a finished list, so a caller reads the whole chunk
 * before replacing.
 */
#include "velmora/engraving/ShapesChunk.h"

#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsShapeGroep.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/ChunkStream.h"

namespace vl {

void ShapesChunk::Write(ravelle::ChunkWriter& x, const clsShapeGroep& shapes) {
    x.writeLong(shapes.ShapeCount());
    // Runs over indices 1 to ShapeCount to match the group's 1-based ShapeItem. The write order is
    // the order Read rebuilds.
    for (int32_t i = 1; i <= shapes.ShapeCount(); ++i) {
        const Shape& shape = *shapes.ShapeItem(i);
        // The name comes before the record so that the reader can create the right shape type
        // before that record is read.
        x.writeString(shape.ShapeTypeName());
        shape.WriteTo(x);
    }
}

std::vector<std::shared_ptr<Shape>> ShapesChunk::Read(ravelle::ChunkReader& x) const {
    const int32_t count = x.readLong();
    // A count of zero is valid and yields an empty list.
    if (count < 0)
        platform::raiseError(shaperecord::kErrInvalidFileFormat,
                             "Invalid shapes chunk: a count of " + std::to_string(count) + " shapes");
    // Grown shape by shape: the count alone claims no memory.
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int32_t i = 1; i <= count; ++i) {
        const std::string name = x.readString();
        std::shared_ptr<Shape> shape = NewShapeNamed(name);
        // The format holds no per-shape length, so after an unknown name the rest of the chunk
        // cannot be located and the whole read stops.
        if (!shape) platform::raiseError(shaperecord::kErrInvalidFileFormat, "Unknown shape " + name);
        shape->ReadFrom(x);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

void ShapesChunk::Replace(clsShapeGroep& group, const std::vector<std::shared_ptr<Shape>>& shapes) {
    // Clearing first keeps the new shapes from being appended to the old ones.
    group.Clear();
    for (const auto& shape : shapes) group.AddShape(shape);
}

std::shared_ptr<Shape> ShapesChunk::NewShapeNamed(const std::string& typeName) const {
    if (typeName == clsShapeImage::kTypeName) return std::make_shared<clsShapeImage>(context_, 0, 0, 0, 0);
    if (typeName == clsShapeText::kTypeName)
        return std::make_shared<clsShapeText>(context_, 0, 0, 0, "X", "Arial", 100, clsShapeText::kLeftAligned);
    if (typeName == clsShapeRect::kTypeName) return std::make_shared<clsShapeRect>(context_, 0, 0, 0, 0, 0, 0);
    if (typeName == clsShapeStrechedImage::kTypeName)
        return std::make_shared<clsShapeStrechedImage>(context_, 0, 0, 0, 0, 0, 0);
    return nullptr;
}

} // namespace vl
