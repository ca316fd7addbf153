// The glyph masks of images1, checked against what the engraving assumes
// when it places them by their top-left corner on a staff whose lines lie
// 70 units apart, each covering 7 units below its y.
#include "PictureFile.h"

#include <gtest/gtest.h>

#include <set>

namespace artwork::test {
namespace {

QImage glyph(const QString& file) { return readBitmapFile("images1/" + file); }

// Staff position n is centred 35n + 3.5 below the top line.
constexpr double positionCentre(int n) { return 35.0 * n + 3.5; }

const char* const glyphFiles[] = {"Noot vlag.bmp",
                                  "Noot vlag up.bmp",
                                  "Kruis.bmp",
                                  "Herstellingsteken.bmp",
                                  "Mol.bmp",
                                  "g-sleutel.bmp",
                                  "f-sleutel.bmp",
                                  "KeySig.bmp",
                                  "Rust1_8.bmp",
                                  "Rust1_4.bmp",
                                  "Period.bmp",
                                  "Rust1_2.bmp",
                                  "Rust1_1.bmp",
                                  "DubbelKruis.bmp",
                                  "DubbelMol.bmp",
                                  "insert measure.bmp",
                                  "delete measure.bmp",
                                  "Rust1_16.bmp",
                                  "Rust1_32.bmp",
                                  "Rust1_64.bmp",
                                  "Rust1_128.bmp",
                                  "Q_Q.bmp",
                                  "Q-sleutel.bmp",
                                  "2_2.bmp",
                                  "c-sleutel.bmp",
                                  "repeat links.bmp",
                                  "repeat rechts.bmp",
                                  "repeat cursor.bmp",
                                  "repeat links ingekort.bmp",
                                  "repeat links vtiling.bmp",
                                  "repeat rechts vtiling.bmp",
                                  "repeat links ingekort vtiling.bmp",
                                  "accolade.bmp",
                                  "number0.bmp",
                                  "number1.bmp",
                                  "number2.bmp",
                                  "number3.bmp",
                                  "number4.bmp",
                                  "number5.bmp",
                                  "number6.bmp",
                                  "number7.bmp",
                                  "number8.bmp",
                                  "number9.bmp",
                                  "4_4_ex.bmp",
                                  "2_2_ex.bmp"};

const char* const documentMasks[] = {"Boog.bmp", "Boog2.bmp", "Decrescendo.bmp", "Crescendo.bmp", "PlaybackCursor.bmp"};

const std::set<QString> tiledFiles = {"repeat links vtiling.bmp", "repeat rechts vtiling.bmp",
                                      "repeat links ingekort vtiling.bmp"};

// Pictures whose ink is meant to reach an edge: flags join their stem at the
// edge, tiled lines run through top and bottom, the right repeat meets the
// following bar line, the insert and delete signs stand on a bar line.
const std::set<QString> inkReachesEdge = {"Noot vlag.bmp",
                                          "Noot vlag up.bmp",
                                          "repeat rechts vtiling.bmp",
                                          "repeat links vtiling.bmp",
                                          "repeat links ingekort vtiling.bmp",
                                          "repeat cursor.bmp",
                                          "insert measure.bmp",
                                          "delete measure.bmp"};

TEST(GlyphPictures, EveryGlyphFileIsA24BitGreyMaskWithInk) {
    EXPECT_EQ(std::size(glyphFiles), 45u);
    std::vector<QString> all(std::begin(glyphFiles), std::end(glyphFiles));
    all.insert(all.end(), std::begin(documentMasks), std::end(documentMasks));
    for (const QString& file : all) {
        SCOPED_TRACE(file.toStdString());
        const QImage mask = glyph(file);
        ASSERT_FALSE(mask.isNull());
        EXPECT_TRUE(isGrey(mask));
        EXPECT_FALSE(inkBox(mask, 1).isEmpty());
    }
}

TEST(GlyphPictures, InkIsNotCutOffAtThePictureEdges) {
    for (const char* name : glyphFiles) {
        const QString file = name;
        if (inkReachesEdge.count(file) != 0) continue;
        SCOPED_TRACE(name);
        const QImage mask = glyph(file);
        const int w = mask.width(), h = mask.height();
        EXPECT_FALSE(hasInk(mask, QRect(0, 0, w, 1), 96)) << "top";
        EXPECT_FALSE(hasInk(mask, QRect(0, h - 1, w, 1), 96)) << "bottom";
        EXPECT_FALSE(hasInk(mask, QRect(0, 0, 1, h), 96)) << "left";
        EXPECT_FALSE(hasInk(mask, QRect(w - 1, 0, 1, h), 96)) << "right";
    }
}

TEST(GlyphPictures, WidthsFitTheSpaceTheLayoutGivesThem) {
    struct Limit {
        const char* file;
        int maxWidth;
    };
    const Limit limits[] = {// accidentals live in a 100-unit column, key signatures set them 80 apart
                            {"Kruis.bmp", 90},
                            {"Herstellingsteken.bmp", 90},
                            {"Mol.bmp", 90},
                            {"DubbelKruis.bmp", 90},
                            {"DubbelMol.bmp", 100},
                            // clefs advance 230
                            {"g-sleutel.bmp", 230},
                            {"f-sleutel.bmp", 230},
                            {"c-sleutel.bmp", 230},
                            {"Q-sleutel.bmp", 230},
                            // time signatures advance 100 between their margins
                            {"number0.bmp", 100},
                            {"number8.bmp", 100},
                            {"Q_Q.bmp", 100},
                            {"4_4_ex.bmp", 100},
                            {"2_2_ex.bmp", 100},
                            // dots follow each other 50 apart
                            {"Period.bmp", 40},
                            // repeat signs advance 185, the short one 127
                            {"repeat links.bmp", 185},
                            {"repeat rechts.bmp", 185},
                            {"repeat links ingekort.bmp", 127},
                            {"repeat links ingekort vtiling.bmp", 127},
                            // the brace stands left of the line start, where the staff name ends 200 before it
                            {"accolade.bmp", 175}};
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.file);
        const QImage mask = glyph(limit.file);
        EXPECT_LE(mask.width(), limit.maxWidth);
        EXPECT_LE(inkBox(mask).right(), limit.maxWidth - 1);
    }
    // A whole-bar rest is centred by taking 40 off the middle of the bar.
    EXPECT_EQ(glyph("Rust1_1.bmp").width(), 80);
    // Repeat lines end where the bar line that follows them ends.
    EXPECT_EQ(glyph("repeat rechts vtiling.bmp").width(), 185);
}

