/*
 * Checks the drawing primitives of clsLYXNoot and CreateMultiLineTextBitmap against a recording
 * canvas. Each test picks a zoom with renderedAt, calls one primitive and reads back the layers it
 * made: bitmap label, pixel rectangle, render mode, colour and parent, and sometimes the order of
 * the canvas calls. Expected rectangles come from units times zoom with each edge floored, so the
 * cases are worked at zoom 0.1, 0.5 or 1. Text tests also check that empty text makes nothing and
 * that only the part of a text inside the drawn area becomes a bitmap.
 */
#include "KitFixture.h"
#include "PictureParts.h"

#include "velmora/engraving/MultiLineText.h"

#include <functional>
#include <optional>

using namespace vl;
using namespace vl::test;

namespace {

// Parent id passed to every primitive; each layer a primitive makes is expected to carry it.
constexpr int32_t kParent = 77;

// A layer's placement flattened into one value, so a single EXPECT_EQ checks all of it and prints
// it on failure.
struct Placed {
    std::string bitmap; // label of the layer's bitmap
    int32_t x, y, width, height, mode, color;
};

// The label tells which bitmap the layer shows, such as a numbered document bitmap or the tile a
// test makes.
Placed placedOf(const RecordingCanvas& canvas, int32_t layerId) {
    const RecordingCanvas::Layer& l = canvas.layer(layerId);
    return {canvas.bitmap(l.bitmap).label, l.x, l.y, l.width, l.height, l.mode, l.color};
}

bool operator==(const Placed& a, const Placed& b) {
    return a.bitmap == b.bitmap && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
        a.mode == b.mode && a.color == b.color;
}

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.bitmap << " at " << p.x << "," << p.y << " size " << p.width << "x" << p.height << " mode "
               << p.mode << " colour " << p.color;
}

} // namespace

class Primitives : public KitFixture {
protected:
    void SetUp() override { addDocumentBitmaps(); }
};

TEST_F(Primitives, RectanglesAreFlooredEdgeByEdge) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const int32_t tile = canvas.CreateBitmap(4, 4);
    canvas.label(tile, "tile");
    struct Case {
        const char* name;
        std::function<int32_t()> draw;
        Placed expected;
    };
    const Case cases[] = {
        {"colour rect at 10 is empty",
         [&] { return noot.DrawColorRect(kParent, 0xFF, 10, 20, 5, 30); },
         {"bitmap 1", 1, 2, 0, 3, 5, 0xFF}},
        {"colour rect at 15 is a pixel",
         [&] { return noot.DrawColorRect(kParent, 0xFF, 15, 20, 5, 30); },
         {"bitmap 1", 1, 2, 1, 3, 5, 0xFF}},
        {"rect3 at 10 scales its extent alone",
         [&] { return noot.DrawColorRect3(kParent, 7, 10, 20, 5, 4); },
         {"bitmap 1", 1, 2, 1, 1, 5, 7}},
        {"rect3 at 15", [&] { return noot.DrawColorRect3(kParent, 7, 15, 25, 5, 30); }, {"bitmap 1", 1, 2, 1, 3, 5, 7}},
        {"width in pixels",
         [&] { return noot.DrawColorRectWPix(kParent, 1, 15, 20, 3, 30); },
         {"bitmap 1", 1, 2, 3, 3, 5, 1}},
        {"height in pixels",
         [&] { return noot.DrawColorRectHPix(kParent, 1, 15, 28, 20, 2.5); },
         {"bitmap 1", 1, 2, 2, 3, 5, 1}},
        {"horizontal line", [&] { return noot.DrawHLine(kParent, 2, 13, 19, 40); }, {"bitmap 1", 1, 1, 4, 1, 5, 2}},
        {"vertical line", [&] { return noot.DrawVLine(kParent, 2, 13, 19, 40); }, {"bitmap 1", 1, 1, 1, 4, 5, 2}},
        {"filler keeps the compositor's mode",
         [&] { return noot.DrawFiller(kParent, tile, -5, 0, 100, 41); },
         {"tile", -1, 0, 10, 4, 0, 0}},
        {"tinted filler, default colour",
         [&] { return noot.DrawFiller2(kParent, tile, 0, 0, 100, 40, -1); },
         {"tile", 0, 0, 10, 4, 2, 0x018000}},
        {"tinted filler, black",
         [&] { return noot.DrawFiller2(kParent, tile, 0, 0, 100, 40, 0); },
         {"tile", 0, 0, 10, 4, 2, 0}},
        {"old filler is at least a pixel",
         [&] { return noot.DrawFiller3Old(kParent, tile, 10, 10, 5, 5); },
         {"tile", 1, 1, 1, 1, 0, 0}},
        {"measure tint",
         [&] { return noot.DrawColoredMeasure(kParent, 0, 0, 100, 280, 0x00FF00); },
         {"measure tint", 0, 0, 10, 28, 2, 0x00FF00}},
    };
    // A filler from -5 to 95 spans pixels -1..9, 10 wide. DrawFiller leaves mode and colour at 0.
    // DrawFiller2 sets mode 2 and turns colour -1 into 0x018000. DrawFiller3Old turns a 0-wide
    // result into 1 × 1.
    for (const Case& c : cases) {
        const int32_t layer = c.draw();
        EXPECT_EQ(placedOf(canvas, layer), c.expected) << c.name;
        EXPECT_EQ(canvas.layer(layer).parent, kParent) << c.name;
    }
}

