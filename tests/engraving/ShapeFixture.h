#pragma once
#include "KitFixture.h"

#include "velmora/engraving/Shape.h"

namespace vl::test {

// Shapes on the recording canvas with the kit at zoom 0.1: the document
// window's bitmaps 0 and 1, then the four stretchable pictures 2 to 5 (300
// × 200 pixels, labelled "picture 2" to "picture 5"), then the glyph set;
// the page group is layer 1.
class ShapeFixture : public KitFixture {
protected:
    static constexpr int32_t kPageGroup = 1;
    static constexpr int32_t kRed = 0x0000FF;

    void SetUp() override {
        addDocumentBitmaps();
        for (int32_t id = 2; id <= 5; ++id) {
            const int32_t made = canvas.CreateBitmap(300, 200);
            canvas.label(made, "picture " + std::to_string(id));
        }
        renderedAt(0.1f);
        canvas.AddLayerGroup();
        canvas.clearCalls();
        resize.calls.clear();
    }

    ShapeContext context() { return {canvas, kit(), kPageGroup}; }

    // The layers a step made, as the canvas dumps them.
    template <class Step>
    std::string drawn(Step step) {
        const int32_t mark = canvas.mark();
        step();
        return canvas.dump(mark);
    }
};

} // namespace vl::test