TEST(GlyphPictures, AccidentalsCentreOnTheirNote) {
    struct Anchor {
        const char* file;
        double offset; // the engraving puts the picture this far above the note
    };
    // Sharps, naturals and double sharps are symmetric about the note.
    const Anchor symmetric[] = {{"Kruis.bmp", 60}, {"Herstellingsteken.bmp", 70}, {"DubbelKruis.bmp", 28}};
    for (const Anchor& a : symmetric) {
        SCOPED_TRACE(a.file);
        const QRect ink = inkBox(glyph(a.file));
        EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, a.offset + 3.5, 4.0);
    }
    // A flat's bowl sits on the note, its stem rises well above it.
    for (const char* file : {"Mol.bmp", "DubbelMol.bmp"}) {
        SCOPED_TRACE(file);
        const QRect ink = inkBox(glyph(file));
        const double note = 100 + 3.5;
        EXPECT_GE(ink.bottom(), note + 15);
        EXPECT_LE(ink.bottom(), note + 45);
        EXPECT_LE(ink.top(), note - 70);
    }
}

TEST(GlyphPictures, ClefsSitOnTheirLines) {
    // The G clef's picture starts 60 above the top line: it reaches above and
    // below the staff, with its curl round the second line from the bottom.
    const QImage g = glyph("g-sleutel.bmp");
    const QRect gInk = inkBox(g);
    const double gLine = 60 + positionCentre(6);
    EXPECT_LT(gInk.top(), 60);
    EXPECT_GT(gInk.bottom(), 60 + 287);
    EXPECT_TRUE(hasInk(g, QRect(gInk.left(), int(gLine), gInk.width(), 1)));

    // The F clef's two dots lie either side of the second line from the top.
    const QImage f = glyph("f-sleutel.bmp");
    const QRect fInk = inkBox(f);
    const QRect dots(fInk.right() - 15, 0, 16, f.height());
    const int fLine = int(positionCentre(2));
    EXPECT_FALSE(hasInk(f, QRect(dots.left(), fLine - 2, dots.width(), 5)));
    EXPECT_TRUE(hasInk(f, QRect(dots.left(), fLine - 30, dots.width(), 25)));
    EXPECT_TRUE(hasInk(f, QRect(dots.left(), fLine + 6, dots.width(), 25)));

    // The C clef is centred on the middle line and spans the staff.
    const QRect c = inkBox(glyph("c-sleutel.bmp"));
    EXPECT_NEAR((c.top() + c.bottom() + 1) / 2.0, positionCentre(4), 6.0);
    EXPECT_LE(c.top(), 12);
    EXPECT_GE(c.bottom(), 275);
}