TEST_F(Primitives, TintedFillerTakesItsColourBeforeItsPlace) {
    clsLYXNoot& noot = renderedAt(1);
    noot.DrawFiller2(kParent, 1, 0, 0, 10, 10, 5);
    EXPECT_EQ(canvas.calls(),
              (std::vector<std::string>{"AddLayer", "SetLayerParent", "SetLayerRenderMode", "SetLayerEffectColor",
                                        "MoveLayer", "SetLayerSize"}));
}

TEST_F(Primitives, AnUncolouredMeasureDrawsNothing) {
    clsLYXNoot& noot = renderedAt(1);
    const int32_t layers = canvas.layerCount();
    // Without the colour argument the call returns 0 and adds no layer.
    EXPECT_EQ(noot.DrawColoredMeasure(kParent, 0, 0, 100, 280), 0);
    EXPECT_EQ(canvas.layerCount(), layers);
}

TEST_F(Primitives, GrabHandlesSitBesideTheirPoint) {
    clsLYXNoot& noot = renderedAt(0.5f);
    // At zoom 0.5 the point 101, 201 floors to pixel 50, 100. Modes 1 to 8 shift the 8 × 8 handle
    // left by 8, 4 or 0, in that order, and up by 8, 4 or 0 every three modes. Modes 0, 9 and -3
    // all put the handle's top-left on the point.
    const std::pair<int32_t, std::pair<int32_t, int32_t>> corners[] = {
        {1, {42, 92}},  {2, {46, 92}},  {3, {50, 92}},  {4, {42, 96}},  {5, {46, 96}},  {6, {50, 96}},
        {7, {42, 100}}, {8, {46, 100}}, {0, {50, 100}}, {9, {50, 100}}, {-3, {50, 100}}};
    for (const auto& [mode, corner] : corners) {
        // Clearing the calls each round leaves only the last handle's calls for the RefreshLayer
        // check below.
        canvas.clearCalls();
        const int32_t layer = noot.DrawGrabBlock(kParent, 101, 201, mode);
        EXPECT_EQ(placedOf(canvas, layer), (Placed{"bitmap 0", corner.first, corner.second, 8, 8, 5, 0x800000}))
            << "mode " << mode;
    }
    const RecordingCanvas::Layer& handle = canvas.layer(canvas.layerCount() - 1);
    EXPECT_TRUE(handle.border);
    EXPECT_EQ(handle.borderSize, 1);
    EXPECT_EQ(handle.borderColor, 0xFFFFFF);
    EXPECT_EQ(handle.refreshes, 1);
    EXPECT_EQ(canvas.calls().back(), "RefreshLayer");
}

