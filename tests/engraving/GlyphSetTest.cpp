/*
 * Checks how clsLYXNoot renders its glyph set on a recording canvas, using KitFixture's fake
 * pictures, resizer and status recorder. The tests cover the empty kit before any render, the
 * metrics and bitmap sizes derived from the zoom, and the note heads, compared against golden text
 * maps. They also cover the staff strips with the line rows read from them, the reach of ledger
 * lines and MIDI pitches, the status texts and the order of the glyph table. For the lifetime of
 * sets, a failed or refused render leaves the previous set in place, each render keeps the one
 * before until the next, and teardown removes everything. The last tests cover KnacksResize2BID
 * and the shared PictureFileCache.
 */
#include "GoldenFile.h"
#include "KitFixture.h"

#include "velmora/engraving/GlyphPicturePass.h"
#include "velmora/engraving/PictureFileCache.h"
#include "velmora/engraving/StaffReach.h"

#include "common/ClefNr.h"
#include "common/PitchConversion.h"
#include "platform/lang/RuntimeError.h"
#include "tests/support/IsolatedConfig.h"
#include "velmora/services/clsLanguageChange.h"

#include <cmath>
#include <map>

using namespace vl;
using namespace vl::test;

namespace {

// A bitmap as rows of '#' (white) and '.' (black); other colours as '?'.
std::string inkMap(const RecordingCanvas::Bitmap& bitmap) {
    // Pixels are stored row by row, so (x, y) sits at y × width + x. Each row ends with a newline,
    // so a golden file reads as a picture.
    std::string text;
    for (int32_t y = 0; y < bitmap.height; ++y) {
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const int32_t pixel = bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)];
            text += pixel == 0xFFFFFF ? '#' : pixel == 0 ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

// Reads one row of a strip, expects it to be the same across the whole width, and returns that
// grey; strips change only from row to row.
int32_t stripRow(const RecordingCanvas& canvas, int32_t bitmapId, int32_t row) {
    const RecordingCanvas::Bitmap& strip = canvas.bitmap(bitmapId);
    const int32_t grey = strip.pixels[size_t(row) * size_t(strip.width)];
    for (int32_t x = 1; x < strip.width; ++x)
        EXPECT_EQ(strip.pixels[size_t(row) * size_t(strip.width) + size_t(x)], grey) << "row " << row;
    return grey;
}

} // namespace

using GlyphSet_ = KitFixture;

TEST_F(GlyphSet_, BeforeAnyRenderTheKitIsEmpty) {
    clsLYXNoot& noot = kit();
    EXPECT_FALSE(noot.Rendered);
    EXPECT_EQ(noot.GetZoomin(), 0.0f);
    EXPECT_EQ(noot.GetNOTESHAPE_CircleCenterX(), 0);
    EXPECT_EQ(noot.GetNOTEBAR_MeasureLineWunits(), 0);
    for (int32_t nr = 0; nr < sign::kCount; ++nr) {
        EXPECT_EQ(noot.glyphSet().sign(nr), kNoBitmap) << nr;
        EXPECT_EQ(noot.GetSignWUnits(nr), 0) << nr;
    }
    EXPECT_STREQ(noot.ClassTypeName(), "clsLYXNoot");
    try {
        // DrawSign on a kit that was never rendered must throw ErrObjectNotSet instead of drawing.
        noot.DrawSign(0, 0, 10, 10);
        FAIL() << "drawing needs a rendered set";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::ErrObjectNotSet);
    }
}

