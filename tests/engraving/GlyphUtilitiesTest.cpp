/*
 * Exercises three drawing helpers against the recording canvas. The first two tests check that
 * clsNotenbarFull keeps only the smallest and largest row added for each line, and that it holds
 * twelve thousand lines. The third checks that ClipBitmap copies a top-left corner into a new
 * bitmap. The fourth checks that the canvas double empties a group by the parent links as they
 * stand at the time of the call.
 */
#include "tests/support/RecordingCanvas.h"

#include "velmora/engraving/ClipBitmap.h"
#include "velmora/engraving/clsNotenbarFull.h"

#include <gtest/gtest.h>

using namespace vl;

TEST(NotenbarFull, KeepsTheFirstAndLastRowOfEachLine) {
    clsNotenbarFull rows;
    // The rows arrive out of order, so the minimum 1003 and the maximum 1007 must come from
    // comparing values, not from the first or last call.
    for (int32_t row : {1007, 1003, 1005}) rows.Add(1, row);
    rows.Add(-2, 860);
    EXPECT_EQ(rows.GetMinYPix(1), 1003);
    EXPECT_EQ(rows.GetMaxYPix(1), 1007);
    EXPECT_EQ(rows.GetMinYPix(-2), 860);
    EXPECT_EQ(rows.GetMaxYPix(-2), 860);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.TopLine(), -2);
    EXPECT_EQ(rows.BottomLine(), 1);
    EXPECT_EQ(rows.GetMinYPix(7), 0) << "a line never added reads as row 0";
    EXPECT_EQ(rows.GetMaxYPix(7), 0);

    rows.Clear();
    EXPECT_EQ(rows.GetMinYPix(1), 0);
    EXPECT_EQ(rows.GetMaxYPix(-2), 0);
    // After Clear the first Add sets both ends to 1010, so nothing is compared against the 1003
    // from before.
    rows.Add(1, 1010);
    EXPECT_EQ(rows.GetMinYPix(1), 1010) << "a cleared record does not come back";
}

TEST(NotenbarFull, HoldsMoreLinesThanTheClassicTable) {
    clsNotenbarFull rows;
    for (int32_t line = -6000; line < 6000; ++line) rows.Add(line, line + 20000);
    EXPECT_EQ(rows.Count(), 12000);
    EXPECT_EQ(rows.GetMaxYPix(5999), 25999);
}

TEST(ClipBitmap, CopiesTheTopLeftCornerAndPadsWithBlack) {
    test::RecordingCanvas canvas;
    const int32_t source = canvas.CreateBitmap(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) canvas.SetPixelBitmap(source, x, y, 0x010101 * (10 * y + x + 1));

    const int32_t same = ClipBitmap(canvas, source, 3, 2);
    EXPECT_EQ(canvas.bitmap(same).pixels, canvas.bitmap(source).pixels);

    // A 4x1 clip takes the top row and pads the fourth pixel, which lies beyond the source, with
    // 0.
    const int32_t wider = ClipBitmap(canvas, source, 4, 1);
    EXPECT_EQ(canvas.bitmap(wider).pixels, (std::vector<int32_t>{0x010101, 0x020202, 0x030303, 0}));

    const int32_t corner = ClipBitmap(canvas, source, 2, 2);
    EXPECT_EQ(canvas.bitmap(corner).pixels, (std::vector<int32_t>{0x010101, 0x020202, 0x0B0B0B, 0x0C0C0C}));
    // The source and three clips make four, so no clip released its source.
    EXPECT_EQ(canvas.liveBitmapCount(), 4) << "the source stays";
}

// The canvas double keeps each layer's children; emptying a group must
// follow the tree as it stands after layers have moved between parents.
TEST(RecordingCanvasLayers, EmptyingAGroupRemovesItsWholeSubtreeAsItStandsNow) {
    test::RecordingCanvas canvas;
    const int32_t group = canvas.AddLayerGroup();
    const int32_t nested = canvas.AddLayerGroup();
    canvas.SetLayerParent(nested, group);
    const int32_t inNested = canvas.AddLayer(-1);
    canvas.SetLayerParent(inNested, nested);
    const int32_t movedIn = canvas.AddLayer(-1); // made at the root, moved into the group
    canvas.SetLayerParent(movedIn, group);
    const int32_t movedOut = canvas.AddLayer(-1); // made in the group, moved back out
    canvas.SetLayerParent(movedOut, group);
    canvas.SetLayerParent(movedOut, 0);

    // Nested, inNested and movedIn sit under the group by their current parents, while movedOut
    // now sits at the root.
    canvas.RemoveAllSubLayers(group);

    EXPECT_FALSE(canvas.layer(group).removed);
    for (int32_t gone : {nested, inNested, movedIn}) EXPECT_TRUE(canvas.layer(gone).removed) << gone;
    EXPECT_FALSE(canvas.layer(movedOut).removed);
    // The group itself is kept, so only its three descendants are removed.
    EXPECT_EQ(canvas.callCount("RemoveLayer"), 3);

    const int32_t again = canvas.AddLayer(-1);
    canvas.SetLayerParent(again, group);
    canvas.RemoveLayer(group);
    EXPECT_TRUE(canvas.layer(group).removed && canvas.layer(again).removed) << "a group emptied once fills again";
}
