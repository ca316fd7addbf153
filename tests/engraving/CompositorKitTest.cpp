/*
 * Drives the glyph kit through the real compositor and Qt images instead of the recording canvas.
 * One test checks that the set built from the program's own pictures is complete and sized from
 * those files. Another places synthetic framed glyphs at zoom 1 and compares every pixel with a
 * golden PNG. A third saves sheets of every glyph, and a two-staff score scene, at two zooms as
 * screenshots to look at. Each picture is drawn on a white page group, so anything not drawn stays
 * pure white.
 */
#include "GoldenPicture.h"
#include "tests/support/EngravingFakes.h"
#include "tests/support/RealKit.h"

#include "velmora/engraving/GlyphPicturePass.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vl;
using namespace vl::test;

namespace {

constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000, kWhite = 0xFFFFFF;

// This is opaque white in Qt's ARGB pixel value; any ink, or any partly covered pixel, differs
// from it.
bool isBackground(const QImage& image, int x, int y) { return image.pixel(x, y) == 0xFFFFFFFFu; }

// A page group with a white page of w × h pixels in it.
int32_t whitePage(RealKit& real, double widthUnits, double heightUnits) {
    // Each call opens its own layer group and fills it with a white rectangle sized in page units.
    const int32_t page = real.canvas.AddLayerGroup();
    real.kit.DrawColorRect(page, kWhite, 0, 0, widthUnits, heightUnits);
    return page;
}

// Every sign of the set in a grid, black on white, with its number.
void drawGlyphSheet(RealKit& real, double cellWidth, double cellHeight, int columns) {
    clsLYXNoot& kit = real.kit;
    // Fourteen rows of cells are reserved, each cell being cellWidth × cellHeight page units.
    const int32_t page = whitePage(real, cellWidth * columns, cellHeight * 14);
    int cell = 0;
    for (int32_t nr = 0; nr < sign::kCount; ++nr) {
        // Sign numbers without a bitmap are skipped and take no cell, so the cells stay packed.
        if (kit.glyphSet().sign(nr) == kNoBitmap) continue;
        // Cell 13 with 10 columns lands in column 3, row 1, at x = 3 × cellWidth + 40 and y =
        // cellHeight + 120.
        const double x = (cell % columns) * cellWidth + 40, y = (cell / columns) * cellHeight + 120;
        // The two strips and the tiled repeat signs go through their own calls, which take the
        // length that a plain DrawSign has no argument for.
        if (nr == sign::kStaffStrip)
            kit.DrawBar(page, x, y, cellWidth - 80);
        else if (nr == sign::kAllLinesStrip)
            kit.DrawBarExtension(page, x, y - 80, cellWidth - 80, -1, 7);
        else if (nr >= sign::kRepeatLeftLines && nr <= sign::kRepeatShortLeftLines)
            kit.DrawSignVTiled(page, nr, x, y, 280, 0);
        else
            kit.DrawSign(page, nr, x, y, 0);
        // The number is written in blue, 20 units above the sign's origin.
        kit.DrawCreatedText(page, std::to_string(nr), "Arial", 60, x, y - 20, 6, kBlue);
        ++cell;
    }
}

// Two staves as the score shows them: brace, names, clefs, key and time,
// notes with accidentals, dots, flags, ledger lines and rests, a repeat, a
// key change and the closing bar.
void drawScoreScene(RealKit& real) {
    clsLYXNoot& kit = real.kit;
    const int32_t page = whitePage(real, 5200, 2000);
    // Positions are in page units: the lower staff lies 910 below the upper, and both run from x
    // 600 to 5000.
    const double upper = 500, lower = upper + 910, left = 600, right = 5000;
    kit.DrawSign(page, sign::kBrace, left - 175, upper, 0xFF00FF);
    kit.DrawCreatedText(page, "Piano", "Arial", 100, left - 200, upper + 595, 5, 0xFF00FF);
    for (double top : {upper, lower}) {
        kit.DrawBar(page, left, top, right - left);
        kit.DrawMeasureEnd(page, left, top, 280, kBlue, false);
        // The third argument is 1 for the upper staff and 2 for the lower, matching the clef
        // numbers passed to DrawClef below.
        kit.DrawKeySignature(page, 4, top == upper ? 1 : 2, left + 260, top, kGreen);
        kit.DrawTimeSignature(page, 4, 4, true, left + 520, top, 0);
        kit.DrawTimeSignature(page, 6, 8, false, left + 3100, top, 0);
    }
    kit.DrawClef(page, 1, left + 30, upper, 0);
    kit.DrawClef(page, 2, left + 30, lower, 0);
    kit.DrawMeasureEnd(page, left, upper, 1190, kBlue, false);

    // Notes of the upper staff: heads centred on their staff position.
    auto note = [&](double x, double top, int32_t position, int32_t head, int32_t colour) {
        kit.DrawBarExtensionSimple(page, x - 25, top, 150, position);
        kit.DrawSign(page, head, x, top + 35 * position - 50, colour);
    };
    const double firstNote = left + 750;
    note(firstNote, upper, 10, sign::kFilledHead, 0);
    kit.DrawPreNote(page, 1, firstNote - 110, upper, 10, 0);
    // The stem is a plain 8 × 350 black rectangle at x + 88, where the up-stem flag is also drawn.
    kit.DrawColorRect(page, 0, firstNote + 88, upper + 350 - 350, 8, 350);
    kit.DrawSign(page, sign::kFlagOfUpStem, firstNote + 88, upper, 0);
    note(firstNote + 350, upper, -3, sign::kOpenHead, kRed);
    kit.DrawPreNote(page, 3, firstNote + 240, upper, -3, kRed);
    kit.DrawColorRect(page, kRed, firstNote + 355, upper - 105 + 25, 8, 350);
    note(firstNote + 700, upper, 4, sign::kFilledHead, 0);
    kit.DrawSign(page, sign::kDot, firstNote + 830, upper + 140 - 25, 0);
    kit.DrawPreNote(page, 2, firstNote + 590, upper, 4, 0);
    kit.DrawPreNote(page, 5, firstNote + 1000, upper, 6, 0);
    note(firstNote + 1110, upper, 6, sign::kFilledHead, 0);
    kit.DrawPreNote(page, 4, firstNote + 1250, upper, 1, 0);
    note(firstNote + 1360, upper, 1, sign::kOpenHead, 0);

    // Rests of the lower staff.
    const int32_t rests[] = {sign::kWholeRest, sign::kHalfRest, sign::kQuarterRest, sign::kEighthRest, 15, 16, 17, 18};
    double x = firstNote;
    for (int32_t rest : rests) {
        kit.DrawSign(page, rest, x, lower, 0);
        // Each rest follows the one before by that rest's width in page units plus 60.
        x += kit.GetSignWUnits(rest) + 60;
    }

    // A repeat, a key change and the closing bar.
    const double repeat = left + 2300;
    kit.DrawSignVTiled(page, sign::kRepeatRightLines, repeat, upper, 1190, kBlue);
    kit.DrawSign(page, 24, repeat, upper, kBlue);
    kit.DrawSign(page, 24, repeat, lower, kBlue);
    kit.DrawKeySignature2(page, 4, 11, 1, repeat + 200, upper, kGreen);
    kit.DrawKeySignature2(page, 4, 11, 2, repeat + 200, lower, kGreen);
    kit.DrawSign(page, sign::kTupletThree, left + 3400, upper - 150, kRed);
    kit.DrawSign(page, sign::kTupletThreeInParentheses, left + 3700, upper - 150, kRed);
    kit.DrawSignVTiled(page, sign::kRepeatRightLines, right - 185, upper, 1190, 0);
    kit.DrawColoredMeasure(page, left + 3000, lower, 800, 280, 0x00C0FF);
    kit.DrawGrabBlock(page, left + 4000, upper - 200, 5);
}

} // namespace