TEST_F(GlyphSet_, MetricsFollowTheZoom) {
    // At zoom 0.1, the 50-unit head centre becomes 5 pixels and the 70-unit line spacing becomes 7
    // pixels.
    clsLYXNoot& noot = renderedAt(0.1f);
    EXPECT_TRUE(noot.Rendered);
    EXPECT_EQ(noot.GetZoomin(), 0.1f);
    EXPECT_EQ(noot.GetNOTESHAPE_CircleCenterX(), 5);
    EXPECT_EQ(noot.GetNOTEBAR_MeasureLineWunits(), 8);
    EXPECT_EQ(noot.glyphSet().lineSpacingPix, 7.0f);
    EXPECT_EQ(noot.glyphSet().measureLinePix, 1.0f) << "8 × 0.1 is below one pixel";
    EXPECT_EQ(noot.NOTEBAR_LineThickness, 0.1);

    renderedAt(1);
    EXPECT_EQ(noot.GetNOTESHAPE_CircleCenterX(), 50);
    EXPECT_EQ(noot.glyphSet().measureLinePix, 8.0f);
    renderedAt(0.05f);
    EXPECT_EQ(noot.GetNOTESHAPE_CircleCenterX(), 2) << "2.5 rounds to even";
}

TEST_F(GlyphSet_, NoteHeadsAtZoomTenth) {
    const GlyphSet& set = renderedAt(0.1f).glyphSet();
    // Heads are compared as '#' and '.' maps, so any changed pixel shows up as a text difference.
    expectGolden("head-filled-0.1.txt", inkMap(canvas.bitmap(set.sign(sign::kFilledHead))));
    expectGolden("head-open-0.1.txt", inkMap(canvas.bitmap(set.sign(sign::kOpenHead))));
}

TEST_F(GlyphSet_, NoteHeadsAtZoomOne) {
    const GlyphSet& set = renderedAt(1).glyphSet();
    const RecordingCanvas::Bitmap& filled = canvas.bitmap(set.sign(sign::kFilledHead));
    const RecordingCanvas::Bitmap& open = canvas.bitmap(set.sign(sign::kOpenHead));
    EXPECT_EQ(filled.width, 96);
    EXPECT_EQ(filled.height, 84);
    expectGolden("head-filled-1.txt", inkMap(filled));
    expectGolden("head-open-1.txt", inkMap(open));

    // An ellipse about the centre (50, 50): each pixel has its mirror
    // through the centre, and the long axis rises to the right.
    auto ink = [&](int32_t x, int32_t y) { return filled.pixels[size_t(y) * 96 + size_t(x)] != 0; };
    // With rows 17 to 83 and columns 5 to 95, every mirror point (100 − x, 100 − y) stays inside
    // the 96 × 84 bitmap.
    for (int32_t y = 17; y <= 83; ++y)
        for (int32_t x = 5; x <= 95; ++x) ASSERT_EQ(ink(x, y), ink(100 - x, 100 - y)) << x << "," << y;
    EXPECT_TRUE(ink(85, 30));
    EXPECT_FALSE(ink(15, 30));
    EXPECT_FALSE(open.pixels[50 * 96 + 50] != 0) << "the open head has a hole at its centre";
}

TEST_F(GlyphSet_, NoteHeadsAboveZoomTwoAreNotCut) {
    const GlyphSet& set = renderedAt(2.5f).glyphSet();
    const RecordingCanvas::Bitmap& filled = canvas.bitmap(set.sign(sign::kFilledHead));
    EXPECT_EQ(filled.width, 238);
    EXPECT_EQ(filled.height, 208);
}

TEST_F(GlyphSet_, StaffStripsAtZoomTenth) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const GlyphSet& set = noot.glyphSet();
    const int32_t five = set.sign(sign::kStaffStrip), all = set.sign(sign::kAllLinesStrip);
    // The five-line strip is 16 wide and 2000 rows tall, and staff line l lies on row 1000 + 7l.
    EXPECT_EQ(canvas.bitmap(five).width, 16);
    EXPECT_EQ(canvas.bitmap(five).height, 2000);
    // A line is six times 0x1F1F1F at 0.1, and eight times that at zoom 1.
    const int32_t lineGrey = 6 * 0x1F1F1F;
    for (int32_t row = 985; row < 1050; ++row) {
        // At 0.1 a line is one row, repeated every 7 rows from 1000. The five-line strip keeps
        // only the staff's lines within rows 1000 to 1034: 1000, 1007, 1014, 1021 and 1028.
        const bool onLine = (row - 1000) % 7 == 0;
        const bool inBand = row >= 1000 && row <= 1034;
        EXPECT_EQ(stripRow(canvas, all, row), onLine ? lineGrey : 0) << row;
        EXPECT_EQ(stripRow(canvas, five, row), onLine && inBand ? lineGrey : 0) << row;
    }
    // NOTEBAR_YEnd equals origin + 5 × spacing − 1. That gives 1000 + 35 − 1 = 1034 here, 1000 +
    // 350 − 1 = 1349 at zoom 1, and 2500 + 875 − 1 = 3374 at 2.5.
    EXPECT_EQ(noot.NOTEBAR_YEnd, 1034);
    const clsNotenbarFull& rows = noot.GetNotenbarFull();
    for (int32_t line = -3; line <= 8; ++line) {
        EXPECT_EQ(rows.GetMinYPix(line), 1000 + 7 * line) << line;
        EXPECT_EQ(rows.GetMaxYPix(line), 1000 + 7 * line) << line;
    }
    EXPECT_EQ(rows.Count(), 285) << "lines -142 to 142 of the 2000 rows";
}

