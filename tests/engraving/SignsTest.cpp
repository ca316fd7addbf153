/*
 * Checks how the kit's clsLYXNoot turns sign numbers into canvas layers: single and vertically
 * tiled signs, accidentals, clefs, time and key signatures, key changes read from a macro table,
 * tooltips, and pixels converted back to units. Each test renders the kit at a zoom, draws through
 * clsLYXNoot and then reads the recording canvas back. The Signs fixture turns every non-group
 * layer added after a mark into a Drawn value by parsing the "sign N" label on its bitmap.
 * Expectations are therefore plain lists of sign number, pixel place and colour, in drawing order.
 */
#include "KitFixture.h"

#include "platform/lang/RuntimeError.h"

#include <functional>

using namespace vl;
using namespace vl::test;

namespace {

// Parent layer id passed to every draw call; tests check that the drawn layers hang from it.
constexpr int32_t kSignsParent = 9;

// A sign as drawn: its number (from the bitmap's label) and its pixel place.
struct Drawn {
    int32_t signNr;
    int32_t x, y;
    int32_t color;
    // Defaulted equality compares all four fields, so EXPECT_EQ on vectors checks order as well as
    // content.
    bool operator==(const Drawn&) const = default;
};

// Lets gtest print a Drawn when a vector comparison fails.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << "sign " << d.signNr << " at " << d.x << "," << d.y << " colour " << d.color;
}

// A key-signature table that answers one macro for every pair.
class FixedMacro : public KeySigMacros {
public:
    explicit FixedMacro(std::string macro) : macro_(std::move(macro)) {}
    // Ignores both key numbers, so every key change parses the same macro; this feeds
    // DrawKeySignature2 tokens the real table would not give.
    std::string GetKeySigMacro(int32_t, int32_t) override { return macro_; }

private:
    std::string macro_;
};

} // namespace

class Signs : public KitFixture {
protected:
    // The signs drawn since the last call, in drawing order.
    std::vector<Drawn> drawnSince(int32_t& mark) {
        std::vector<Drawn> drawn;
        // Layer ids from the mark up to layerCount are taken as the layers added since the mark.
        for (int32_t id = mark; id < canvas.layerCount(); ++id) {
            const RecordingCanvas::Layer& l = canvas.layer(id);
            // Group layers are skipped, so a key change's group does not show up among its signs.
            if (l.group) continue;
            const std::string& label = canvas.bitmap(l.bitmap).label;
            // rfind at position 0 tests only the prefix; substr(5) then yields the number after
            // "sign ".
            EXPECT_EQ(label.rfind("sign ", 0), 0u) << label;
            drawn.push_back({std::stoi(label.substr(5)), l.x, l.y, l.color});
        }
        // Moving the mark forward lets a test call drawnSince again for just the next drawing.
        mark = canvas.layerCount();
        return drawn;
    }

    // Measures one drawing: takes a mark, runs the callback and returns only what that callback
    // added.
    std::vector<Drawn> drawn(const std::function<void()>& draw) {
        int32_t mark = canvas.layerCount();
        draw();
        return drawnSince(mark);
    }
};

TEST_F(Signs, ASignIsATintedLayerAtItsCorner) {
    clsLYXNoot& noot = renderedAt(0.1f);
    // At zoom 0.1 the point (105, -51) becomes (10.5, -5.1); x lands on 10 and y is floored to -6.
    const int32_t layer = noot.DrawSign(kSignsParent, sign::kGClef, 105, -51);
    const RecordingCanvas::Layer& l = canvas.layer(layer);
    EXPECT_EQ(l.parent, kSignsParent);
    EXPECT_EQ(l.mode, 2);
    EXPECT_EQ(l.color, 0x018000) << "no colour is the default green";
    EXPECT_EQ(l.x, 10);
    EXPECT_EQ(l.y, -6) << "floored";
    EXPECT_FALSE(l.sized) << "a sign keeps its bitmap's size";
    // An explicit 0 stays black, while -1, like an omitted colour, falls back to 0x018000.
    EXPECT_EQ(canvas.layer(noot.DrawSign(kSignsParent, sign::kGClef, 0, 0, 0)).color, 0);
    EXPECT_EQ(canvas.layer(noot.DrawSign(kSignsParent, sign::kGClef, 0, 0, -1)).color, 0x018000);
}