TEST(CompositorKit, TheGlyphPicturesBesideTheProgramMakeACompleteSet) {
    RealKit real(programPictures());
    // Rendering at 0.1 builds the set from the pictures beside the program; every glyph table
    // entry must then have a bitmap, and a failure names the entry's source.
    real.kit.Render(real.canvas, 0.1f);
    const GlyphSet& set = real.kit.glyphSet();
    for (const GlyphEntry& entry : glyphTable()) EXPECT_NE(set.sign(entry.signNr), kNoBitmap) << entry.source;
    // A picture's width in pixels is its width in page units.
    const auto sharp = platform::ui::loadPicture(platform::dataPath("images1", "Kruis.bmp"));
    EXPECT_EQ(real.kit.GetSignWUnits(sign::kSharp), sharp->width());
    // At zoom 0.1 the bitmap is a tenth of the picture, which the integer division by 10
    // reproduces.
    EXPECT_EQ(real.canvas.GetBitmapWidth(set.sign(sign::kSharp)), sharp->width() / 10);
    EXPECT_EQ(real.canvas.GetBitmapHeight(set.sign(sign::kSharp)), sharp->height() / 10);
    // A vertically tiled sign is kept one row high.
    EXPECT_EQ(real.canvas.GetBitmapHeight(set.sign(sign::kRepeatLeftLines)), 1);
    EXPECT_EQ(real.canvas.GetBitmapWidth(set.sign(sign::kFilledHead)), 10);
    EXPECT_GT(real.canvas.GetBitmapWidth(set.tooltipBackgroundBitmap), 0);
    EXPECT_EQ(real.kit.GetKeySignature2Width(2, 9), 160) << "the extras library's table, through the runtime";
}

