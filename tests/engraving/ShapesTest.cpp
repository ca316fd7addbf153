#include "GoldenFile.h"
#include "PictureParts.h"
#include "ShapeFixture.h"

#include "velmora/engraving/clsShapeGroep.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"

#include <functional>
#include <optional>

using namespace vl;
using namespace vl::test;

class Shapes : public ShapeFixture {
protected:
    std::shared_ptr<clsShapeImage> dot(int32_t page = 1) {
        return std::make_shared<clsShapeImage>(context(), page, 1000, 2000, sign::kDot);
    }
    std::shared_ptr<clsShapeRect> rectangle() {
        return std::make_shared<clsShapeRect>(context(), 1, 1000, 2000, 1300, 2200, 8);
    }
    std::shared_ptr<clsShapeStrechedImage> bowUp() {
        return std::make_shared<clsShapeStrechedImage>(context(), 1, 1000, 2000, 1300, 2200, 2);
    }
    std::shared_ptr<clsShapeText> text(const std::string& line, int32_t size, int32_t mode, double x = 1000) {
        return std::make_shared<clsShapeText>(context(), 1, x, 2000, line, "Arial", size, mode);
    }
    // A dot in the group, drawn for editing, the group's change taken.
    std::shared_ptr<clsShapeImage> drawnDotIn(clsShapeGroep& group) {
        auto image = dot();
        group.AddShape(image);
        group.Draw(1, true);
        group.ClearChanged();
        return image;
    }
    // A press on the control at (x, y), then on a layer with the left
    // button, as the window passes them on.
    void press(clsShapeGroep& group, int32_t x, int32_t y, int32_t layerId) {
        group.MouseButtonDownLayer0(x, y);
        group.MButtonDownLayer(layerId);
    }
};

TEST_F(Shapes, AnImageShowsItsGlyphRedWithAHandleOrBlackOnPaper) {
    auto image = dot();
    EXPECT_EQ(drawn([&] { image->Draw(1, true); }),
              "L2 <- L1 bitmap 0 at 92,192 size 8x8 mode 5 colour 0x800000 border 1/0/0xFFFFFF refreshed\n"
              "L3 <- L1 sign 8 at 100,200 size 4x6 mode 2 colour 0x0000FF\n");
    EXPECT_EQ(drawn([&] { image->Draw(1, false); }), "L4 <- L1 sign 8 at 100,200 size 4x6 mode 2 colour 0x000000\n");
    EXPECT_TRUE(canvas.layer(2).removed && canvas.layer(3).removed) << "the last drawing goes first";

    // On another page: nothing drawn, nothing under the pointer.
    canvas.pointerOver = {4};
    EXPECT_EQ(image->GetMousePointer(), pointer::kMove);
    EXPECT_EQ(drawn([&] { image->Draw(2, true); }), "");
    EXPECT_TRUE(canvas.layer(4).removed);
    EXPECT_FALSE(image->MButtonDownAtArea());
    EXPECT_EQ(image->GetMousePointer(), pointer::kDefault);
}

TEST_F(Shapes, ADragMovesByThePointerAndReportsAtTheRelease) {
    clsShapeGroep group;
    auto image = drawnDotIn(group);
    const int32_t glyph = canvas.layerCount() - 1;

    press(group, 50, 60, glyph + 100); // not its layer
    group.MouseMoveLayer0(70, 50);
    EXPECT_EQ(image->X(), 1000);

    press(group, 50, 60, glyph);
    EXPECT_TRUE(image->Dragging());
    const std::string step = drawn([&] { group.MouseMoveLayer0(70, 50); });
    EXPECT_EQ(image->X(), 1200);
    EXPECT_EQ(image->Y(), 1900);
    EXPECT_NE(step.find("sign 8 at 120,190 size 4x6 mode 2 colour 0x0000FF"), std::string::npos) << step;
    EXPECT_FALSE(group.IsChanged()) << "a drag step redraws the shape only";
    group.MouseMoveLayer0(71, 50);
    EXPECT_EQ(image->X(), 1210);

    group.StopDragging();
    EXPECT_TRUE(group.IsChanged());
    EXPECT_FALSE(image->Dragging());
    group.MouseMoveLayer0(200, 200);
    EXPECT_EQ(image->X(), 1210) << "no drag after the release";

    // A shape drawn in black still drags by its glyph.
    group.Draw(1, false);
    press(group, 0, 0, canvas.layerCount() - 1);
    EXPECT_TRUE(image->Dragging());
}