TEST_F(Primitives, MultiLineTextIsStackedLeftAligned) {
    renderedAt(1);
    // The live-bitmap count shows that the per-line bitmaps are removed once they are copied.
    const int32_t before = canvas.liveBitmapCount();
    // "A", a carriage return, two line feeds and "BC": three lines, the
    // middle one a blank.
    const int32_t text = CreateMultiLineTextBitmap(canvas, "A\r\n\nBC", "Arial", 12);
    const RecordingCanvas::Bitmap& made = canvas.bitmap(text);
    EXPECT_EQ(made.width, 16); // "BC": two cells of 8
    EXPECT_EQ(made.height, 3 * 16);
    EXPECT_EQ(canvas.liveBitmapCount(), before + 1) << "the line bitmaps go after the copy";
    // Pixels are read row by row from the 16-wide result: row 17 lies in the blank second line,
    // row 35 in the third.
    auto ink = [&](int32_t x, int32_t y) { return made.pixels[size_t(y) * 16 + size_t(x)]; };
    EXPECT_EQ(ink(0, 0), 0xFFFFFF);
    EXPECT_EQ(ink(3, 0), 0xFFFFFF);
    EXPECT_EQ(ink(9, 0), 0) << "right of a narrower line stays black";
    EXPECT_EQ(ink(2, 17), 0xFFFFFF) << "the blank line is drawn";
    EXPECT_EQ(ink(9, 17), 0);
    EXPECT_EQ(ink(15, 32 + 3), 0xFFFFFF);

    // Text made only of carriage returns makes no bitmap and leaves the live count unchanged.
    for (const char* empty : {"", "\r", "\r\r"}) {
        EXPECT_EQ(CreateMultiLineTextBitmap(canvas, empty, "Arial", 12), kNoBitmap) << empty;
    }
    EXPECT_EQ(canvas.liveBitmapCount(), before + 1);

    std::string many;
    for (int line = 0; line < 150; ++line) many += "x\n";
    // 150 lines each ending in a line feed make 151 rows of 16, so the empty text after the last
    // feed still counts as a line.
    EXPECT_EQ(canvas.bitmap(CreateMultiLineTextBitmap(canvas, many, "Arial", 12)).height, 151 * 16);
}

TEST_F(Primitives, CreatedTextIsPlacedByItsAnchor) {
    clsLYXNoot& noot = renderedAt(1);
    // At 2 points a character is one pixel wide and the text 3 high.
    const std::string eleven = "abcdefghijk", nine = "abcdefghi";
    struct Case {
        std::string text;
        int32_t mode, left, top;
    };
    // At zoom 1 the anchor 100.7, 50.2 lands on pixel 100, 50. Modes 0, 3 and 6 put the text's
    // left edge there, 1, 4 and 7 centre it, and 2, 5 and 8 put its right edge there. Modes 0 to 2
    // hang the text below the anchor. Modes 3 to 5 centre it: 50 - 1.5 = 48.5, which rounds to 48.
    // Modes 6 to 8 set its bottom on the anchor (47). Modes 9 and -1 act as 0.
    const Case cases[] = {
        {eleven, 1, 94, 50}, // 94.5 rounds to even
        {nine, 1, 96, 50}, // 95.5 rounds to even
        {nine, 0, 100, 50},  {nine, 2, 91, 50}, {nine, 3, 100, 48}, {nine, 4, 96, 48},  {nine, 5, 91, 48},
        {nine, 6, 100, 47},  {nine, 7, 96, 47}, {nine, 8, 91, 47},  {nine, 9, 100, 50}, {nine, -1, 100, 50},
    };
    for (const Case& c : cases) {
        const int32_t bitmap = noot.DrawCreatedText(kParent, c.text, "Times New Roman", 2, 100.7, 50.2, c.mode, -1);
        const RecordingCanvas::Layer& l = canvas.layer(canvas.layerCount() - 1);
        EXPECT_EQ(l.bitmap, bitmap);
        EXPECT_EQ(l.x, c.left) << c.text << " mode " << c.mode;
        EXPECT_EQ(l.y, c.top) << c.text << " mode " << c.mode;
        EXPECT_EQ(l.mode, 2);
        EXPECT_EQ(l.color, -1) << "the colour is used as given";
        EXPECT_EQ(l.parent, kParent);
    }
}