TEST(GlyphPictures, RestsHangAndSitWhereEngraversPutThem) {
    // Whole rest under the second line (70..77), half rest on the middle line (140..147).
    const QRect whole = inkBox(glyph("Rust1_1.bmp"));
    EXPECT_GE(whole.top(), 68);
    EXPECT_LE(whole.top(), 78);
    const QRect half = inkBox(glyph("Rust1_2.bmp"));
    EXPECT_GE(half.bottom(), 139);
    EXPECT_LE(half.bottom(), 148);
    // The others lie within reach of the staff, from its top line down.
    for (const char* file :
         {"Rust1_4.bmp", "Rust1_8.bmp", "Rust1_16.bmp", "Rust1_32.bmp", "Rust1_64.bmp", "Rust1_128.bmp"}) {
        SCOPED_TRACE(file);
        const QRect ink = inkBox(glyph(file));
        EXPECT_GT(ink.top(), 0);
        EXPECT_LT(ink.top(), 140);
        EXPECT_GT(ink.bottom(), 140);
    }
}

TEST(GlyphPictures, DotCentresLevelWithTheNoteHead) {
    // Placed 25 below the head's top: its centre level with the head's centre.
    const QRect dot = inkBox(glyph("Period.bmp"));
    EXPECT_NEAR((dot.top() + dot.bottom() + 1) / 2.0, 25.0, 2.0);
    EXPECT_GE(dot.width(), 20); // survives the resampling at small zooms
}

TEST(GlyphPictures, FlagsHangFromTheirStemEnd) {
    // Up stem: the flag's top-left corner is the stem's tip.
    const QImage up = glyph("Noot vlag.bmp");
    EXPECT_TRUE(hasInk(up, QRect(0, 0, 8, 4)));
    // Down stem: the picture is drawn 210 above the stem's end, which is its
    // bottom-left corner.
    const QImage down = glyph("Noot vlag up.bmp");
    EXPECT_EQ(down.height(), 210);
    EXPECT_TRUE(hasInk(down, QRect(0, 206, 8, 4)));
    // Further flags follow 50 units on, so one flag reaches past that pitch.
    EXPECT_GT(inkBox(up).height(), 100);
    EXPECT_GT(inkBox(down).height(), 100);
}

TEST(GlyphPictures, TimeSignatureDigitsFillTwoSpaces) {
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const QRect ink = inkBox(glyph(QString("number%1.bmp").arg(d)));
        EXPECT_LE(ink.top(), 8);
        EXPECT_GE(ink.bottom(), 136);
        EXPECT_LE(ink.bottom(), 146); // stops at the middle line, where the lower digit starts
    }
    const QRect common = inkBox(glyph("4_4_ex.bmp"));
    EXPECT_NEAR((common.top() + common.bottom() + 1) / 2.0, positionCentre(4), 4.0);
    EXPECT_GE(inkBox(glyph("2_2_ex.bmp")).top(), 1); // alla breve cannot rise above its picture
}