TEST_F(Shapes, ADragEndedByANewPressKeepsItsMove) {
    clsShapeGroep group;
    auto image = drawnDotIn(group);

    press(group, 50, 60, canvas.layerCount() - 1);
    group.MouseMoveLayer0(60, 60); // the release never comes
    press(group, 300, 300, 0);
    EXPECT_EQ(image->X(), 1100);
    EXPECT_FALSE(image->Dragging());
    EXPECT_TRUE(group.IsChanged()) << "the move reaches the undo history";

    // A drag that moved nothing is no change.
    group.Draw(1, true);
    group.ClearChanged();
    press(group, 50, 60, canvas.layerCount() - 1);
    press(group, 50, 60, 0);
    EXPECT_FALSE(group.IsChanged());
}

TEST_F(Shapes, ATextIsRenderedAgainOnlyAfterAChangeOrANewZoom) {
    auto shape = text("abc", 100, clsShapeText::kLeftAligned);
    shape->Draw(1, true);
    const int32_t first = canvas.layer(canvas.layerCount() - 1).bitmap;
    EXPECT_EQ(canvas.bitmap(first).label, "text 'abc' Arial 10") << "100 at zoom 0.1 is a 10-point font";
    shape->Draw(1, false);
    shape->Draw(2, true);
    shape->TextString("abc");
    shape->TextSize(100);
    shape->TextMode(1);
    shape->TextFontFace("Arial");
    shape->Draw(1, true);
    EXPECT_EQ(canvas.callCount("AddBitmapText"), 1);

    const std::function<void()> changes[] = {[&] { shape->TextString("abcd"); }, [&] { shape->TextSize(120); },
                                             [&] { shape->TextMode(2); },
                                             [&] { shape->TextFontFace("Times New Roman"); }};
    int32_t before = first;
    for (const auto& change : changes) {
        change();
        canvas.clearCalls();
        shape->Draw(1, true);
        shape->Draw(1, true);
        EXPECT_EQ(canvas.callCount("AddBitmapText"), 1);
        EXPECT_TRUE(canvas.bitmap(before).removed) << "the old text goes";
        before = canvas.layer(canvas.layerCount() - 1).bitmap;
    }
    EXPECT_EQ(canvas.bitmap(before).label, "text 'abcd' Times New Roman 12");

    // A new zoom renders every text once, on other pages too.
    renderedAt(0.2f);
    shape->Draw(2, true);
    shape->Draw(1, true);
    EXPECT_EQ(canvas.callCount("AddBitmapText"), 1);
    EXPECT_EQ(canvas.bitmap(canvas.layer(canvas.layerCount() - 1).bitmap).label, "text 'abcd' Times New Roman 24");

    const int32_t last = canvas.layer(canvas.layerCount() - 1).bitmap;
    shape.reset();
    EXPECT_TRUE(canvas.bitmap(last).removed) << "a text shape that ends takes its bitmap along";
}

TEST_F(Shapes, ATextStandsOnItsAnchorByItsMode) {
    // "W" at 1515 points × 0.1 is 152 points: a bitmap 101 pixels wide.
    struct Case {
        int32_t mode;
        double x;
        int32_t layerX, layerY;
        std::string handle; // the grab handle's place, or none
    };
    const Case cases[] = {
        {1, 1000, 100, 200, "92,192"}, {2, 1000, 50, 200, "96,192"},
        {3, 1000, -1, 200, "100,192"}, {1, -15, -1, 200, "-10,192"}, // truncated toward zero
        {0, 1000, 0, 0, ""},           {4, 1000, 0, 0, ""},
    };
    // The score drawn last reached left of the page, where some texts stand.
    kit().SetDrawnArea({-1000, 0, 8152, 10556});
    for (const Case& c : cases) {
        auto shape = text("W", 1515, c.mode, c.x);
        const int32_t mark = canvas.mark();
        shape->Draw(1, true);
        const int32_t textLayer = canvas.layerCount() - 1;
        const RecordingCanvas::Layer& placed = canvas.layer(textLayer);
        EXPECT_EQ(canvas.bitmap(placed.bitmap).width, 101);
        EXPECT_EQ(std::make_pair(placed.x, placed.y), std::make_pair(c.layerX, c.layerY)) << "mode " << c.mode;
        EXPECT_EQ(placed.color, kRed);
        if (c.handle.empty()) {
            EXPECT_EQ(textLayer, mark) << "no handle for mode " << c.mode;
        } else {
            const RecordingCanvas::Layer& handle = canvas.layer(mark);
            EXPECT_EQ(std::to_string(handle.x) + "," + std::to_string(handle.y), c.handle) << "mode " << c.mode;
        }
    }
}

