/*
 * Checks the standard page size table. Its fifteen rows are read by number from 1, and each
 * carries a name and a width and height in inches, narrower than tall. Rows outside 1 to Count,
 * and an addition past kMaxRows, raise run-time error 9.
 */
#include "ravelle/PageSizeTable.h"

#include "tests/support/ErrorNumberOf.h"

#include <gtest/gtest.h>

using namespace ravelle;

TEST(PageSizeTable, HoldsTheFifteenSizesInOrderAsPortraitInches) {
    const PageSizeTable table = PageSizeTable::standard();
    ASSERT_EQ(table.Count(), 15);
    // Only some rows are checked by value. The floats are compared exactly, so the stored sizes
    // must equal these literals to the last bit.
    const struct {
        int row;
        const char* name;
        float width;
        float height;
    } cases[] = {{1, "Letter (8,5 x 11)", 8.5f, 11.0f},
                 {2, "Legal (8,5 x 14)", 8.5f, 14.0f},
                 {6, "A4 (8,26389 x 11,6875)", 8.26389f, 11.6875f},
                 {7, "B4 (10,13889 x 14,32986)", 10.13889f, 14.32986f},
                 {13, "Quarto (8,5 x 10,79861)", 8.5f, 10.79861f},
                 {15, "Concert (9 x 12)", 9.0f, 12.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.Row(c.row).name, c.name);
        EXPECT_EQ(table.Row(c.row).width, c.width) << c.name;
        EXPECT_EQ(table.Row(c.row).height, c.height) << c.name;
    }
    // Every row, not only the sampled ones, must be portrait: width below height.
    for (int nr = 1; nr <= table.Count(); ++nr) EXPECT_LT(table.Row(nr).width, table.Row(nr).height) << nr;
}

TEST(PageSizeTable, RowsOutsideTheTableAreRefused) {
    PageSizeTable table = PageSizeTable::standard();
    // Rows start at 1, so both 0 and Count() + 1 are refused.
    EXPECT_EQ(errorNumberOf([&] { table.Row(0); }), 9);
    EXPECT_EQ(errorNumberOf([&] { table.Row(16); }), 9);
    while (table.Count() < PageSizeTable::kMaxRows) table.AddPageSize("x", 1, 2);
    // The table was first filled to kMaxRows with dummy rows. The failed addition then leaves
    // Count at 100, which pins kMaxRows to 100.
    EXPECT_EQ(errorNumberOf([&] { table.AddPageSize("one too many", 1, 2); }), 9);
    EXPECT_EQ(table.Count(), 100);
}