TEST(GlyphPictures, VerticallyTiledSignsHaveIdenticalRows) {
    // Reduced to a single row sampling rows 0 and trunc(0.5 / zoom): enough
    // rows for zoom 0.05, all alike.
    for (const QString& file : tiledFiles) {
        SCOPED_TRACE(file.toStdString());
        const QImage mask = glyph(file);
        ASSERT_GE(mask.height(), 11);
        for (int y = 1; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                ASSERT_EQ(mask.pixel(x, y), mask.pixel(x, 0)) << "row " << y << " column " << x;
    }
    // The right repeat's lines double as the final bar line: a thin and a thick line.
    const QImage right = glyph("repeat rechts vtiling.bmp");
    EXPECT_TRUE(hasInk(right, QRect(184, 0, 1, 1)));
    EXPECT_FALSE(hasInk(right, QRect(0, 0, 100, 1)));
}

TEST(GlyphPictures, RepeatDotsSitInTheSecondAndThirdSpaces) {
    for (const char* file : {"repeat links.bmp", "repeat rechts.bmp", "repeat links ingekort.bmp"}) {
        SCOPED_TRACE(file);
        const QImage mask = glyph(file);
        const QRect ink = inkBox(mask);
        EXPECT_GT(ink.top(), 77); // below the second line
        EXPECT_LT(ink.bottom(), 210); // above the fourth line
        EXPECT_FALSE(hasInk(mask, QRect(0, 140, mask.width(), 7))); // clear of the middle line
    }
}

TEST(GlyphPictures, BraceSpansTwoStaves) {
    const QImage brace = glyph("accolade.bmp");
    const QRect ink = inkBox(brace);
    EXPECT_GE(brace.height(), 1190);
    EXPECT_LE(ink.top(), 8);
    EXPECT_GE(ink.bottom(), 1180);
    EXPECT_LT(ink.right(), 165); // clear of the line that joins the staves
}

TEST(GlyphPictures, StrokesSurviveTheSmallestMenuZoom) {
    // At zoom 0.05 the resampler reads the source every 10 units: a
    // horizontal run of at least 10 inked columns must cross every glyph's
    // middle somewhere, or the glyph could vanish.
    for (const char* file : {"Kruis.bmp", "Herstellingsteken.bmp", "Mol.bmp", "DubbelKruis.bmp", "Period.bmp",
                             "Rust1_4.bmp", "Rust1_8.bmp"}) {
        SCOPED_TRACE(file);
        const QImage mask = glyph(file);
        int longest = 0;
        for (int y = 0; y < mask.height(); ++y) {
            int run = 0;
            for (int x = 0; x < mask.width(); ++x) {
                run = qBlue(mask.pixel(x, y)) >= 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        EXPECT_GE(longest, 10);
    }
}

TEST(DocumentPictures, IconIsARealIconFile) {
    const QByteArray ico = readWholeFile("images1/doc.ico");
    ASSERT_GE(ico.size(), 6 + 16);
    auto u16 = [&](int at) { return int(quint8(ico[at])) | int(quint8(ico[at + 1])) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1);
    const int count = u16(4);
    ASSERT_GE(count, 1);
    for (int i = 0; i < count; ++i) {
        const int entry = 6 + 16 * i;
        const int width = quint8(ico[entry]) == 0 ? 256 : quint8(ico[entry]);
        const quint32 size = u32(entry + 8), offset = u32(entry + 12);
        ASSERT_LE(qint64(offset) + size, ico.size());
        EXPECT_EQ(u32(int(offset)), 40u); // a bitmap header follows
        EXPECT_EQ(int(u32(int(offset) + 4)), width);
        EXPECT_EQ(int(u32(int(offset) + 8)), 2 * width); // image and mask
    }
}

TEST(DocumentPictures, ShapeMasksKeepFirmStrokes) {
    // Slurs and hairpins are stretched to the shape's box; their strokes must
    // be thick enough to show after a shrink to a tenth.
    for (const char* file : {"Boog.bmp", "Boog2.bmp", "Decrescendo.bmp", "Crescendo.bmp"}) {
        SCOPED_TRACE(file);
        const QImage mask = glyph(file);
        EXPECT_EQ(mask.size(), QSize(300, 200));
        int thickest = 0;
        for (int x = 0; x < mask.width(); ++x) {
            int run = 0;
            for (int y = 0; y < mask.height(); ++y) {
                run = qBlue(mask.pixel(x, y)) >= 128 ? run + 1 : 0;
                thickest = std::max(thickest, run);
            }
        }
        EXPECT_GE(thickest, 14);
    }
    // Slur up and slur down are mirror images.
    EXPECT_EQ(glyph("Boog.bmp").mirrored(false, true), glyph("Boog2.bmp"));
    EXPECT_EQ(glyph("Crescendo.bmp").mirrored(true, false), glyph("Decrescendo.bmp"));
}

} // namespace
} // namespace artwork::test