TEST_F(Primitives, AnEmptyTextMakesNoLayerAndNoBitmap) {
    clsLYXNoot& noot = renderedAt(1);
    const int32_t layers = canvas.layerCount(), bitmaps = canvas.bitmapCount();
    EXPECT_EQ(noot.DrawCreatedText(kParent, "", "Arial", 100, 10, 10, 5, 0), kNoBitmap);
    EXPECT_EQ(noot.DrawCreatedText(kParent, "\r", "Arial", 100, 10, 10, 1, 0), kNoBitmap);
    EXPECT_EQ(canvas.layerCount(), layers);
    EXPECT_EQ(canvas.bitmapCount(), bitmaps);
    EXPECT_FALSE(canvas.bitmap(0).removed);
}

// A text of two lines, centred on its anchor, drawn whole and then for
// areas that take in part of it: each part holds the whole bitmap's pixels
// that lie in the area and stands where they stood. On this canvas a line
// of 20 "W" at 100 points is 1320 x 133 pixels. A text beside the area
// makes nothing; a line of 5,000 letters costs no more than the area.
TEST_F(Primitives, OnlyThePartOfATextInTheAreaShownIsMade) {
    clsLYXNoot& noot = renderedAt(1);
    const std::string text = std::string(20, 'W') + "\r\nab";
    // Returns the bitmap and where its layer stands, or nothing for kNoBitmap. Mode 4 centres the
    // text on 2000, 1000.
    const auto draw = [&](const std::string& what) -> std::optional<PlacedBitmap> {
        const int32_t layers = canvas.layerCount();
        const int32_t bitmap = noot.DrawCreatedText(kParent, what, "Arial", 100, 2000, 1000, 4, 0xFF00FF);
        if (bitmap == kNoBitmap) {
            EXPECT_EQ(canvas.layerCount(), layers) << "no layer without a bitmap";
            return std::nullopt;
        }
        const RecordingCanvas::Layer& layer = canvas.layer(canvas.layerCount() - 1);
        EXPECT_EQ(layer.bitmap, bitmap);
        return PlacedBitmap{canvas.bitmap(bitmap), layer.x, layer.y};
    };
    const std::optional<PlacedBitmap> whole = draw(text);
    ASSERT_TRUE(whole);
    ASSERT_EQ(std::make_pair(whole->bitmap.width, whole->bitmap.height), std::make_pair(1320, 266));
    // Two lines of 133 make 266 rows. Centring 1320 × 266 on 2000, 1000 puts the top-left at 1340,
    // 867.
    ASSERT_EQ(std::make_pair(whole->x, whole->y), std::make_pair(1340, 867));

    struct Case {
        DrawnArea area;
        PartOfWhole part; // what is made, in the whole bitmap's pixels
    };
    // Areas are given as left, top, right, bottom. 1500..1800.5 starts 160 into the whole (1500 -
    // 1340) and takes 301 columns, including the half-covered column 1800. 950..1010 gives rows 83
    // to 143. A left of 2700 lies past the whole's right edge at 2660, and a top of 1200 lies
    // below its bottom at 1133, so both make nothing.
    const Case cases[] = {
        {{0, 0, 8152, 10556}, {0, 0, 1320, 266}},
        {{1500, 0, 1800.5, 10556}, {160, 0, 301, 266}}, // across both lines
        {{2600, 950, 8152, 1010}, {1260, 83, 60, 60}}, // across the line break, right of the second line
        {{0, 1050, 1400, 10556}, {0, 183, 60, 83}}, // the second line alone
        {{2700, 0, 8152, 10556}, {0, 0, 0, 0}},
        {{0, 1200, 8152, 10556}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area.left) + ".." + std::to_string(c.area.right) + " x " +
                     std::to_string(c.area.top) + ".." + std::to_string(c.area.bottom));
        noot.SetDrawnArea(c.area);
        const std::optional<PlacedBitmap> part = draw(text);
        expectPartOfWhole(part, *whole, c.part);
    }

    // The area stays set on noot, so it is widened back to the whole page before the long text.
    noot.SetDrawnArea({0, 0, 8152, 10556});
    const int32_t firstBitmap = canvas.bitmapCount();
    const std::optional<PlacedBitmap> long_ = draw(std::string(5000, 'W'));
    ASSERT_TRUE(long_);
    // Every bitmap made during the long draw is checked, the intermediate ones as well as the
    // result.
    for (int32_t id = firstBitmap; id < canvas.bitmapCount(); ++id)
        EXPECT_LE(int64_t(canvas.bitmap(id).width) * canvas.bitmap(id).height, 8152 * 10556)
            << canvas.bitmap(id).label.substr(0, 40) << " is larger than the page";
}