TEST_F(GlyphSet_, StaffStripsAtZoomOneAndBeyond) {
    clsLYXNoot& noot = renderedAt(1);
    const int32_t all = noot.glyphSet().sign(sign::kAllLinesStrip);
    // At zoom 1 a line is seven rows thick.
    for (int32_t row = 1000; row <= 1006; ++row) EXPECT_EQ(stripRow(canvas, all, row), 8 * 0x1F1F1F) << row;
    EXPECT_EQ(stripRow(canvas, all, 1007), 0);
    EXPECT_EQ(stripRow(canvas, all, 999), 0);
    EXPECT_EQ(noot.NOTEBAR_YEnd, 1349);
    EXPECT_EQ(noot.GetNotenbarFull().GetMinYPix(-14), 20);
    // 987 / 70 leaves a fraction just below 0.1, so the first sample of row
    // 1987 still counts for line 14.
    EXPECT_EQ(noot.GetNotenbarFull().GetMaxYPix(14), 1987);

    // At 2.5 the strips grow with the zoom, so the band and as many ledger
    // lines as at zoom 1 still fit.
    renderedAt(2.5f);
    const GlyphSet& set = noot.glyphSet();
    // Beyond zoom 1 the origin grows with the zoom: it is 2500 at 2.5, with a 5000-row strip, so
    // line −14 still starts at row 2500 − 14 × 175 = 50.
    EXPECT_EQ(set.stripOriginRow, 2500);
    EXPECT_EQ(canvas.bitmap(set.sign(sign::kStaffStrip)).height, 5000);
    EXPECT_EQ(noot.NOTEBAR_YEnd, 2500 + 874);
    EXPECT_EQ(noot.GetNotenbarFull().GetMinYPix(-14), 50);
    EXPECT_EQ(noot.GetNotenbarFull().GetMinYPix(6), 2500 + 6 * 175);
}

// Every staff position a note can be entered at (StaffReach) is drawn with
// all its ledger lines at every zoom, and plays within MIDI's 0 to 127
// under every clef with any accidental; a step further out fails one or
// the other.
TEST_F(GlyphSet_, EveryPositionAStaffReachesShowsItsLedgerLinesAndPlays) {
    for (float zoom : {clsLYXNoot::kMinZoom, 0.1f, 1.0f, 2.5f, clsLYXNoot::kMaxZoom}) {
        // A note at a position needs the lines up to half of it (towards zero).
        const clsNotenbarFull& rows = renderedAt(zoom).GetNotenbarFull();
        // Smaller positions lie higher, so the top line must reach at least kHighest / 2 and the
        // bottom line kLowest / 2, with integer division rounding toward zero.
        EXPECT_LE(rows.TopLine(), StaffReach::kHighest / 2) << zoom;
        EXPECT_GE(rows.BottomLine(), StaffReach::kLowest / 2) << zoom;
    }
    EXPECT_LT(renderedAt(1).GetNotenbarFull().BottomLine(), (StaffReach::kLowest + 1) / 2)
        << "a step lower needs a line the strip lacks at zoom 1";

    using common::ConvertNoteNrToMIDINoteNr;
    for (int32_t clef : {common::ClefG, common::ClefF, common::ClefC}) {
        // Two semitones of headroom allow a double sharp at the highest position and a double flat
        // at the lowest, under each clef.
        EXPECT_LE(ConvertNoteNrToMIDINoteNr(StaffReach::kHighest, clef) + 2, 127) << "a double sharp, clef " << clef;
        EXPECT_GE(ConvertNoteNrToMIDINoteNr(StaffReach::kLowest, clef) - 2, 0) << "a double flat, clef " << clef;
    }
    EXPECT_GT(ConvertNoteNrToMIDINoteNr(StaffReach::kHighest - 1, common::ClefG) + 1, 127)
        << "a step higher passes 127 with a sharp";
}