TEST_F(Signs, AMissingSignIsReportedAndDrawsNothing) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const int32_t layers = canvas.layerCount();
    // Sign 45 is within range but missing, so DrawSign shows one OK message box and returns
    // kNoLayer instead of throwing.
    EXPECT_EQ(noot.DrawSign(kSignsParent, 45, 10, 10), kNoLayer);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Drawing a Sign that doesn't exist.");
    EXPECT_EQ(messages.last().caption, "Velmora 2.2");
    EXPECT_EQ(messages.last().style, platform::MbOk);
    EXPECT_EQ(canvas.layerCount(), layers);
    EXPECT_TRUE(canvas.calls().empty()) << "the root layer is never touched";

    // The tiled variant reports a missing sign through the error window (number 4), not with a
    // second message box.
    noot.DrawSignVTiled(kSignsParent, 99, 10, 10, 100);
    EXPECT_EQ(errorWindow.numbers(), (std::vector<int16_t>{4})) << "the error window of a missing sign";
    EXPECT_EQ(canvas.layerCount(), layers);
    EXPECT_EQ(messages.count(), 1u);

    // -1 and 106 lie outside the sign table: all three calls throw ErrSubscriptOutOfRange instead
    // of reporting, and none of them adds a layer.
    for (int32_t signNr : {-1, 106}) {
        for (auto draw : {std::function<void()>([&] { noot.DrawSign(kSignsParent, signNr, 0, 0); }),
                          std::function<void()>([&] { noot.DrawSignVTiled(kSignsParent, signNr, 0, 0, 10); }),
                          std::function<void()>([&] { noot.GetSignWUnits(signNr); })}) {
            try {
                draw();
                // Reached only if the call did not throw.
                ADD_FAILURE() << signNr;
            } catch (const platform::RuntimeError& error) {
                EXPECT_EQ(error.number(), platform::ErrSubscriptOutOfRange);
            }
        }
    }
    EXPECT_EQ(canvas.layerCount(), layers);
}

TEST_F(Signs, VerticallyTiledSignsReachDownTheirHeight) {
    // The tiled picture is given a size of 185 by 64, so that the width can be traced.
    pictures.setSize("repeat links vtiling.bmp", 185, 64);
    clsLYXNoot& noot = renderedAt(0.5f);
    canvas.clearCalls();
    // At zoom 0.5, (100, 200) becomes (50, 100). The layer is stretched to the tile length, so
    // 1190 units give 595 pixels, while the bitmap's 185 at half size, 92.5, lands on 92.
    noot.DrawSignVTiled(kSignsParent, sign::kRepeatLeftLines, 100, 200, 1190, 0xFF0000);
    const RecordingCanvas::Layer& l = canvas.layer(canvas.layerCount() - 1);
    EXPECT_EQ(l.x, 50);
    EXPECT_EQ(l.y, 100);
    EXPECT_TRUE(l.sized);
    EXPECT_EQ(l.width, 92);
    EXPECT_EQ(l.height, 595);
    EXPECT_EQ(l.color, 0xFF0000);
}

