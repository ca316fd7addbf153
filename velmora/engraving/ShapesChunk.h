#pragma once
#include "velmora/engraving/Shape.h"

#include <memory>
#include <string>
#include <vector>

namespace vl {

class clsShapeGroep;

// The contents of a document's shapes chunk (the chunk's framing is the
// document's): the shape count, then for each shape in list order its type
// name and its record.
//
// Reading builds every shape first and refuses the whole chunk, with the
// invalid-file-format error (321), at a negative count, an unknown type name
// or a record a shape refuses; the stream's own errors for a chunk that ends
// early pass on. Only a chunk read whole replaces a group's shapes, so a
// refused one changes nothing.
class ShapesChunk {
public:
    explicit ShapesChunk(const ShapeContext& context) : context_(context) {}

    static void Write(ravelle::ChunkWriter& x, const clsShapeGroep& shapes);
    std::vector<std::shared_ptr<Shape>> Read(ravelle::ChunkReader& x) const;
    // Empties the group and adds the shapes in their order.
    static void Replace(clsShapeGroep& group, const std::vector<std::shared_ptr<Shape>>& shapes);

    // A shape of the type with neutral values, for its record to fill: page
    // 0, every coordinate and value 0, and a text "X" in "Arial", size 100,
    // left-aligned. Null for a name of no shape.
    std::shared_ptr<Shape> NewShapeNamed(const std::string& typeName) const;

private:
    ShapeContext context_;
};

} // namespace vl