TEST_F(GlyphSet_, MaskBitmapsAreFlatGreys) {
    const GlyphSet& set = renderedAt(0.1f).glyphSet();
    auto flat = [&](int32_t bitmapId, int32_t grey) {
        const auto& b = canvas.bitmap(bitmapId);
        EXPECT_EQ(b.width, 4);
        EXPECT_EQ(b.height, 4);
        EXPECT_EQ(b.pixels, std::vector<int32_t>(16, grey));
    };
    flat(set.coloredMeasureBitmap, 0x404040);
    // There are nine opacity levels, and each grey is its level times 0x010101, so level 255 is
    // white.
    const int32_t levels[] = {0, 31, 63, 95, 127, 159, 191, 223, 255};
    for (size_t k = 0; k < 9; ++k) flat(set.opacityBitmaps[k], 0x010101 * levels[k]);
}

TEST_F(GlyphSet_, PicturesAreResampledAndTheirWidthsKept) {
    // Setting the fake pictures' sizes lets the halved bitmaps be checked; for example, 90 × 127
    // becomes 45 × 63.
    pictures.setSize("Kruis.bmp", 90, 127);
    pictures.setSize("repeat rechts vtiling.bmp", 185, 64);
    pictures.setSize("Noot vlag.bmp", 70, 172);
    const GlyphSet& set = renderedAt(0.5f).glyphSet();
    clsLYXNoot& noot = kit();

    EXPECT_EQ(canvas.bitmap(set.sign(sign::kSharp)).width, 45);
    EXPECT_EQ(canvas.bitmap(set.sign(sign::kSharp)).height, 63);
    EXPECT_EQ(noot.GetSignWUnits(sign::kSharp), 90) << "the width of the source, in page units";
    EXPECT_EQ(canvas.bitmap(set.sign(sign::kRepeatRightLines)).height, 1) << "vtiled signs are one row";
    EXPECT_EQ(noot.GetSignWUnits(sign::kRepeatRightLines), 185);
    EXPECT_EQ(canvas.bitmap(set.sign(sign::kFlagOfUpStem)).width, 35);
    EXPECT_EQ(noot.GetSignWUnits(sign::kFlagOfUpStem), 0) << "flags keep no width";
    // Signs 45 and 99 have no entry and stay kNoBitmap.
    for (int32_t nr : {45, 99}) EXPECT_EQ(set.sign(nr), kNoBitmap) << nr;

    int vtiled = 0;
    // Every resize uses horzoom 0.5; of the 45 calls, three are for vertically tiled signs.
    for (const NearestResize::Call& call : resize.calls) {
        vtiled += call.vtiled;
        EXPECT_EQ(call.horzoom, 0.5f);
    }
    EXPECT_EQ(resize.calls.size(), 45u);
    EXPECT_EQ(vtiled, 3);

    // The two texts are drawn at 70 × zoom points, italic, not resampled.
    EXPECT_EQ(canvas.bitmap(set.sign(sign::kTupletThree)).made, "text '3' Arial 35 italic");
    EXPECT_EQ(canvas.bitmap(set.sign(sign::kTupletThreeInParentheses)).made, "text '(3)' Arial 35 italic");
    EXPECT_EQ(noot.GetSignWUnits(sign::kTupletThree), 0);
    EXPECT_EQ(canvas.bitmap(set.tooltipBackgroundBitmap).width, SyntheticPictures::kDefaultWidth) << "unscaled";

    int32_t held = 0;
    // forEachBitmap visits every bitmap the set holds. The canvas must hold nothing else, which
    // shows the intermediate bitmaps were removed.
    set.forEachBitmap([&](int32_t) { ++held; });
    EXPECT_EQ(canvas.liveBitmapCount(), held) << "loaded pictures and uncropped heads are removed";
    EXPECT_EQ(held, 47 + 4 + 10 + 1);
}