// A Legal page at zoom 0.1 is 816 x 1056 pixels. On this canvas "W" at 2000
// points (200 at the zoom) is a cell of 133 x 267 pixels: a hundred of them
// are 13300 pixels wide, a thousand 133000.
TEST_F(Shapes, ATextLargerThanThePageIsMadeOnlyAsFarAsItLiesOnThePage) {
    const DrawnArea page{0, 0, 8152, 10556};
    struct Case {
        int32_t letters, mode;
        double x, y;
        std::string part; // where the part lies in the whole text; "" for the whole text
        int32_t width, height;
        int32_t layerX, layerY;
    };
    const Case cases[] = {
        {3, 1, 1000, 2000, "", 399, 267, 100, 200}, // on the page: made whole
        {100, 1, 1000, 2000, " part 0,0", 716, 267, 100, 200},
        {100, 2, 4076, 2000, " part 6243,0", 816, 267, 0, 200},
        {100, 3, 7652, 2000, " part 12535,0", 765, 267, 0, 200},
        {100, 1, 1000, 10000, " part 0,0", 716, 56, 100, 1000}, // over the bottom edge
        {100, 1, 1000, -1000, " part 0,100", 716, 167, 100, 0}, // over the top edge
        {100, 1, -20000, 2000, " part 2000,0", 816, 267, 0, 200}, // from far left of the page
        {1000, 2, 4076, 2000, " part 66093,0", 816, 267, 0, 200},
        {9999, 1, 1000, 2000, " part 0,0", 716, 267, 100, 200},
    };
    const int32_t firstBitmap = canvas.bitmapCount();
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.letters) + " in mode " + std::to_string(c.mode) + " at " +
            std::to_string(int(c.x)) + "," + std::to_string(int(c.y));
        clsShapeText shape({canvas, kit(), kPageGroup, &page}, 1, c.x, c.y, std::string(size_t(c.letters), 'W'),
                           "Arial", 2000, c.mode);
        shape.Draw(1, true);
        const RecordingCanvas::Layer& placed = canvas.layer(canvas.layerCount() - 1);
        const RecordingCanvas::Bitmap& made = canvas.bitmap(placed.bitmap);
        EXPECT_EQ(made.label.substr(made.label.rfind("Arial 200") + 9), c.part) << where;
        EXPECT_EQ(std::make_pair(made.width, made.height), std::make_pair(c.width, c.height)) << where;
        EXPECT_EQ(std::make_pair(placed.x, placed.y), std::make_pair(c.layerX, c.layerY)) << where;
    }
    for (int32_t id = firstBitmap; id < canvas.bitmapCount(); ++id)
        EXPECT_LE(int64_t(canvas.bitmap(id).width) * canvas.bitmap(id).height, 816 * 1056)
            << canvas.bitmap(id).made.substr(0, 40) << " is larger than the page";

    // A text wholly off the page shows its handle only.
    clsShapeText below({canvas, kit(), kPageGroup, &page}, 1, 1000, 20000, std::string(100, 'W'), "Arial", 2000, 1);
    EXPECT_EQ(drawn([&] { below.Draw(1, true); }),
              "L" + std::to_string(canvas.layerCount()) +
                  " <- L1 bitmap 0 at 92,1992 size 8x8 mode 5 colour 0x800000 border 1/0/0xFFFFFF refreshed\n");
    EXPECT_FALSE(below.MButtonDownAtArea());
}

// Outside a document window a shape knows no area: the kit's last score
// drawing bounds its text, or else the page a document starts with. A
// thousand "W" at 2,000 points are 133,000 x 267 pixels at zoom 0.1.
TEST_F(Shapes, ATextWithoutAnAreaIsMadeOnlyAsFarAsItLiesOnThePage) {
    struct Case {
        std::optional<DrawnArea> kitArea;
        int32_t width;
    };
    const Case cases[] = {{std::nullopt, 716}, {DrawnArea{0, 0, 4995, 10556}, 400}};
    for (const Case& c : cases) {
        if (c.kitArea) kit().SetDrawnArea(*c.kitArea);
        clsShapeText shape(context(), 1, 1000, 2000, std::string(1000, 'W'), "Arial", 2000, 1);
        shape.Draw(1, true);
        const RecordingCanvas::Layer& placed = canvas.layer(canvas.layerCount() - 1);
        EXPECT_EQ(std::make_pair(canvas.bitmap(placed.bitmap).width, canvas.bitmap(placed.bitmap).height),
                  std::make_pair(c.width, 267))
            << (c.kitArea ? "the kit's area" : "the starting page");
        EXPECT_EQ(std::make_pair(placed.x, placed.y), std::make_pair(100, 200));
    }
}