TEST_F(Signs, AccidentalsSitOnTheirStaffPosition) {
    clsLYXNoot& noot = renderedAt(1);
    struct Case {
        int32_t preType;
        std::vector<Drawn> expected;
    };
    // Staff top line at 150, staff position 2 (70 below it).
    const Case cases[] = {
        {1, {{0, 10, 150 - 60 + 70, 0x018000}}},
        {2, {{11, 10, 150 - 28 + 70, 0x018000}}},
        {3, {{2, 10, 150 - 100 + 70, 0x018000}}},
        {4, {{12, 10, 150 - 100 + 70, 0x018000}}},
        {5, {{1, 10, 150 - 70 + 70, 0x018000}}},
        {0, {}},
        {6, {}},
    };
    // Each preType picks a sign and an offset above the row: 1 draws sign 0 60 units up, 2 draws
    // sign 11 28 up, 3 sign 2 and 4 sign 12 both 100 up, and 5 sign 1 70 up; 0 and 6 draw nothing.
    for (const Case& c : cases)
        EXPECT_EQ(drawn([&] { noot.DrawPreNote(kSignsParent, c.preType, 10, 150, 2); }), c.expected) << c.preType;
    EXPECT_EQ(drawn([&] { noot.DrawCross(kSignsParent); }), (std::vector<Drawn>{{0, 10, 90, 0x018000}}))
        << "the defaults put a sharp at (10, 90)";
    // Consistent with the flat's offset of -100 at 35 units per position: 150 - 52.5 - 100 = -2.5,
    // drawn at -3 with the given colour 0.
    EXPECT_EQ(drawn([&] { noot.DrawMole(kSignsParent, 10, 150, -1.5, 0); }), (std::vector<Drawn>{{2, 10, -3, 0}}));
}

TEST_F(Signs, ClefsByNumber) {
    clsLYXNoot& noot = renderedAt(1);
    // Clefs -1 and 0 both draw sign 20, and clef 1 draws sign 3, all 60 units above the row; clefs
    // 2 and 3 draw signs 4 and 22 on the row itself; clef 4 draws nothing.
    const std::pair<int32_t, std::vector<Drawn>> cases[] = {
        {-1, {{20, 30, 140, 5}}}, {0, {{20, 30, 140, 5}}}, {1, {{3, 30, 140, 5}}},
        {2, {{4, 30, 200, 5}}},   {3, {{22, 30, 200, 5}}}, {4, {}},
    };
    for (const auto& [clef, expected] : cases)
        EXPECT_EQ(drawn([&] { noot.DrawClef(kSignsParent, clef, 30, 200, 5); }), expected) << clef;
}