TEST_F(Primitives, StaffLinesShowTheStripFromTheTopLine) {
    clsLYXNoot& noot = renderedAt(0.1f);
    // At zoom 0.1 the point 105, 150 floors to 10, 15, and 300 units give 30 pixels. The layer
    // shows strip bitmap sign 104 from row 1000.
    const int32_t staff = noot.DrawBar(kParent, 105, 150, 300);
    EXPECT_EQ(placedOf(canvas, staff), (Placed{"sign 104", 10, 15, 30, 34, 2, 0}));
    EXPECT_EQ(canvas.layer(staff).offsetY, 1000);
    EXPECT_EQ(canvas.layer(staff).offsetX, 0);
}

TEST_F(Primitives, LedgerLinesByStaffPosition) {
    clsLYXNoot& noot = renderedAt(0.1f);
    struct Case {
        int32_t noteNr;
        bool drawn;
        int32_t y, height, offset; // pixels below the top line, rows, strip row
    };
    // At zoom 0.1 staff lines are 7 pixels apart, and two note numbers share a ledger line. -2 and
    // -3 draw the line at -7, and -4 adds -14. 10 and 11 draw the line at 35 below the top line,
    // and 12 adds 42. The strip row is 1000 plus y.
    const Case cases[] = {
        {-1, true, 0, -6, 1000}, // lines 0 to -1: an empty range
        {-2, true, -7, 1, 993},  {-3, true, -7, 1, 993},  {-4, true, -14, 8, 986},
        {10, true, 35, 1, 1035}, {11, true, 35, 1, 1035}, {12, true, 35, 8, 1035},
    };
    for (const Case& c : cases) {
        const int32_t layers = canvas.layerCount();
        noot.DrawBarExtensionSimple(kParent, 100, 150, 100, c.noteNr);
        ASSERT_EQ(canvas.layerCount(), layers + 1) << c.noteNr;
        const RecordingCanvas::Layer& l = canvas.layer(layers);
        EXPECT_EQ(placedOf(canvas, layers), (Placed{"sign 105", 10, 15 + c.y, 10, c.height, 2, 0})) << c.noteNr;
        EXPECT_EQ(l.offsetY, c.offset) << c.noteNr;
    }
    // Far beyond the strip's lines (zoom 0.1 holds lines -142 to 142) the
    // ledger lines stop at the strip's end.
    noot.DrawBarExtensionSimple(kParent, 100, 150, 100, -400);
    // From -400 the strip row stops at 6, so the layer starts at y 15 + 6 - 1000. From 400 the
    // height stops at 960 rows.
    EXPECT_EQ(placedOf(canvas, canvas.layerCount() - 1), (Placed{"sign 105", 10, 15 + 6 - 1000, 10, 988, 2, 0}));
    EXPECT_EQ(canvas.layer(canvas.layerCount() - 1).offsetY, 6);
    noot.DrawBarExtensionSimple(kParent, 100, 150, 100, 400);
    EXPECT_EQ(placedOf(canvas, canvas.layerCount() - 1), (Placed{"sign 105", 10, 15 + 35, 10, 960, 2, 0}));

    canvas.clearCalls();
    for (int32_t noteNr = 0; noteNr <= 9; ++noteNr) noot.DrawBarExtensionSimple(kParent, 100, 150, 100, noteNr);
    EXPECT_TRUE(canvas.calls().empty()) << "notes on the staff need no ledger line";
}