TEST_F(GlyphSet_, StatusTextsTellHowFarTheRenderHasCome) {
    testsupport::useIsolatedConfigFolder();
    // The render runs under NL, but only the final status comes out in that language and the
    // others stay English. The language is set back before the statuses are read.
    gclsLanguageChange().Change("NL");
    kit().Render(canvas, 0.1f);
    gclsLanguageChange().Change("ENG");
    const std::vector<std::string> s = statuses();
    // There is one zoom line, two clipping lines, one opacity line, one line per resized picture
    // (45) and a closing line: 50 in all.
    ASSERT_EQ(s.size(), 1u + 2 + 1 + 45 + 1);
    // The zoom is shown as a percentage, so 0.1 appears as 10%.
    EXPECT_EQ(s[0], "Note Rendering 10%");
    EXPECT_EQ(s[1], "Clipping Note");
    EXPECT_EQ(s[2], "Clipping Open Note");
    EXPECT_EQ(s[3], "Opacity Rendering");
    EXPECT_EQ(s[4], "Noteflag Rendering");
    EXPECT_EQ(s[6], "Cross Rendering");
    EXPECT_EQ(s[33], "Repeat Left Rendering (Vtile)");
    EXPECT_EQ(s[37], "Number 0 Rendering");
    EXPECT_EQ(s[46], "Number 9 Rendering");
    EXPECT_EQ(s[47], "4/4 extra");
    EXPECT_EQ(s[48], "2/2 extra");
    EXPECT_EQ(s[49], "Klaar met renderen");

    // The list is cleared so that the second render's statuses start at index 0.
    forgetStatuses();
    kit().Render(canvas, 0.7f);
    EXPECT_EQ(statuses()[0], "Note Rendering 70%");
    EXPECT_EQ(statuses().back(), "Rendering Done");
}

TEST_F(GlyphSet_, TheGlyphTableFollowsItsOrder) {
    const auto table = glyphTable();
    ASSERT_EQ(table.size(), 47u);
    EXPECT_EQ(table[0].signNr, 100);
    EXPECT_EQ(table[1].source, "Noot vlag up.bmp");
    EXPECT_EQ(table[43].signNr, 41);
    EXPECT_TRUE(table[43].isText);
    EXPECT_EQ(table[46].source, "(3)");
    // A repeated sign number would find its seen flag already set and fail.
    std::vector<bool> seen(sign::kCount, false);
    for (const GlyphEntry& entry : table) {
        EXPECT_FALSE(seen[size_t(entry.signNr)]) << entry.signNr;
        seen[size_t(entry.signNr)] = true;
    }
}

TEST_F(GlyphSet_, AFailedRenderKeepsThePreviousCompleteSet) {
    clsLYXNoot& noot = renderedAt(0.1f);
    // The set is copied so its tables can be compared after the failed render.
    const GlyphSet before = noot.glyphSet();
    const int32_t live = canvas.liveBitmapCount();

    pictures.setMissing("Mol.bmp");
    try {
        // The missing picture makes the zoom-1 render fail partway. The kit must keep zoom 0.1,
        // its tables and its line rows, and remove any bitmaps it had already made.
        noot.Render(canvas, 1);
        FAIL() << "a missing picture fails the render";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::ErrFileNotFound);
        EXPECT_NE(error.description().find("images1/Mol.bmp"), std::string::npos) << error.description();
    }
    EXPECT_TRUE(noot.Rendered);
    EXPECT_EQ(noot.GetZoomin(), 0.1f);
    EXPECT_EQ(noot.glyphSet().signTable, before.signTable);
    EXPECT_EQ(noot.glyphSet().signWUnits, before.signWUnits);
    EXPECT_EQ(noot.NOTEBAR_YEnd, 1034);
    EXPECT_EQ(noot.GetNotenbarFull().GetMinYPix(1), 1007) << "the line rows of zoom 0.1 stay";
    EXPECT_EQ(canvas.liveBitmapCount(), live) << "the partial set is removed";

    pictures.setMissing("Mol.bmp", false);
    // The tooltip background is required as well; a render without it fails and changes nothing.
    pictures.setMissing("tooltipBackground.bmp");
    EXPECT_THROW(noot.Render(canvas, 1), platform::RuntimeError);
    EXPECT_EQ(noot.GetZoomin(), 0.1f);
    EXPECT_EQ(canvas.liveBitmapCount(), live);
}

