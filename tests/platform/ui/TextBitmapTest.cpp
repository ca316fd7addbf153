/*
 * Checks text rendered to bitmaps: point sizes as pixels, pure black and white output with no grey
 * edges, and size growing with text, weight and point size. It also covers underline, empty text,
 * and measuring without drawing. Drawing a window of a long line must give the same pixels as that
 * part of the whole line. coloursOf gathers every distinct pixel value of a bitmap.
 */
#include "platform/ui/TextBitmap.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::ui;

namespace {

std::set<uint32_t> coloursOf(const TextBitmap& bitmap) {
    std::set<uint32_t> colours;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) colours.insert(bitmap.pixel(x, y));
    return colours;
}

} // namespace

TEST(TextBitmap, PointSizesBecomePixelsAt96Dpi) {
    // At 96 dpi a point is 4/3 pixel: 7 pt is 9.33, giving 9, and 10 pt is 13.33, giving 13.
    EXPECT_EQ(fontPixelHeight(7), 9);
    EXPECT_EQ(fontPixelHeight(10), 13);
    EXPECT_EQ(fontPixelHeight(12), 16);
    EXPECT_EQ(fontPixelHeight(72), 96);
}

TEST(TextBitmap, EveryStyleGivesOnlyPureBlackAndWhite) {
    const TextStyle styles[] = {
        {"Arial", 10, false, false, false},
        {"Arial", 7, false, true, false},
        {"Arial", 24, true, false, true},
        {"Times New Roman", 31, true, true, false},
    };
    for (const TextStyle& style : styles) {
        const TextBitmap bitmap = renderTextBitmap("Velmora 2.2 (3)", style);
        ASSERT_GT(bitmap.width(), 0) << style.face << style.pointSize;
        // The set must be exactly black and white, so a bitmap with no ink or no background fails
        // too.
        EXPECT_EQ(coloursOf(bitmap), (std::set<uint32_t>{0u, 0xFFFFFFu})) << style.face << " " << style.pointSize;
    }
}

TEST(TextBitmap, SizeFollowsTextAndStyle) {
    const TextStyle plain{"Arial", 10, false, false, false};
    const TextBitmap one = renderTextBitmap("m", plain);
    const TextBitmap many = renderTextBitmap("mmmmmmmmmm", plain);
    // Height depends on the style only, not on the text.
    EXPECT_EQ(one.height(), many.height());
    EXPECT_GE(one.height(), fontPixelHeight(10)); // the cell is at least the em
    // Ten letters are about ten times one letter, within 10 pixels.
    EXPECT_NEAR(many.width(), 10 * one.width(), 10);

    TextStyle bold = plain;
    bold.bold = true;
    EXPECT_GT(renderTextBitmap("mmmmmmmmmm", bold).width(), many.width());
    TextStyle large = plain;
    large.pointSize = 20;
    EXPECT_GT(renderTextBitmap("m", large).height(), one.height());
}

TEST(TextBitmap, UnderlineAddsInkBelowTheLetters) {
    TextStyle style{"Arial", 20, false, false, false};
    const TextBitmap plain = renderTextBitmap("a a", style);
    style.underline = true;
    const TextBitmap underlined = renderTextBitmap("a a", style);
    // Underline must not change the width, so the same middle column falls in the space in both
    // bitmaps.
    ASSERT_EQ(plain.width(), underlined.width());
    // The space between the letters holds ink only when underlined.
    int plainInk = 0, underlinedInk = 0;
    // The middle column of "a a" falls in the space between the letters.
    const int middle = plain.width() / 2;
    for (int y = 0; y < plain.height(); ++y) {
        plainInk += plain.isInk(middle, y);
        underlinedInk += underlined.isInk(middle, y);
    }
    EXPECT_EQ(plainInk, 0);
    EXPECT_GT(underlinedInk, 0);
}

TEST(TextBitmap, EmptyTextHasNoWidth) {
    const TextBitmap bitmap = renderTextBitmap("", {"Arial", 10, false, false, false});
    EXPECT_EQ(bitmap.width(), 0);
}

TEST(TextBitmap, MeasuringGivesTheSizeOfTheDrawing) {
    const TextStyle styles[] = {
        {"Arial", 10, false, false, false},
        {"Arial", 24, true, true, true},
        {"Times New Roman", 150, false, true, false},
    };
    for (const TextStyle& style : styles)
        for (const std::string text : {"", "W", "Velmora 2.2 (3) gjy"}) {
            const TextBitmap drawn = renderTextBitmap(text, style);
            // The measured extent must equal the drawn width and height exactly.
            EXPECT_EQ(measureTextBitmap(text, style), (TextExtent{drawn.width(), drawn.height()}))
                << style.face << " " << style.pointSize << " '" << text << "'";
        }
}

// A line wider than one drawing takes is drawn in tiles; each part, drawn on
// its own, holds the same pixels at the same places.
TEST(TextBitmap, APartHoldsThePixelsOfTheWholeLine) {
    const TextStyle style{"Arial", 100, false, false, false};
    const std::string text = "Sonata WAVE gjy Sonata WAVE gjy Sonata WAVE gjy Sonata WAVE gjy Sonata WAVE gjy";
    const TextBitmap whole = renderTextBitmap(text, style);
    ASSERT_GT(whole.width(), 5000);
    const int32_t w = whole.width(), h = whole.height();
    // One window at the start, one inside, one hanging past the right and bottom edges, one
    // starting before the top left corner, and one far along the line.
    const TextWindow windows[] = {
        {0, 0, 700, h}, {1020, 3, 1100, 80}, {w - 333, h - 50, 500, 500}, {-40, -10, 90, 40}, {4000, 0, 1500, h},
    };
    for (const TextWindow& window : windows) {
        // partWithin gives the window cut to the whole line's extent. The part must have that size
        // and match the whole line offset by the cut's left and top.
        const TextWindow cut = partWithin({w, h}, window);
        const TextBitmap part = renderTextBitmap(text, style, window);
        ASSERT_EQ(part.width(), cut.width) << window.left;
        ASSERT_EQ(part.height(), cut.height) << window.left;
        int differing = 0;
        for (int32_t y = 0; y < part.height(); ++y)
            for (int32_t x = 0; x < part.width(); ++x)
                differing += part.isInk(x, y) != whole.isInk(cut.left + x, cut.top + y);
        EXPECT_EQ(differing, 0) << window.left << "," << window.top;
    }
    // A window starting at the line's right edge lies wholly beside it and draws nothing.
    const TextBitmap beside = renderTextBitmap(text, style, {w, 0, 100, h});
    EXPECT_EQ(beside.width(), 0);
}