TEST_F(Shapes, ATextReachingOffThePageIsMadeAgainWhenItsPartOnThePageChanges) {
    DrawnArea page{0, 0, 8152, 10556};
    const ShapeContext on{canvas, kit(), kPageGroup, &page};
    auto inside = std::make_shared<clsShapeText>(on, 1, 1000, 2000, "abc", "Arial", 100, 1);
    auto across = std::make_shared<clsShapeText>(on, 1, 1000, 3000, std::string(100, 'W'), "Arial", 2000, 1);
    clsShapeGroep group;
    group.AddShape(inside);
    group.AddShape(across);
    group.Draw(1, true);
    const auto madeSince = [&] {
        const int made = canvas.callCount("AddBitmapText") + canvas.callCount("AddBitmapTextPart");
        canvas.clearCalls();
        return made;
    };
    madeSince();
    group.Draw(2, false);
    group.Draw(1, true);
    EXPECT_EQ(madeSince(), 0) << "nothing changed";

    // Both move 50 pixels to the right, each by its text: only the part on
    // the page of the one reaching off it changes.
    const int32_t acrossLayer = canvas.layerCount() - 1, insideLayer = acrossLayer - 2;
    press(group, 0, 0, insideLayer);
    group.MButtonDownLayer(acrossLayer);
    group.MouseMoveLayer0(50, 0);
    EXPECT_EQ(inside->X(), 1500);
    EXPECT_EQ(across->X(), 1500);
    EXPECT_EQ(madeSince(), 1);
    EXPECT_EQ(canvas.bitmap(canvas.layer(canvas.layerCount() - 1).bitmap).width, 816 - 150);
    group.StopDragging();

    page.right = 9995; // a wider page, whose edge at 999.5 pixels takes in the pixel it touches
    group.Draw(1, true);
    EXPECT_EQ(madeSince(), 1);
    EXPECT_EQ(canvas.bitmap(canvas.layer(canvas.layerCount() - 1).bitmap).width, 1000 - 150);

    renderedAt(0.2f);
    group.Draw(1, true);
    EXPECT_EQ(madeSince(), 2) << "a new zoom makes both again";
}

TEST_F(Shapes, EachHandleOfARectangleSizesItsOwnCorners) {
    struct Case {
        const char* place; // top-left of the handle square, in pixels
        int32_t pointer;
        double x1, y1, x2, y2; // after a drag of 10 pixels right and down
    };
    // Corners (1000, 2000) and (1300, 2200): pixels 100..130 and 200..220.
    const Case cases[] = {
        {"92,192", 8, 1100, 2100, 1300, 2200},  {"111,192", 7, 1000, 2100, 1300, 2200},
        {"130,192", 6, 1000, 2100, 1400, 2200}, {"92,206", 9, 1100, 2000, 1300, 2200},
        {"130,206", 9, 1000, 2000, 1400, 2200}, {"92,220", 6, 1100, 2000, 1300, 2300},
        {"111,220", 7, 1000, 2000, 1300, 2300}, {"130,220", 8, 1000, 2000, 1400, 2300},
    };
    for (int k = 0; k < 8; ++k) {
        const Case& c = cases[k];
        auto shape = rectangle();
        const int32_t first = canvas.mark();
        shape->Draw(1, true);
        const int32_t handle = first + k;
        EXPECT_EQ(std::to_string(canvas.layer(handle).x) + "," + std::to_string(canvas.layer(handle).y), c.place)
            << "handle " << k + 1;
        canvas.pointerOver = {handle};
        EXPECT_EQ(shape->GetMousePointer(), c.pointer) << "handle " << k + 1;
        EXPECT_FALSE(shape->MButtonDownAtArea()) << "the handles lie outside the area";
        shape->MouseButtonDownLayer0(0, 0);
        shape->MButtonDownLayer(handle);
        shape->MouseMoveLayer0(10, 10);
        EXPECT_EQ((std::vector<double>{shape->X1(), shape->Y1(), shape->X2(), shape->Y2()}),
                  (std::vector<double>{c.x1, c.y1, c.x2, c.y2}))
            << "handle " << k + 1;
    }

    // Without handles the outline alone is drawn, and it moves the whole.
    auto shape = rectangle();
    const int32_t outline = canvas.mark();
    EXPECT_EQ(drawn([&] { shape->Draw(1, false); }),
              "L" + std::to_string(outline) +
                  " <- L1 group at 100,200 size 30x20 mode 0 colour 0x000000 border 1/0/0x000000\n");
    canvas.pointerOver = {outline};
    EXPECT_TRUE(shape->MButtonDownAtArea());
    EXPECT_EQ(shape->GetMousePointer(), pointer::kMove);
    shape->MouseButtonDownLayer0(0, 0);
    shape->MButtonDownLayer(outline);
    shape->MouseMoveLayer0(-10, 10);
    EXPECT_EQ((std::vector<double>{shape->X1(), shape->Y1(), shape->X2(), shape->Y2()}),
              (std::vector<double>{900, 2100, 1200, 2300}));
}