TEST_F(GlyphSet_, AFailedFirstRenderLeavesNothingToDrawOrRemove) {
    pictures.setMissing("g-sleutel.bmp");
    EXPECT_THROW(kit().Render(canvas, 0.1f), platform::RuntimeError);
    EXPECT_FALSE(kit().Rendered);
    EXPECT_EQ(kit().glyphSet().sign(sign::kFilledHead), kNoBitmap);
    EXPECT_EQ(canvas.liveBitmapCount(), 0);
    canvas.clearCalls();
    // Nothing was created, so tearing the kit down must make no RemoveBitmap call.
    destroyKit();
    EXPECT_EQ(canvas.callCount("RemoveBitmap"), 0);
}

TEST_F(GlyphSet_, ZoomsOutsideTheRangeAreRefused) {
    renderedAt(0.1f);
    for (float zoom : {0.0f, -1.0f, 0.005f, 10.5f, std::nanf("")}) {
        try {
            kit().Render(canvas, zoom);
            FAIL() << zoom;
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::ErrInvalidCall) << zoom;
        }
    }
    EXPECT_TRUE(canvas.calls().empty()) << "nothing is made for a refused zoom";
    EXPECT_TRUE(statuses().empty());
    EXPECT_EQ(kit().GetZoomin(), 0.1f);
    EXPECT_NO_THROW(kit().Render(canvas, 0.01f));
}

// Layers drawn from the set a render replaces show it until they are drawn
// anew; by the next render nothing uses it, and it goes.
TEST_F(GlyphSet_, EachRenderMakesANewSetAndTheOldOneStaysUntilTheNext) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const GlyphSet first = noot.glyphSet();
    const int32_t live = canvas.liveBitmapCount();
    // Rendering again, even at the same zoom, builds a new set: two sets are live, with new ids
    // but the same pixels.
    renderedAt(0.1f);
    EXPECT_EQ(canvas.liveBitmapCount(), 2 * live);
    for (int32_t nr : {0, 44, 100, 105}) EXPECT_NE(noot.glyphSet().sign(nr), first.sign(nr)) << nr;
    EXPECT_EQ(canvas.bitmap(noot.glyphSet().sign(sign::kFilledHead)).pixels,
              canvas.bitmap(first.sign(sign::kFilledHead)).pixels);

    const GlyphSet second = noot.glyphSet();
    // The next two renders remove the first set and then the second, so two sets stay live.
    renderedAt(0.25f);
    renderedAt(0.1f);
    EXPECT_EQ(canvas.liveBitmapCount(), 2 * live) << "zoom after zoom, never more than two sets";
    first.forEachBitmap([&](int32_t id) { EXPECT_TRUE(canvas.bitmap(id).removed) << id; });
    second.forEachBitmap([&](int32_t id) { EXPECT_TRUE(canvas.bitmap(id).removed) << id; });
}

TEST_F(GlyphSet_, TeardownRemovesBothSetsAndTheTooltipText) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const GlyphSet first = noot.glyphSet();
    renderedAt(0.2f);
    // The tooltip makes its own text bitmap, which teardown must remove too.
    noot.DrawTooltip(0, 5, 5, "C4");
    std::vector<int32_t> current;
    noot.glyphSet().forEachBitmap([&](int32_t id) { current.push_back(id); });
    destroyKit();
    for (int32_t id : current) EXPECT_TRUE(canvas.bitmap(id).removed) << id;
    first.forEachBitmap([&](int32_t id) { EXPECT_TRUE(canvas.bitmap(id).removed) << id; });
    EXPECT_EQ(canvas.liveBitmapCount(), 0);
}

