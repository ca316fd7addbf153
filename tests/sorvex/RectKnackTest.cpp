/*
 * Checks RectKnack, which turns a pixel rectangle into a list of cell records and also takes
 * records added one at a time. Each record gives a span of cells and how many of its pixels the
 * rectangle covers. Results are read back only through Count and the 1-based accessors, so every
 * check goes through recordsOf. A refused call must leave the list as it was, and the list takes
 * at most 10,000 records.
 */
#include "sorvex/RectKnack.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"

#include "tests/support/ErrorNumberOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace sorvex;

namespace {

// Reads indexes 1 through Count in order, so the vector compares equal only when the list holds
// exactly the expected records in exactly that order.
std::vector<CellRecord> recordsOf(RectKnack& knack) {
    std::vector<CellRecord> records;
    for (std::int32_t i = 1; i <= knack.Count(); ++i)
        records.push_back({knack.x1(i), knack.x2(i), knack.y1(i), knack.y2(i), knack.color(i)});
    return records;
}

} // namespace

namespace sorvex {
// Lets gtest print a CellRecord in failure messages; it sits in namespace sorvex so that
// argument-dependent lookup finds it.
void PrintTo(const CellRecord& r, std::ostream* out) {
    *out << "(" << r.x1 << ", " << r.x2 << ", " << r.y1 << ", " << r.y2 << ", " << r.color << ")";
}
} // namespace sorvex

// Records as (x1, x2, y1, y2, color), in cell units.
TEST(RectKnack, CalculateCountsEachCellsPixelsAndMergesEqualRows) {
    struct Case {
        std::int32_t x1, y1, x2, y2;
        std::vector<CellRecord> expected;
    };
    // Pixels map to cells by dividing by 8 and truncating toward zero, and a count stops at 64.
    // For {0, 4, 7, 28}: pixel rows 4 to 7 give 4 by 8 = 32, cell rows 1 and 2 give 64 each and
    // merge into y 1 to 3, and pixel rows 24 to 28 give 5 by 8 = 40.
    const Case cases[] = {
        {0, 0, 7, 7, {{0, 1, 0, 1, 64}}},
        {4, 0, 11, 7, {{0, 1, 0, 1, 32}, {1, 2, 0, 1, 32}}},
        {0, 0, 7, 15, {{0, 1, 0, 2, 64}}},
        {0, 0, 7, 11, {{0, 1, 0, 1, 64}, {0, 1, 1, 2, 32}}},
        // A partial row, two whole ones merged, a partial row.
        {0, 4, 7, 28, {{0, 1, 0, 1, 32}, {0, 1, 1, 3, 64}, {0, 1, 3, 4, 40}}},
        // Cell 0 spans -7 to 7: its 225 pixels are stored as 64, and -8
        // lies in cell -1.
        {-7, -7, 7, 7, {{0, 1, 0, 1, 64}}},
        {-8, 0, -1, 7, {{-1, 0, 0, 1, 8}, {0, 1, 0, 1, 56}}},
        {-9, -9, -9, 9, {{-1, 0, -1, 0, 2}, {-1, 0, 0, 1, 15}, {-1, 0, 1, 2, 2}}},
        // One pixel column of every row there is, in four runs: the top cell
        // holds one row of it, then whole cells, cell 0, whole cells.
        {0,
         std::numeric_limits<std::int32_t>::min(),
         0,
         std::numeric_limits<std::int32_t>::max(),
         {{0, 1, -268435456, -268435455, 1}, {0, 1, -268435455, 0, 8}, {0, 1, 0, 1, 15}, {0, 1, 1, 268435456, 8}}},
    };
    // One object serves every case, so each Calculate must replace the previous list rather than
    // add to it.
    com::ComPtr<RectKnack> object = com::makeObject<RectKnack>();
    RectKnack& knack = *object;
    for (const Case& c : cases) {
        knack.Calculate(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(recordsOf(knack), c.expected) << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2;
    }
}

TEST(RectKnack, RefusedRectanglesLeaveTheListAlone) {
    com::ComPtr<RectKnack> object = com::makeObject<RectKnack>();
    RectKnack& knack = *object;
    knack.Calculate(0, 0, 7, 7);
    // Each rectangle is refused with ErrInvalidCall while the list holds one record, and that
    // record must still be there afterwards; 0 to 80000 spans cells 0 through 10000.
    const std::int32_t refused[][4] = {
        {8, 0, 7, 7}, // inverted across
        {0, 8, 7, 7}, // inverted down
        {0, 0, 80000, 7}, // 10,001 columns
        {0, 0, std::numeric_limits<std::int32_t>::max(), 0}, // far more
    };
    for (const auto& r : refused) {
        EXPECT_EQ(errorNumberOf([&] { knack.Calculate(r[0], r[1], r[2], r[3]); }), platform::ErrInvalidCall)
            << r[0] << ", " << r[1] << ", " << r[2] << ", " << r[3];
        EXPECT_EQ(recordsOf(knack), (std::vector<CellRecord>{{0, 1, 0, 1, 64}}));
    }
}

TEST(RectKnack, RecordsAreAddedAndReadBackByIndexFromOne) {
    com::ComPtr<RectKnack> object = com::makeObject<RectKnack>();
    RectKnack& knack = *object;
    // AddRect takes (x1, y1, x2, y2, color), but records read back as (x1, x2, y1, y2, color);
    // color 100 reads back as 64, while -3 is kept.
    knack.AddRect(1, 2, 3, 4, 100);
    knack.AddRect(5, 6, 7, 8, -3);
    EXPECT_EQ(recordsOf(knack), (std::vector<CellRecord>{{1, 3, 2, 4, 64}, {5, 7, 6, 8, -3}}));
    // Outside the list: 0.
    for (std::int32_t index : {0, 3, -1}) {
        EXPECT_EQ(knack.x1(index), 0);
        EXPECT_EQ(knack.color(index), 0);
    }
    // Reset empties the list, after which index 1 lies outside it and reads 0.
    knack.Reset();
    EXPECT_EQ(knack.Count(), 0);
    EXPECT_EQ(knack.x2(1), 0);
}

TEST(RectKnack, TheTenThousandthRecordSaysTheListIsFullAndNoMoreFit) {
    // Collects the message boxes shown, so the test can count them and read the last one.
    platform::RecordingMessageService messages;
    com::ComPtr<RectKnack> object = com::makeObject<RectKnack>();
    RectKnack& knack = *object;
    // Adds 9,999 records with no message; the 10,000th still goes in but shows the message, and
    // one more raises ErrSubscriptOutOfRange without growing the list.
    for (std::int32_t i = 1; i < RectKnack::kMaxRecords; ++i) knack.AddRect(i, 0, 0, 0, 1);
    EXPECT_EQ(messages.count(), 0u);
    knack.AddRect(-1, -2, -3, -4, 5);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "too many rects");
    EXPECT_EQ(messages.last().caption, "RectKnack AddRect(..)");
    EXPECT_EQ(messages.last().style, platform::MbOk);
    EXPECT_EQ(knack.x1(10000), -1);

    EXPECT_EQ(errorNumberOf([&] { knack.AddRect(7, 7, 7, 7, 7); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(knack.Count(), 10000);
    EXPECT_EQ(knack.x1(10000), -1);
}