TEST_F(Shapes, OverlappingLayersGiveThePointerOfTheOneAskedLast) {
    auto shape = rectangle();
    const int32_t first = canvas.mark();
    shape->Draw(1, true);
    const int32_t main = first + 8;
    struct Case {
        std::set<int32_t> over;
        int32_t pointer;
    };
    const Case cases[] = {{{first, first + 1}, 7}, {{first + 7, main}, 5}, {{first + 2, first + 3}, 9}, {{}, 0}};
    for (const Case& c : cases) {
        canvas.pointerOver = c.over;
        EXPECT_EQ(shape->GetMousePointer(), c.pointer);
    }
}

TEST_F(Shapes, TheBorderIsTheWidthAtTheZoomAndAtLeastAPixel) {
    struct Case {
        int32_t units;
        float zoom;
        int32_t pixels;
    };
    const Case cases[] = {{8, 0.1f, 1}, {0, 0.1f, 1}, {8, 1, 8}, {15, 0.1f, 2}, {14, 0.1f, 1}, {-20, 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(clsShapeRect::borderPixels(c.units, c.zoom), c.pixels) << c.units << " at " << c.zoom;
}

TEST_F(Shapes, AHandleDraggedAcrossTheOtherSideTurnsTheRectangleInsideOut) {
    // Handle 4, on the left edge, dragged 40 pixels right: the last layer
    // the step draws is the main one, after the eight handles.
    auto dragAcross = [&](CornerShape& shape) {
        const int32_t first = canvas.mark();
        shape.Draw(1, true);
        shape.MouseButtonDownLayer0(0, 0);
        shape.MButtonDownLayer(first + 3);
        shape.MouseMoveLayer0(40, 0);
        EXPECT_EQ(shape.X1(), 1400);
        EXPECT_EQ(shape.X2(), 1300);
        EXPECT_EQ(canvas.layerCount() - first, 2 * 9) << "handles and main layer, twice";
        return canvas.layer(canvas.layerCount() - 1);
    };
    // The outline gets a negative width, which shows nothing; the picture
    // is stretched to a width of one pixel at x1.
    const RecordingCanvas::Layer outline = dragAcross(*rectangle());
    EXPECT_TRUE(outline.group);
    EXPECT_EQ(outline.width, -10);
    const RecordingCanvas::Layer picture = dragAcross(*bowUp());
    EXPECT_EQ(picture.x, 140);
    EXPECT_EQ(canvas.bitmap(picture.bitmap).width, 1);
    EXPECT_FLOAT_EQ(resize.calls.back().horzoom, 1.0f / 300);
}

TEST_F(Shapes, AStretchedPictureIsMadeAnewAtEachDrawingAndGoesOffThePage) {
    auto bow = bowUp();
    EXPECT_EQ(drawn([&] { bow->Draw(1, false); }),
              "L2 <- L1 bitmap 30x20 at 100,200 size 30x20 mode 2 colour 0x000000\n");
    ASSERT_EQ(resize.calls.size(), 1u);
    EXPECT_EQ(resize.calls[0].bitmapId, 2);
    EXPECT_FLOAT_EQ(resize.calls[0].horzoom, 0.1f);
    EXPECT_FLOAT_EQ(resize.calls[0].verzoom, 0.1f);
    const int32_t first = bow->StretchedBitmap();

    bow->Draw(1, true);
    const int32_t second = bow->StretchedBitmap();
    EXPECT_NE(second, first);
    EXPECT_TRUE(canvas.bitmap(first).removed);
    EXPECT_EQ(canvas.layer(canvas.layerCount() - 1).color, kRed);

    // The window's redraw removes the layers; the picture goes at the next
    // drawing, which on another page makes none.
    bow->Cleared();
    const int32_t made = canvas.bitmapCount();
    bow->Draw(2, true);
    EXPECT_TRUE(canvas.bitmap(second).removed);
    EXPECT_EQ(bow->StretchedBitmap(), kNoBitmap);
    EXPECT_EQ(canvas.bitmapCount(), made);
    EXPECT_EQ(canvas.callCount("RemoveLayer"), 1) << "only the layer of the drawing before the redraw";

    bow->Draw(1, true);
    const int32_t last = bow->StretchedBitmap();
    bow.reset();
    EXPECT_TRUE(canvas.bitmap(last).removed) << "a stretched image that ends takes its picture along";
}

// A slur from far left of the page to far right of it, 22,000 pixels at
// zoom 0.1, is stretched only as far as it lies in the area, with the
// pixels the whole stretch has there; one beside the area makes nothing.
TEST_F(Shapes, AStretchedPictureIsMadeOnlyAsFarAsItLiesInTheArea) {
    const DrawnArea everything{-1e9, -1e9, 1e9, 1e9};
    const auto draw = [&](const DrawnArea& area, double x1, double x2) -> std::optional<PlacedBitmap> {
        clsShapeStrechedImage slur({canvas, kit(), kPageGroup, &area}, 1, x1, 2000, x2, 2600, 2);
        slur.Draw(1, false);
        if (slur.StretchedBitmap() == kNoBitmap) return std::nullopt;
        const RecordingCanvas::Layer& layer = canvas.layer(canvas.layerCount() - 1);
        return PlacedBitmap{canvas.bitmap(slur.StretchedBitmap()), layer.x, layer.y};
    };
    const std::optional<PlacedBitmap> whole = draw(everything, -20000, 200000);
    ASSERT_TRUE(whole);
    ASSERT_EQ(std::make_pair(whole->bitmap.width, whole->bitmap.height), std::make_pair(22000, 60));

    struct Case {
        DrawnArea area;
        double x1, x2;
        PartOfWhole part; // what is made, in the whole stretch's pixels
    };
    const Case cases[] = {
        {{0, 0, 8152, 10556}, -20000, 200000, {2000, 0, 816, 60}},
        {{0, 2300, 8152, 10556}, -20000, 200000, {2000, 30, 816, 30}},
        {{150000, 0, 250000, 10556}, -20000, 200000, {17000, 0, 5000, 60}},
        {{0, 0, 8152, 10556}, 9000, 200000, {0, 0, 0, 0}}, // right of the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("area " + std::to_string(c.area.left) + ".." + std::to_string(c.area.right));
        const std::optional<PlacedBitmap> part = draw(c.area, c.x1, c.x2);
        expectPartOfWhole(part, *whole, c.part);
    }
}

TEST_F(Shapes, APageOfEachKindOfShape) {
    clsShapeGroep group;
    group.AddShape(std::make_shared<clsShapeText>(context(), 1, 4076, 100, "Title", "Times New Roman", 500,
                                                  clsShapeText::kCentred));
    group.AddShape(std::make_shared<clsShapeText>(context(), 1, 7652, 1100, "Composer", "Times New Roman", 100,
                                                  clsShapeText::kRightAligned));
    group.AddShape(std::make_shared<clsShapeImage>(context(), 1, 1500, 2500, sign::kDot));
    group.AddShape(std::make_shared<clsShapeRect>(context(), 1, 1000, 3000, 2300, 3800, 8));
    for (int32_t picture = 2; picture <= 5; ++picture)
        group.AddShape(std::make_shared<clsShapeStrechedImage>(context(), 1, 1000, 4000 + 500 * picture, 1300,
                                                               4200 + 500 * picture, picture));
    group.AddShape(std::make_shared<clsShapeText>(context(), 2, 4076, 10135, "- 2 -", "Times New Roman", 100,
                                                  clsShapeText::kCentred));
    std::string dump = "editing, page 1:\n" + drawn([&] { group.Draw(1, true); });
    canvas.RemoveAllSubLayers(kPageGroup);
    group.Cleared();
    dump += "on paper, page 1:\n" + drawn([&] { group.Draw(1, false); });
    expectGolden("shapes-0.1.txt", dump);
}