TEST_F(Primitives, BarLinesEndOrStartAtTheirX) {
    clsLYXNoot& noot = renderedAt(1);
    // With the defaults a bar line ends at its x: 8 wide from 92, 280 high, colour 0xFF0000.
    const int32_t left = noot.DrawMeasureEnd(kParent, 100, 150);
    EXPECT_EQ(placedOf(canvas, left), (Placed{"sign 104", 92, 150, 8, 280, 5, 0xFF0000}));
    const int32_t right = noot.DrawMeasureEnd(kParent, 100, 150, 140, 3, false);
    EXPECT_EQ(placedOf(canvas, right), (Placed{"sign 104", 100, 150, 8, 140, 5, 3}));
    renderedAt(0.1f);
    EXPECT_EQ(placedOf(canvas, noot.DrawMeasureEnd(kParent, 100, 150)), (Placed{"sign 104", 9, 15, 1, 28, 5, 0xFF0000}))
        << "a bar line is at least one pixel";
    EXPECT_EQ(noot.GetBarHeightUnits(), 280.0f);
}

TEST_F(Primitives, FadedRectanglesCountCoverageInEighths) {
    clsLYXNoot& noot = renderedAt(1);
    const int32_t first = canvas.layerCount();
    // A 1.5 × 1 rect at the origin makes four 1 × 1 layers, row by row, each labelled with its
    // opacity in eighths. The pixel at 0, 0 gets 8 and the one beside it 5. Each pixel in the row
    // below gets 1.
    noot.DrawColorRectFade(kParent, 0x0000FF, 0, 0, 1.5, 1);
    ASSERT_EQ(canvas.layerCount(), first + 4);
    const Placed expected[] = {{"opacity 8", 0, 0, 1, 1, 2, 0xFF},
                               {"opacity 5", 1, 0, 1, 1, 2, 0xFF},
                               {"opacity 1", 0, 1, 1, 1, 2, 0xFF},
                               {"opacity 1", 1, 1, 1, 1, 2, 0xFF}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(placedOf(canvas, first + i), expected[i]) << i;

    // Across zero the truncating division folds both sides into pixel 0;
    // its level stays at 8.
    const int32_t next = canvas.layerCount();
    noot.DrawColorRectFade(kParent, 0, -1, 0, 2, 0.5);
    ASSERT_EQ(canvas.layerCount(), next + 3);
    EXPECT_EQ(placedOf(canvas, next + 1).bitmap, "opacity 8");
    EXPECT_EQ(placedOf(canvas, next).x, -1);

    canvas.clearCalls();
    noot.DrawColorRectFade2(kParent, 0, 0, 0, 100, 100);
    EXPECT_TRUE(canvas.calls().empty());
}
