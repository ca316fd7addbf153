/*
 * Checks clsLongCollection, a list of 32-bit items indexed from 1. Capacity grows by ten, Clear
 * keeps the capacity, and Remove fills the hole with the last item. An index outside the items
 * raises ErrSubscriptOutOfRange, except on an empty list. itemsOf reads every item in index order,
 * and listOf builds a list by adding each item.
 */
#include "StreamKinds.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/clsLongCollection.h"

#include <gtest/gtest.h>

using namespace ravelle;

namespace {

std::vector<int32_t> itemsOf(const clsLongCollection& list) {
    std::vector<int32_t> items;
    for (int32_t i = 1; i <= list.Count(); ++i) items.push_back(list.Item(i));
    return items;
}

clsLongCollection listOf(std::initializer_list<int32_t> items) {
    clsLongCollection list;
    for (int32_t item : items) list.Add(item);
    return list;
}

} // namespace

TEST(LongCollection, GrowsInStepsOfTen) {
    clsLongCollection list;
    EXPECT_EQ(list.capacity(), 10);
    // The eleventh add outgrows the first 10 slots and takes capacity to 20.
    for (int32_t i = 1; i <= 11; ++i) list.Add(i * 100);
    EXPECT_EQ(list.capacity(), 20);
    EXPECT_EQ(list.Count(), 11);
    EXPECT_EQ(list.Item(11), 1100);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.capacity(), 20);
}

TEST(LongCollection, RemoveMovesTheLastItemIntoTheHole) {
    auto list = listOf({5, 6, 7});
    // 7, the last item, moves into index 2, so order is not kept.
    list.Remove(2);
    EXPECT_EQ(itemsOf(list), (std::vector<int32_t>{5, 7}));
    list = listOf({5, 6, 7});
    // Removing the last item leaves the others in place.
    list.Remove(3);
    EXPECT_EQ(itemsOf(list), (std::vector<int32_t>{5, 6}));
}

TEST(LongCollection, RemovingFromAnEmptyListDoesNothing) {
    clsLongCollection list;
    list.Remove(1);
    // Index 0 raises on a filled list but not on an empty one.
    list.Remove(0);
    EXPECT_EQ(list.Count(), 0);
    list.Add(3);
    EXPECT_EQ(itemsOf(list), std::vector<int32_t>{3});
}

TEST(LongCollection, IndexOutsideTheItemsRaises) {
    auto list = listOf({5, 6});
    for (int32_t index : {0, 3, 10, -1}) {
        EXPECT_RUNTIME_ERROR(list.Item(index), platform::ErrSubscriptOutOfRange);
        EXPECT_RUNTIME_ERROR(list.Remove(index), platform::ErrSubscriptOutOfRange);
    }
    // The failed removes leave the items unchanged.
    EXPECT_EQ(itemsOf(list), (std::vector<int32_t>{5, 6}));
}
