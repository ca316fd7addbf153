#include "GoldenFile.h"
#include "KitFixture.h"

using namespace vl;
using namespace vl::test;

namespace {

// A little of everything the kit draws: one staff with clef, key and time
// signature, an accidental note with ledger lines, a closing bar line with
// a key change and repeat lines after it, the staff's name, a tinted bar, a
// grab handle and a tooltip, all under one page group.
void drawScene(clsLYXNoot& noot, Canvas& canvas) {
    const int32_t page = canvas.AddLayerGroup();
    const double top = 1800;
    noot.DrawBar(page, 1000, top, 3000);
    noot.DrawClef(page, 1, 1030, top, 0);
    noot.DrawKeySignature(page, 4, 1, 1260, top, 0x008000);
    noot.DrawTimeSignature(page, 3, 4, false, 1520, top, 0);
    noot.DrawBarExtensionSimple(page, 1690, top, 150, -3);
    noot.DrawPreNote(page, 3, 1600, top, -3, 0);
    noot.DrawSign(page, sign::kFilledHead, 1715, top - 35 * 3 - 25, 0);
    noot.DrawBarExtensionSimple(page, 2190, top, 150, 12);
    noot.DrawSign(page, sign::kOpenHead, 2215, top + 35 * 12 - 25, 0);
    noot.DrawMeasureEnd(page, 4000, top);
    noot.DrawSignVTiled(page, sign::kRepeatRightLines, 3815, top, 1190, 0xFF0000);
    noot.DrawKeySignature2(page, 4, 9, 1, 4050, top, 0x008000);
    noot.DrawCreatedText(page, "Piano", "Arial", 100, 900, top + 140, 5, 0xFF00FF);
    noot.DrawColoredMeasure(page, 1000, top, 3000, 280, 0x0000FF);
    noot.DrawColorRect(page, 0xFF0000, 1000, top + 400, 3000, 40);
    noot.DrawGrabBlock(page, 3000, top + 700, 5);
    noot.DrawTooltip(page, 10, 10, "C4");
}

} // namespace

class StructuralGolden : public KitFixture {
protected:
    void SetUp() override { addDocumentBitmaps(); }
};

TEST_F(StructuralGolden, SceneAtZoomTenth) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const int32_t from = canvas.mark();
    drawScene(noot, canvas);
    expectGolden("scene-0.1.txt", canvas.dump(from));
}

TEST_F(StructuralGolden, SceneAtZoomOne) {
    clsLYXNoot& noot = renderedAt(1);
    const int32_t from = canvas.mark();
    drawScene(noot, canvas);
    expectGolden("scene-1.txt", canvas.dump(from));
}
