#include "tests/support/RealKit.h"

#include "velmora/engraving/clsShapeGroep.h"
#include "velmora/engraving/clsShapeImage.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeStrechedImage.h"
#include "velmora/engraving/clsShapeText.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace vl;
using namespace vl::test;

namespace {

constexpr double kPageWidth = 8152, kPageHeight = 10556;

// A Legal page of free shapes as the document window shows it: its
// pictures 2 to 5 (the slurs and hairpins beside the program) after its
// first two bitmaps, the glyph set at zoom 0.1, a white page and a page
// group the shapes hang under.
class ShapesPage {
public:
    ShapesPage() : real(programPictures()) {
        for (const char* file : {"Boog.bmp", "Boog2.bmp", "Decrescendo.bmp", "Crescendo.bmp"}) {
            auto picture = platform::ui::LoadPicture(platform::dataPath("images1", file));
            pictures.push_back(real.canvas.AddBitmap(picture.get()));
        }
        real.kit.Render(real.canvas, 0.1f);
        real.kit.DrawColorRect(0, 0xFFFFFF, 0, 0, kPageWidth, kPageHeight);
        pageGroup = real.canvas.AddLayerGroup();
        const ShapeContext on{real.canvas, real.kit, pageGroup};
        const std::string face = "Times New Roman";
        add(std::make_shared<clsShapeText>(on, 1, kPageWidth / 2, 300, "Sonata", face, 500, clsShapeText::kCentred));
        add(std::make_shared<clsShapeText>(on, 1, kPageWidth - 500, 1100, "Composer", face, 100,
                                           clsShapeText::kRightAligned));
        add(std::make_shared<clsShapeText>(on, 1, 1000, 1500, "Allegro", face, 120, clsShapeText::kLeftAligned));
        add(std::make_shared<clsShapeText>(on, 1, kPageWidth / 2, kPageHeight - 421, "Copyright", face, 100,
                                           clsShapeText::kCentred));
        add(std::make_shared<clsShapeImage>(on, 1, 1000, 2500, sign::kDot));
        add(std::make_shared<clsShapeImage>(on, 1, 1500, 2200, sign::kGClef));
        add(std::make_shared<clsShapeRect>(on, 1, 1000, 3000, 3000, 4000, 8));
        add(std::make_shared<clsShapeRect>(on, 1, 3500, 3000, 5500, 4000, 40));
        const double boxes[4][2] = {{1000, 4500}, {3500, 4500}, {1000, 5800}, {3500, 5800}};
        for (size_t i = 0; i < 4; ++i)
            add(std::make_shared<clsShapeStrechedImage>(on, 1, boxes[i][0], boxes[i][1], boxes[i][0] + 2000,
                                                        boxes[i][1] + 600, pictures[i]));
        add(std::make_shared<clsShapeText>(on, 2, kPageWidth / 2, kPageHeight - 421, "- 2 -", face, 100,
                                           clsShapeText::kCentred));
    }

    QImage drawn(bool hasGrab) {
        real.canvas.RemoveAllSubLayers(pageGroup);
        shapes.Cleared();
        shapes.Draw(1, hasGrab);
        return real.image(int(kPageWidth / 10), int(kPageHeight / 10));
    }

    RealKit real;
    std::vector<int32_t> pictures;
    int32_t pageGroup = 0;
    clsShapeGroep shapes;

private:
    void add(std::shared_ptr<Shape> shape) { shapes.AddShape(std::move(shape)); }
};

void save(const QImage& image, const std::string& name) {
    QDir().mkpath(VELMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(VELMORA_SCREENSHOT_DIR) + "/" + name)));
}

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Whether any pixel of the box has the colour.
bool holds(const QImage& image, QRect box, QRgb color) {
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (at(image, x, y) == color) return true;
    return false;
}

constexpr QRgb kRgbWhite = 0xFFFFFF, kRgbRed = 0xFF0000, kRgbBlack = 0x000000, kRgbHandleBlue = 0x000080;

} // namespace

TEST(ShapesPicture, APageOfEveryKindOfShapeOnScreenAndOnPaper) {
    ShapesPage page;
    EXPECT_EQ(page.pictures, (std::vector<int32_t>{2, 3, 4, 5})) << "the document pictures keep their numbers";

    const QImage editing = page.drawn(true);
    save(editing, "shapes-page-edit.png");
    // The thin rectangle from (100, 300) to (300, 400) pixels: a red outline
    // of one pixel inside it, the handle of its top-left corner above and
    // left of it; the thick one's outline is four pixels.
    EXPECT_EQ(at(editing, 200, 300), kRgbRed);
    EXPECT_EQ(at(editing, 200, 301), kRgbWhite);
    EXPECT_EQ(at(editing, 299, 350), kRgbRed);
    EXPECT_EQ(at(editing, 300, 350), kRgbWhite);
    EXPECT_EQ(at(editing, 95, 295), kRgbHandleBlue);
    EXPECT_EQ(at(editing, 450, 303), kRgbRed);
    EXPECT_EQ(at(editing, 450, 304), kRgbWhite);
    // Each stretched picture shows in red within its box.
    for (QRect box :
         {QRect(100, 450, 200, 60), QRect(350, 450, 200, 60), QRect(100, 580, 200, 60), QRect(350, 580, 200, 60)})
        EXPECT_TRUE(holds(editing, box, kRgbRed)) << box.x() << "," << box.y();

    const QImage paper = page.drawn(false);
    save(paper, "shapes-page-print.png");
    EXPECT_EQ(at(paper, 200, 300), kRgbBlack);
    EXPECT_EQ(at(paper, 95, 295), kRgbWhite) << "no handles on paper";
    EXPECT_FALSE(holds(paper, paper.rect(), kRgbRed));
    EXPECT_TRUE(holds(paper, QRect(100, 450, 200, 60), kRgbBlack));
}
