#pragma once
#include "velmora/engraving/DrawTarget.h"

namespace vl {

// Rectangles as layers: a bitmap tiled over a rectangle (fillers), solid
// rectangles in a colour (mode 5 on the document window's bitmap 1) and
// one-pixel lines. Every rectangle is placed by its own pixel edges, so
// rectangles that meet in page units meet in pixels. Each returns its
// layer, which belongs to the caller.
//
// The drawing kit draws its rectangles through this base; it supplies the
// target, which may refuse to exist before a glyph set is rendered.
class RectanglePrimitives {
public:
    int32_t DrawFiller(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits, double Hunits);
    int32_t DrawFiller2(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits, double Hunits,
                        int32_t color);
    int32_t DrawFiller3Old(int32_t parentLID, int32_t BID, double Xunits, double Yunits, double WUnits, double Hunits);
    int32_t DrawColorRect(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits, double Hunits);
    int32_t DrawColorRectWPix(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WPix,
                              double Hunits);
    int32_t DrawColorRectHPix(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                              double HPix);
    int32_t DrawColorRect3(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                           double Hunits);
    int32_t DrawHLine(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits);
    int32_t DrawVLine(int32_t parentLID, int32_t color, double Xunits, double Yunits, double Hunits);
    // Nothing, and 0, for the colour -1.
    int32_t DrawColoredMeasure(int32_t parentLID, double Xunits, double Yunits, double WUnits, double Hunits,
                               int32_t color = -1);

    // Compositor bitmap 1 of the document window: under mode 5 its pixels
    // do not show, only the layer's rectangle.
    static constexpr int32_t kSolidBitmap = 1;

protected:
    RectanglePrimitives() = default;
    ~RectanglePrimitives() = default;
    RectanglePrimitives(const RectanglePrimitives&) = default;
    RectanglePrimitives& operator=(const RectanglePrimitives&) = default;

    // What the rectangles are drawn into, asked for on every drawing.
    virtual DrawTarget rectangleTarget() = 0;

private:
    struct PixelRect {
        int32_t x, y, width, height;
    };
    static PixelRect rectOf(const DrawTarget& t, double Xunits, double Yunits, double WUnits, double Hunits);
    static int32_t place(const DrawTarget& t, int32_t bitmapId, int32_t parentLID, const PixelRect& rect);
    static int32_t placeSolid(const DrawTarget& t, int32_t parentLID, int32_t color, const PixelRect& rect);
};

} // namespace vl
