/*
 * Checks clsInstrumentsDBase: a table of staff rows numbered from 1, each holding six values, next
 * to sixteen MIDI channel patches that Clear leaves alone. Reads never set the changed flag.
 * Adding a row, clearing and setting a patch do.
 */
#include <gtest/gtest.h>

#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/clsInstrumentsDBase.h"

using namespace vl;
using vl::test::errorNumberOf;

TEST(StaffTable, NewTable) {
    clsInstrumentsDBase table;
    EXPECT_EQ(table.ItemCount(), 0);
    EXPECT_FALSE(table.IsChanged());
    for (int32_t channel = 1; channel <= 16; ++channel) EXPECT_EQ(table.MIDIChannelPatch(channel), 0);
}

TEST(StaffTable, RowsKeepTheirSixValues) {
    clsInstrumentsDBase table;
    table.Add("Piano", "Pno.", 1, 1, 1, 0);
    table.Add("Violin", "Vl.", -1, 2, 3, 7);
    EXPECT_EQ(table.ItemCount(), 2);
    EXPECT_EQ(table.GetName(2), "Violin");
    EXPECT_EQ(table.GetShortName(2), "Vl.");
    EXPECT_EQ(table.GetGlue(2), -1);
    EXPECT_EQ(table.GetGlueType(2), 2);
    EXPECT_EQ(table.GetMIDIChannel(2), 3);
    EXPECT_EQ(table.GetGroupID(2), 7);

    table.RemoveLast();
    EXPECT_EQ(table.ItemCount(), 1);
    EXPECT_EQ(table.GetName(1), "Piano");
    EXPECT_EQ(table.GetShortName(1), "Pno.");
    EXPECT_EQ(table.GetGlue(1), 1);
    EXPECT_EQ(table.GetGlueType(1), 1);
    EXPECT_EQ(table.GetMIDIChannel(1), 1);
    EXPECT_EQ(table.GetGroupID(1), 0);
    // The removed row is gone even though its values stay in the storage.
    EXPECT_EQ(table.GetName(2), "");
    EXPECT_EQ(table.GetMIDIChannel(2), 0);
}

TEST(StaffTable, StaffNumberIsRoundedHalfToEven) {
    clsInstrumentsDBase table;
    table.Add("One", "1", 0, 0, 1, 0);
    table.Add("Two", "2", 0, 0, 2, 0);
    table.Add("Three", "3", 0, 0, 3, 0);
    EXPECT_EQ(table.GetName(1.5), "Two");
    EXPECT_EQ(table.GetName(2.5), "Two");
    EXPECT_EQ(table.GetMIDIChannel(2.6), 3);
    EXPECT_EQ(table.GetName(0.5), "");
}

TEST(StaffTable, ChangedFlag) {
    clsInstrumentsDBase table;
    // Setting one patch flags the table; channel 15, never set, still reads 0.
    table.MIDIChannelPatch(16, 40);
    EXPECT_TRUE(table.IsChanged());
    EXPECT_EQ(table.MIDIChannelPatch(16), 40);
    EXPECT_EQ(table.MIDIChannelPatch(15), 0);

    table.Add("Piano", "Pno.", 0, 0, 1, 0);
    // After ClearChanged, reading a name and a patch leaves the flag clear.
    table.ClearChanged();
    table.GetName(1);
    table.MIDIChannelPatch(16);
    EXPECT_FALSE(table.IsChanged());

    table.Clear();
    EXPECT_TRUE(table.IsChanged());
    EXPECT_EQ(table.ItemCount(), 0);
    EXPECT_EQ(table.MIDIChannelPatch(16), 40); // sounds survive Clear
}

// RemoveLast with no rows neither flags the table nor upsets the count: the next Add still lands
// in row 1.
TEST(StaffTable, RemoveLastOnAnEmptyTableDoesNothing) {
    clsInstrumentsDBase table;
    table.RemoveLast();
    EXPECT_EQ(table.ItemCount(), 0);
    EXPECT_FALSE(table.IsChanged());
    table.Add("Piano", "Pno.", 0, 0, 1, 0);
    EXPECT_EQ(table.ItemCount(), 1);
    EXPECT_EQ(table.GetName(1), "Piano");
}

TEST(StaffTable, ChannelsOutsideOneToSixteenAreRefused) {
    clsInstrumentsDBase table;
    EXPECT_EQ(errorNumberOf([&] { table.MIDIChannelPatch(17, 1); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { table.MIDIChannelPatch(0); }), platform::ErrSubscriptOutOfRange);
    // A refused set leaves the table unflagged.
    EXPECT_FALSE(table.IsChanged());
}