TEST_F(GlyphSet_, KnacksResize2BIDScalesToATargetSize) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const int32_t source = canvas.CreateBitmap(40, 20);
    // This scales the 40 × 20 source to 10 wide and 0.5 high. horzoom is 10 / 40 = 0.25, and the
    // height, being below one pixel, becomes 1, so verzoom is 1 / 20 = 0.05.
    const int32_t made = noot.KnacksResize2BID(source, 10, 0.5f);
    // The render made 45 resizes, so this call is the 46th.
    ASSERT_EQ(resize.calls.size(), 46u);
    EXPECT_EQ(resize.calls.back().horzoom, 0.25f);
    EXPECT_EQ(resize.calls.back().verzoom, 0.05f) << "a target below one pixel counts as one";
    EXPECT_EQ(canvas.bitmap(made).width, 10);
    EXPECT_EQ(canvas.bitmap(made).height, 1);
    // The source bitmap is not removed by the resize.
    EXPECT_FALSE(canvas.bitmap(source).removed);

    // Id 9999 was never created, so no resize is tried.
    EXPECT_EQ(noot.KnacksResize2BID(9999, 10, 10), kNoBitmap) << "a source of no pixels gives nothing";
    EXPECT_EQ(resize.calls.size(), 46u);
}

// Kits of two windows rendering at several zooms read each picture file once
// through one cache; a file that could not be read is tried again.
TEST_F(GlyphSet_, ACacheReadsEachPictureFileOnce) {
    std::map<std::string, int> reads;
    // The loader counts reads per path and splits each path into folder and file name for the
    // fake; for example, /program/images1/Kruis.bmp gives images1 and Kruis.bmp.
    PictureFileCache files([&](const std::string& path) {
        ++reads[path];
        const size_t slash = path.rfind('/');
        // The search runs back from just before the last slash to find the slash that opens the
        // folder name.
        const size_t folderStart = path.rfind('/', slash - 1) + 1;
        return pictures.LoadPicture(path.substr(folderStart, slash - folderStart), path.substr(slash + 1));
    });
    // Both kits load through this one source, which builds paths under /program and reads them
    // through the shared cache.
    FolderPictureSource source("/program", [&](const std::string& path) { return files.load(path); });
    clsLYXNoot first(KitServices{resize, source, macros});
    clsLYXNoot second(KitServices{resize, source, macros});
    first.Render(canvas, 0.1f);
    second.Render(canvas, 0.5f);
    first.Render(canvas, 0.6f);

    EXPECT_EQ(reads.size(), 46u) << "45 glyph pictures and the tooltip background";
    for (const auto& [path, count] : reads) EXPECT_EQ(count, 1) << path;
    EXPECT_EQ(reads.count("/program/images1/Kruis.bmp"), 1u);
    EXPECT_EQ(second.glyphSet().signWUnits, first.glyphSet().signWUnits);

    pictures.setMissing("Period.bmp");
    // Period.bmp was kept when the kits rendered, so marking it missing now has no effect.
    EXPECT_NO_THROW(files.load("/program/images1/Period.bmp")) << "a kept picture is not read again";
    EXPECT_EQ(reads["/program/images1/Period.bmp"], 1);
    pictures.setMissing("Extra.bmp");
    const std::string missing = "/program/images1/Extra.bmp";
    // Extra.bmp was never kept. Each failed load throws and nothing is stored, so the second try
    // reads the file again and the cache stays at 46 entries.
    EXPECT_THROW(files.load(missing), platform::RuntimeError);
    EXPECT_THROW(files.load(missing), platform::RuntimeError);
    EXPECT_EQ(reads[missing], 2) << "a file that failed is read again";
    EXPECT_EQ(files.size(), 46u);
}
