/*
 * Checks the layout arithmetic behind chord drawing without drawing anything. It covers the
 * accidental column allocator clsAccLayoutCrossesMoles, ChordGeometry's stem direction, stem end
 * and stem x range, HeadOffsets' shifting of the heads in a second, and the width taken by shown
 * accidentals. Chords come from looseNotes with staff positions that grow downward, so a larger
 * number lies lower on the page. The cases are table-driven and labelled for failure messages.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/ChordGeometry.h"
#include "velmora/engraving/clsAccLayoutCrossesMoles.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace vl;
using namespace vl::test;

TEST(AccidentalColumns, EachAccidentalTakesTheLowestColumnFreeOfTheThreePositionsAboveIt) {
    struct Case {
        const char* what;
        // One column is 100 units wide. Add returns −100 × column, or 0 when the code is 0 or no
        // column from 1 to 4 is free.
        std::vector<std::pair<int32_t, int32_t>> notes; // NoteNr, shown CrossCode
        std::vector<int32_t> offsets;
        int32_t usedWUnits;
    };
    // Positions 2 and 5 are three apart and clash, while 2 and 6 are four apart and share a
    // column. Bottom-up, a note never frees a column, so the fifth note of that case finds none,
    // gets 0, and UsedWUnits stays at 400. The far jump shows that a huge difference in position
    // still frees column 1.
    const std::vector<Case> cases = {
        {"no accidental", {{2, 0}, {4, 0}}, {0, 0}, 0},
        {"one", {{2, 1}}, {-100}, 100},
        {"a third apart", {{2, 1}, {4, 1}}, {-100, -200}, 200},
        {"a fourth apart", {{2, 1}, {5, 3}}, {-100, -200}, 200},
        {"a fifth apart share", {{2, 1}, {6, 1}}, {-100, -100}, 100},
        {"a cluster, then free again", {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, {-100, -200, -300, -400, -100}, 400},
        {"column 1 free, column 2 held", {{2, 1}, {3, 3}, {6, 5}}, {-100, -200, -100}, 200},
        {"a plain note does not move the rows", {{2, 1}, {4, 0}, {6, 1}}, {-100, 0, -100}, 100},
        {"one position twice", {{4, 1}, {4, 3}}, {-100, -200}, 200},
        {"bottom-up never frees a column", {{8, 1}, {7, 1}, {6, 1}, {5, 1}, {4, 1}}, {-100, -200, -300, -400, 0}, 400},
        {"a far jump", {{2, 1}, {2000000000, 1}}, {-100, -100}, 100},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh allocator, so columns held by one case cannot push the next.
        clsAccLayoutCrossesMoles columns;
        std::vector<int32_t> offsets;
        for (auto [noteNr, code] : c.notes) offsets.push_back(columns.Add(noteNr, code));
        EXPECT_EQ(offsets, c.offsets) << c.what;
        EXPECT_EQ(columns.UsedWUnits(), c.usedWUnits) << c.what;
    }
}

TEST(AccidentalColumns, ColumnsOutsideOneToFourHaveNoBit) {
    clsAccLayoutCrossesMoles columns;
    // FillUp and IsFree ignore columns 0 and 5, so GetFree keeps reporting column 1 until column 1
    // itself is filled.
    columns.FillUp(0);
    columns.FillUp(5);
    EXPECT_TRUE(columns.IsFree(0));
    EXPECT_TRUE(columns.IsFree(5));
    EXPECT_EQ(columns.GetFree(), 1);
    columns.FillUp(1);
    EXPECT_EQ(columns.GetFree(), 2);
    // Clear frees every column and sets MaxAdd back to 0.
    columns.Clear();
    EXPECT_EQ(columns.GetFree(), 1);
    EXPECT_EQ(columns.MaxAdd(), 0);
}

namespace {

std::shared_ptr<clsAccoord> chordAt(std::initializer_list<int32_t> positions) { return looseNotes(positions); }

} // namespace

TEST(ChordGeometry, StemDirectionEndAndXRange) {
    struct Case {
        std::initializer_list<int32_t> notes;
        int32_t forced;
        bool stem;
        int32_t dir;
        double yEnd;
        int32_t x1, x2;
    };
    // Direction 1 is down and −1 is up. The mean position is rounded half to even (4.5 → 4, 5.5 →
    // 6); a mean of 4 points down and 5 points up. A down stem ends 278 below the lowest head's 35
    // × position + 3.5 − 50, and an up stem 178 above the highest head's. For example, a lone 5
    // gives 175 + 3.5 − 50 − 178 = −49.5. The x range is 5 to 13 for a down stem and 88 to 96 for
    // an up one.
    const Case cases[] = {
        {{4}, 0, true, 1, 35 * 4 + 3.5 - 50 + 278, 5, 13}, // 371.5: the middle line goes down
        {{5}, 0, true, -1, -49.5, 88, 96},
        {{4, 5}, 0, true, 1, 35 * 5 + 3.5 - 50 + 278, 5, 13}, // mean 4.5 rounds to 4
        {{5, 6}, 0, true, -1, 35 * 5 + 3.5 - 50 - 178, 88, 96}, // mean 5.5 rounds to 6
        {{12, 14}, 1, true, 1, 35 * 14 + 3.5 - 50 + 278, 5, 13}, // forced down below the staff
        {{-2}, -1, true, -1, 35 * -2 + 3.5 - 50 - 178, 88, 96},
        {{5}, 0, false, -1, 0, 0, 0},
        {{}, 0, true, 1, 0, 5, 13}, // no notes: down, no stem end
    };
    for (const Case& c : cases) {
        auto chord = chordAt(c.notes);
        chord->StickDirOverwritten(c.forced);
        chord->UseStick(c.stem);
        const ChordGeometry geometry(*chord);
        const std::string what = "notes " + std::to_string(chord->GetNoteCount()) + " first " +
            (chord->GetNoteCount() ? std::to_string(chord->GetNoteItem(1)) : "-");
        EXPECT_EQ(geometry.CalcStickDir(), c.dir) << what;
        // Chords whose stem goes up are rendered bottom-up.
        EXPECT_EQ(geometry.RenderBottomUp(), c.dir == -1) << what;
        EXPECT_DOUBLE_EQ(geometry.StickYEnd(), c.yEnd) << what;
        EXPECT_EQ(geometry.StickX1units(), c.x1) << what;
        EXPECT_EQ(geometry.StickX2units(), c.x2) << what;
    }
}

TEST(ChordGeometry, TheOtherHeadOfASecondMovesAcrossTheStem) {
    struct Case {
        std::initializer_list<int32_t> notes;
        std::vector<int32_t> offsets;
        double xL, xR;
    };
    // A head is 83 wide. Heads shifted right make the chord span 0 to 166, heads shifted left span
    // −83 to 83, and unshifted heads span 0 to 83. In a run of seconds, counting from the head
    // where the stem starts (which stays put), every other head crosses the stem: 7 stays, 6
    // moves, 5 stays, 4 moves.
    const Case cases[] = {
        {{4, 5}, {0, -83}, -83, 83}, // stem down: the lower head moves left
        {{5, 6}, {83, 0}, 0, 166}, // stem up: the upper head moves right
        {{2, 3, 4}, {0, -83, 0}, -83, 83}, {{4, 5, 6}, {0, 83, 0}, 0, 166}, {{4, 5, 6, 7}, {83, 0, 83, 0}, 0, 166},
        {{4, 4}, {0, 0}, 0, 83}, // one position twice is no second
        {{2, 6}, {0, 0}, 0, 83},
    };
    for (const Case& c : cases) {
        const HeadOffsets heads = HeadOffsets::of(*chordAt(c.notes));
        EXPECT_EQ(heads.offsets, c.offsets) << "first note " << *c.notes.begin();
        EXPECT_EQ(heads.xL, c.xL);
        EXPECT_EQ(heads.xR, c.xR);
    }
}

TEST(ChordGeometry, AccidentalWidthCountsTheColumnsOfTheShownAccidentals) {
    auto chord = chordAt({2, 4, 6});
    EXPECT_EQ(ChordGeometry(*chord).CrossesMolesUsedWidth(), 0) << "entered accidentals alone show nothing";
    chord->ShowCross(1, 1);
    chord->ShowCross(3, 1);
    EXPECT_EQ(ChordGeometry(*chord).CrossesMolesUsedWidth(), 100) << "2 and 6 share a column";
    // The middle note, at position 4, is a third from 2 and needs column 2, while 6 still shares
    // column 1 with 2, giving 200.
    chord->ShowCross(2, 5);
    EXPECT_EQ(ChordGeometry(*chord).CrossesMolesUsedWidth(), 200);
}
