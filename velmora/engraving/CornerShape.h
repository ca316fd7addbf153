#pragma once
#include "velmora/engraving/ShapeBase.h"

#include <array>

namespace vl {

// A shape over the rectangle between two corners, moved as a whole by its
// main layer or resized by eight grab handles on its corners and edge
// middles. The corners are never reordered: a handle dragged across the
// opposite edge leaves x1 > x2 or y1 > y2, and the rectangle shrinks to
// nothing there while its handles still show.
//
// The record is six Longs: x1, y1, x2, y2, page, and a last field of the
// kind of shape.
class CornerShape : public ShapeBase {
public:
    void Cleared() override;
    void Draw(int32_t PageNr, bool HasGrab) override;
    void MButtonDownLayer(int32_t LayerID) override;
    bool MButtonDownAtArea() override { return pointerIsOn(main_); }
    int32_t GetMousePointer() override;
    void WriteTo(ravelle::ChunkWriter& x) const override;
    void ReadFrom(ravelle::ChunkReader& x) override;

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }

    static constexpr int kHandleCount = 8;
    // What a handle (1 to 8) is: where it sits, on which side of its point
    // the kit places the square, and the pointer shape over it. A drag of a
    // handle moves the coordinates its point is made of (not a middle).
    enum class Edge { Low, Middle, High };
    struct Handle {
        Edge across, down;
        int32_t placement;
        int32_t pointer;
    };
    static const std::array<Handle, kHandleCount>& handles();

protected:
    CornerShape(const ShapeContext& context, int32_t pageNr, double x1, double y1, double x2, double y2);

    // The corners in pixels, each product with the zoom truncated.
    struct PixelCorners {
        int32_t x1, y1, x2, y2;
        int32_t width() const;
        int32_t height() const;
    };
    // Draws what shows of the shape over the corners; its layer, or
    // kNoLayer when nothing could be drawn.
    virtual int32_t drawMain(const PixelCorners& corners, float zoom, int32_t color) = 0;
    // Removes what the last drawing made besides its layers.
    virtual void removeOwnDrawing() {}
    virtual int32_t lastField() const = 0;
    // Refuses a last field the shape cannot show; takes a checked one.
    virtual void checkLastField(int32_t value) const = 0;
    virtual void takeLastField(int32_t value) = 0;

    void moveBy(double dx, double dy) override;

    double x1_, y1_, x2_, y2_;
    int32_t main_ = kNoLayer;

private:
    double across(Edge edge) const;
    double down(Edge edge) const;

    std::array<int32_t, kHandleCount> handleLayers_;
    int32_t dragPart_ = 0; // 0 the whole shape, 1 to 8 a handle
};

} // namespace vl