TEST_F(Signs, TimeSignatures) {
    clsLYXNoot& noot = renderedAt(1);
    struct Case {
        int32_t above, below;
        bool graphical;
        std::vector<Drawn> expected;
    };
    // A digit d draws sign 31 + d (0 → 31, 3 → 34, 4 → 35, 8 → 39), and the lower number sits 140
    // units below the upper. 12 draws nothing in its half. 0/0 draws sign 19 alone in both modes.
    // The graphical mode swaps 4/4 and 2/2 for the single signs 42 and 43, while 3/4 keeps its
    // digits.
    const Case cases[] = {
        {0, 0, false, {{19, 40, 100, 0}}},
        {0, 4, false, {{31, 40, 100, 0}, {35, 40, 240, 0}}},
        {12, 8, false, {{39, 40, 240, 0}}},
        {3, 4, true, {{34, 40, 100, 0}, {35, 40, 240, 0}}},
        {4, 4, true, {{42, 40, 100, 0}}},
        {2, 2, true, {{43, 40, 100, 0}}},
        {4, 4, false, {{35, 40, 100, 0}, {35, 40, 240, 0}}},
        {0, 0, true, {{19, 40, 100, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawn([&] { noot.DrawTimeSignature(kSignsParent, c.above, c.below, c.graphical, 40, 100, 0); }),
                  c.expected)
            << c.above << "/" << c.below << (c.graphical ? " graphical" : "");
}

TEST_F(Signs, KeySignaturesFollowTheClef) {
    clsLYXNoot& noot = renderedAt(1);
    // Three flats in the F clef: staff positions 6, 3 and 7.
    EXPECT_EQ(drawn([&] { noot.DrawKeySignature(kSignsParent, 11, 2, 300, 1000, 7); }),
              (std::vector<Drawn>{
                  {2, 300, 1000 - 100 + 210, 7}, {2, 380, 1000 - 100 + 105, 7}, {2, 460, 1000 - 100 + 245, 7}}));
    // The width is 80 units per accidental, so three flats give 240.
    EXPECT_EQ(noot.GetKeySignatureWidth(11), 240);

    // Seven sharps in the G clef (and in an unknown clef).
    const int32_t sharps[] = {0, 3, -1, 2, 5, 1, 4};
    // Sharps use offset -60 and 35 units per position, in the order 0, 3, -1, 2, 5, 1, 4, and x
    // steps by 80; clef 0 and the unknown clef 9 lay them out as clef 1 does.
    for (int32_t clef : {1, 0, 9}) {
        std::vector<Drawn> expected;
        for (int j = 0; j < 7; ++j) expected.push_back({0, 300 + 80 * j, 1000 - 60 + 35 * sharps[j], 7});
        EXPECT_EQ(drawn([&] { noot.DrawKeySignature(kSignsParent, 8, clef, 300, 1000, 7); }), expected) << clef;
    }
    // Number 3 shows two sharps. The C clef moves positions 0 and 3 to 1 and 4, giving 35 and 140.
    EXPECT_EQ(drawn([&] { noot.DrawKeySignature(kSignsParent, 3, 3, 300, 1000, 7); }),
              (std::vector<Drawn>{{0, 300, 1000 - 60 + 35, 7}, {0, 380, 1000 - 60 + 140, 7}}))
        << "one position lower in the C clef";

    // Numbers 0 and 1, and numbers outside 2..15, draw nothing and have no width.
    for (int32_t none : {0, 1, 16, -2}) {
        EXPECT_TRUE(drawn([&] { noot.DrawKeySignature(kSignsParent, none, 1, 0, 0); }).empty()) << none;
        EXPECT_EQ(noot.GetKeySignatureWidth(none), 0) << none;
    }
    // Numbers 2..8 carry one to seven sharps and 9..15 one to seven flats, at 80 units each: 2 and
    // 9 give 80, while 8 and 15 give 560.
    const std::pair<int32_t, int32_t> widths[] = {{2, 80}, {9, 80}, {3, 160}, {10, 160}, {8, 560}, {15, 560}};
    for (const auto& [nr, width] : widths) EXPECT_EQ(noot.GetKeySignatureWidth(nr), width) << nr;
}

TEST_F(Signs, KeySignatureChangesDrawTheTableInAGroup) {
    clsLYXNoot& noot = renderedAt(1);
    const int32_t mark = canvas.layerCount();
    // One sharp to one flat: the table says "h 0,m 4".
    EXPECT_EQ(macros.GetKeySigMacro(2, 9), "h 0,m 4");
    // Each token is a letter and a staff position: h draws sign 1 at offset -70 and m draws sign 2
    // at offset -100. Clef 2 adds two positions, so h 0 becomes 70 and m 4 becomes 210. x moves on
    // by 80 per token.
    noot.DrawKeySignature2(kSignsParent, 2, 9, 2, 100.5, 1000, 3);
    const RecordingCanvas::Layer& group = canvas.layer(mark);
    ASSERT_TRUE(group.group);
    EXPECT_EQ(group.parent, kSignsParent);
    int32_t after = mark;
    const std::vector<Drawn> expected = {{1, 100, 1000 - 70 + 70, 3}, {2, 180, 1000 - 100 + 210, 3}};
    EXPECT_EQ(drawnSince(after), expected) << "x rounds half to even; the F clef moves both two positions";
    // The signs are children of the group made at the mark, not of kSignsParent.
    for (int32_t id = mark + 1; id < canvas.layerCount(); ++id) EXPECT_EQ(canvas.layer(id).parent, mark);

    // Two tokens at 80 units each.
    EXPECT_EQ(noot.GetKeySignature2Width(2, 9), 160);
    EXPECT_EQ(noot.GetKeySignature2Width(5, 5), 0) << "an unchanged key shows nothing";
    // Key 16 is outside the table, so even the width lookup throws.
    try {
        noot.GetKeySignature2Width(16, 2);
        FAIL();
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::ErrSubscriptOutOfRange);
    }
}

TEST_F(Signs, AKeyChangeTokenWithoutANumberStopsTheRow) {
    FixedMacro odd(" c -1 , x 2,h x,m 1");
    // Built directly rather than through renderedAt, so the fixed macro table takes the table's
    // place. Render and labelSigns then give it the zoom and the labels that drawnSince parses.
    clsLYXNoot noot({resize, pictures, odd});
    noot.Render(canvas, 1);
    labelSigns(noot);
    int32_t mark = canvas.layerCount();
    try {
        // Tokens run in order. "c -1" draws sign 0 one position up (-60 - 35), "x 2" draws
        // nothing, then "h x" has no number and throws ErrTypeMismatch, so "m 1" is never drawn.
        noot.DrawKeySignature2(kSignsParent, 1, 2, 1, 0, 0, 0);
        FAIL();
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::ErrTypeMismatch);
    }
    EXPECT_EQ(drawnSince(mark), (std::vector<Drawn>{{0, 0, -60 - 35, 0}}))
        << "blanks around a token are dropped, unknown letters draw nothing but advance";
    // The width still counts all four tokens: 4 × 80.
    EXPECT_EQ(noot.GetKeySignature2Width(1, 2), 320);
}

TEST_F(Signs, ATooltipReplacesThePreviousText) {
    clsLYXNoot& noot = renderedAt(0.1f);
    const int32_t mark = canvas.layerCount();
    // At zoom 0.1 the box sits 10 pixels right of and below the given point (30, 40 → 40, 50). It
    // is sized from the text, three 6-pixel cells plus 4 of margin by a 13-pixel line plus 2, and
    // it is refreshed once.
    noot.DrawTooltip(kSignsParent, 30, 40, "C#4");
    const RecordingCanvas::Layer& box = canvas.layer(mark);
    const RecordingCanvas::Layer& text = canvas.layer(mark + 1);
    EXPECT_EQ(canvas.bitmap(box.bitmap).label, "tooltip background");
    EXPECT_EQ(box.parent, kSignsParent);
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.y, 50);
    EXPECT_EQ(box.width, 3 * 6 + 4) << "the text (three cells of 6) and a margin";
    EXPECT_EQ(box.height, 13 + 2);
    EXPECT_TRUE(box.border);
    EXPECT_EQ(box.borderColor, 0);
    EXPECT_EQ(box.refreshes, 1);
    EXPECT_EQ(canvas.bitmap(text.bitmap).made, "text 'C#4' Arial 10");
    // The text is a child of the box, inset by (2, 1).
    EXPECT_EQ(text.parent, mark);
    EXPECT_EQ(text.x, 2);
    EXPECT_EQ(text.y, 1);
    EXPECT_EQ(text.mode, 2);
    EXPECT_EQ(text.color, 0);

    // Only one tooltip text exists at a time: drawing another removes the previous text bitmap.
    const int32_t firstText = text.bitmap;
    noot.DrawTooltip(kSignsParent, 0, 0, "D4");
    EXPECT_TRUE(canvas.bitmap(firstText).removed);
}

TEST_F(Signs, PixelsBackToUnitsAndStaffPositions) {
    // Converting needs the zoom that Render sets, so GetXUnits throws before any render.
    EXPECT_THROW(kit().GetXUnits(10), platform::RuntimeError) << "no zoom before the first render";
    clsLYXNoot& noot = renderedAt(0.1f);
    // Pixels are divided by the zoom: 15 / 0.1 = 150 and -7 / 0.1 = -70.
    EXPECT_EQ(noot.GetXUnits(15), 150.0f);
    EXPECT_EQ(noot.GetYUnits(-7), -70.0f);
    renderedAt(1);
    // Staff at 100: positions 35 pixels apart; halfway rows go to the even
    // position.
    const std::pair<double, int32_t> rows[] = {{205, 3}, {117.5, 0}, {152.5, 2}, {100, 0}, {82.5, 0}, {64, -1}};
    // GetNoteNr divides the distance below the staff top by 35. So 205 gives 3, 117.5 gives 0.5 →
    // 0, 152.5 gives 1.5 → 2, 82.5 gives -0.5 → 0, and 64 gives about -1.03 → -1.
    for (const auto& [row, position] : rows) EXPECT_EQ(noot.GetNoteNr(100, row), position) << row;
}