TEST(CompositorKit, PlacementIsExactThroughTheRealCompositor) {
    // Synthetic glyphs (white with a black frame) at zoom 1, where the
    // resize copies them pixel for pixel: every frame lands on the floored
    // position, so placement is checked to the pixel.
    RealKit real(std::make_unique<SyntheticPictures>());
    real.kit.Render(real.canvas, 1);
    clsLYXNoot& kit = real.kit;
    const int32_t page = whitePage(real, 400, 300);
    kit.DrawBar(page, 10.5, 100.9, 380);
    kit.DrawClef(page, 1, 20.7, 100.9, kRed);
    kit.DrawKeySignature(page, 3, 1, 70, 100.9, kGreen);
    kit.DrawSign(page, sign::kFilledHead, 250, 100.9 + 35 * 10 - 50, 0);
    kit.DrawBarExtensionSimple(page, 225, 100.9, 150, 11);
    kit.DrawMeasureEnd(page, 390.5, 100.9);
    kit.DrawSignVTiled(page, sign::kRepeatLeftLines, 330, 100.9, 150, kBlue);
    kit.DrawColoredMeasure(page, 120, 5, 60, 20, kRed);
    kit.DrawColorRectFade(page, kBlue, 200.5, 20.25, 20.5, 10.75);
    kit.DrawGrabBlock(page, 300, 30, 5);
    // The image is read back at the page's own size: 400 × 300 page units are 400 × 300 pixels at
    // zoom 1.
    const QImage image = real.image(400, 300);
    // The clef: top at 100 - 60, frame on column 20.
    EXPECT_TRUE(isBackground(image, 20, 45));
    EXPECT_FALSE(isBackground(image, 21, 45));
    EXPECT_TRUE(isBackground(image, 30, 40)) << "the frame row";
    EXPECT_FALSE(isBackground(image, 30, 41));
    // The staff: line 0 on rows 100 to 106, from column 10.
    EXPECT_FALSE(isBackground(image, 10, 100));
    EXPECT_FALSE(isBackground(image, 10, 106));
    EXPECT_TRUE(isBackground(image, 9, 100));
    EXPECT_TRUE(isBackground(image, 15, 107));
    // The bar line ends at 390.
    EXPECT_FALSE(isBackground(image, 389, 150));
    EXPECT_TRUE(isBackground(image, 390, 150));

    const std::string golden = std::string(VELMORA_ENGRAVING_GOLDEN_DIR) + "/pixels-zoom-1.png";
    // With VELMORA_UPDATE_GOLDENS set, the golden is first rewritten from this image, so the
    // comparison that follows passes and the file becomes the new reference.
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) image.save(QString::fromStdString(golden));
    // The golden is converted to BGR888 because QImage equality also compares formats.
    const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_BGR888);
    ASSERT_FALSE(expected.isNull()) << golden;
    EXPECT_TRUE(image == expected) << "the composed page differs from " << golden;
    // The screenshot is written whether or not the comparison passed.
    image.save(QString::fromStdString(screenshotPath("pixels-zoom-1.png")));
}

TEST(CompositorKit, PicturesOfTheGlyphSetAndItsSigns) {
    RealKit real(programPictures());
    struct Sheet {
        float zoom;
        const char* name;
    };
    // The same kit renders again at each zoom, which replaces its glyph set.
    for (const Sheet& sheet : {Sheet{0.1f, "0.1"}, Sheet{0.5f, "0.5"}}) {
        real.kit.Render(real.canvas, sheet.zoom);
        // The page groups left on layer 0 are dropped before each picture, so the sheets and the
        // scene do not pile up.
        real.canvas.RemoveAllSubLayers(0);
        drawGlyphSheet(real, 400, 700, 10);
        // The pixel size is page units times the zoom; for example, 4000 units at 0.5 give 2000
        // pixels.
        const QImage glyphs = real.image(int(4000 * sheet.zoom), int(700 * 7 * sheet.zoom));
        EXPECT_TRUE(glyphs.save(QString::fromStdString(screenshotPath(std::string("glyphs-") + sheet.name + ".png"))));

        real.canvas.RemoveAllSubLayers(0);
        drawScoreScene(real);
        const QImage score = real.image(int(5200 * sheet.zoom), int(2000 * sheet.zoom));
        EXPECT_TRUE(score.save(QString::fromStdString(screenshotPath(std::string("signs-") + sheet.name + ".png"))));
        real.canvas.RemoveAllSubLayers(0);
    }
}
