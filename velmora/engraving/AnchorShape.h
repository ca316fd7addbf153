#pragma once
#include "velmora/engraving/ShapeBase.h"

namespace vl {

// A shape placed at one anchor point and moved as a whole: a glyph or a
// text, with one grab handle. Either of its two layers starts a drag; the
// main layer alone is its area.
class AnchorShape : public ShapeBase {
public:
    void Cleared() override;
    void MButtonDownLayer(int32_t LayerID) override;
    bool MButtonDownAtArea() override { return pointerIsOn(main_); }
    int32_t GetMousePointer() override;

    double X() const { return x_; }
    double Y() const { return y_; }

protected:
    AnchorShape(const ShapeContext& context, int32_t pageNr, double x, double y);

    void moveBy(double dx, double dy) override;
    void removeLayers();

    // The first fields of the record: x, y and page.
    struct Anchor {
        double x, y;
        int32_t page;
    };
    void writeAnchor(ravelle::ChunkWriter& x) const;
    static Anchor readAnchor(ravelle::ChunkReader& x);
    void takeAnchor(const Anchor& anchor);

    double x_, y_;
    int32_t grab_ = kNoLayer;
    int32_t main_ = kNoLayer; // the glyph or the text
};

} // namespace vl
