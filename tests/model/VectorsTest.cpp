/*
 * Checks the 1-based vector classes. clsLongVector holds whole numbers in storage that grows in
 * steps of ten. clsObjectVector holds shared objects matched by identity. clsVariantVector holds
 * VariantValue items and forgives positions outside its storage. VariantValue's own conversions
 * are checked too. Count is the number of items added, and TotalElementsCount is the storage size.
 * Reads and writes are checked against the storage, not the count.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/lang/RuntimeError.h"
#include "tests/support/ModelTestHelpers.h"
#include "velmora/model/clsLongVector.h"
#include "velmora/model/clsObjectVector.h"
#include "velmora/model/clsVariantVector.h"

using namespace vl;

using vl::test::errorNumberOf;

// Storage starts at ten and grows by ten when full: the 11th Add makes it 20 and the 21st makes it
// 30.
TEST(Vectors, GrowByTenKeepingElements) {
    clsLongVector v;
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.TotalElementsCount(), 10);
    for (int32_t i = 1; i <= 21; ++i) {
        v.Add(i * 3);
        EXPECT_EQ(v.TotalElementsCount(), i <= 10 ? 10 : i <= 20 ? 20 : 30) << i;
    }
    for (int32_t i = 1; i <= 21; ++i) EXPECT_EQ(v.Item(i), i * 3);
}

TEST(Vectors, ClearKeepsStorageAndResizeKeepsCount) {
    clsLongVector v;
    for (int32_t i = 1; i <= 11; ++i) v.Add(i);
    v.Clear();
    EXPECT_EQ(v.Count(), 0);
    EXPECT_EQ(v.TotalElementsCount(), 20);
    EXPECT_EQ(v.Item(2), 2); // old elements stay until overwritten
    v.Add(99);
    EXPECT_EQ(v.Item(1), 99);

    // Resize keeps the count at 1, but the storage reads 0 afterwards, even at position 1 where 99
    // was.
    v.Resize(300);
    EXPECT_EQ(v.Count(), 1);
    EXPECT_EQ(v.Item(1), 0);
    EXPECT_EQ(v.Item(250), 0);
    // Place writes anywhere inside the storage without moving the count.
    v.Place(250, 7);
    EXPECT_EQ(v.Item(250), 7);
    EXPECT_EQ(v.Count(), 1);
}

TEST(Vectors, InsertAtFrontAndEnd) {
    clsLongVector v;
    v.Add(1);
    v.Add(2);
    // With two items, position 3 appends, while position 1 shifts the rest up.
    v.InsertAt(3, 3);
    v.InsertAt(1, 0);
    ASSERT_EQ(v.Count(), 4);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(v.Item(i), i - 1);
}

TEST(Vectors, PositionsOutsideTheStorageAreRefused) {
    clsLongVector v;
    v.Add(1);
    EXPECT_EQ(errorNumberOf([&] { v.Item(0); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { v.Place(11, 5); }), platform::ErrSubscriptOutOfRange);
    // Insertion may go at most one past the count, so with one item position 3 is refused.
    EXPECT_EQ(errorNumberOf([&] { v.InsertAt(3, 5); }), platform::ErrSubscriptOutOfRange);
    EXPECT_EQ(errorNumberOf([&] { v.Resize(-1); }), platform::ErrInvalidCall);
    clsObjectVector<int> objects;
    EXPECT_EQ(errorNumberOf([&] { objects.Remove(1); }), platform::ErrSubscriptOutOfRange);
}

// Find and RemoveItem compare pointers, not values, and work on the last occurrence. The object at
// positions 2 and 5 is found at 5, and removing it leaves position 2 in place. An equal value held
// in another object is never found, and removing it does nothing.
TEST(Vectors, ObjectVectorGoesByIdentityAndLastOccurrence) {
    clsObjectVector<int> v;
    auto same = std::make_shared<int>(1);
    auto equal = std::make_shared<int>(1);
    v.Add(std::make_shared<int>(0));
    v.Add(same);
    v.Add(equal);
    v.Add(std::make_shared<int>(0));
    v.Add(same);
    EXPECT_EQ(v.Find(same), 5);
    EXPECT_EQ(v.Find(std::make_shared<int>(1)), -1);

    v.RemoveItem(same);
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(v.Item(2), same);
    EXPECT_EQ(v.Item(3), equal);
    v.RemoveItem(std::make_shared<int>(1));
    EXPECT_EQ(v.Count(), 4);

    v.Swap(2, 3);
    EXPECT_EQ(v.Item(2), equal);
    v.Swap(2, 2);
    EXPECT_EQ(v.Item(2), equal);
}

TEST(Vectors, RemoveReleasesTheObject) {
    clsObjectVector<int> v;
    auto last = std::make_shared<int>(2);
    v.Add(std::make_shared<int>(1));
    v.Add(last);
    EXPECT_EQ(last.use_count(), 2);
    // Removing drops the vector's reference, so the caller's is the only one left.
    v.Remove(v.Count());
    EXPECT_EQ(last.use_count(), 1);
    EXPECT_EQ(v.Count(), 1);
}

TEST(Vectors, VariantVectorKeepsObjectsAsReferencesAndForgivesPositions) {
    clsVariantVector v;
    auto object = std::make_shared<std::string>("chord");
    v.Add(object);
    v.Add(5);
    v.Add("text");
    // object<T> gives nullptr when the held object has another type.
    EXPECT_EQ(v.Item(1).object<std::string>(), object);
    EXPECT_EQ(v.Item(1).object<int>(), nullptr);
    EXPECT_EQ(v.Item(2).toLong(), 5);
    EXPECT_EQ(v.Retreive(3).toText(), "text");
    // Positions outside the storage, 11 or -3, read as empty, and Place there neither writes nor
    // grows the storage.
    EXPECT_TRUE(v.Item(11).isEmpty());
    EXPECT_TRUE(v.Item(-3).isEmpty());
    v.Place(11, 1); // outside the storage: nothing happens
    EXPECT_EQ(v.TotalElementsCount(), 10);

    // RemoveLast lowers the count but keeps the storage.
    v.RemoveLast();
    EXPECT_EQ(v.Count(), 2);
    EXPECT_EQ(v.TotalElementsCount(), 10);
}

TEST(Vectors, VariantRemoveLastOnEmptyDoesNothing) {
    clsVariantVector v;
    v.RemoveLast();
    EXPECT_EQ(v.Count(), 0);
    v.Add(1);
    EXPECT_EQ(v.Count(), 1);
}

// Conversion to a whole number rounds half to even, for number text too: 2.5 gives 2, 3.5 gives 4
// and "1.5" gives 2. True gives -1 and an empty value 0. 3e10, beyond 32 bits, raises ErrOverflow.
TEST(Vectors, VariantValuesConvertToWholeNumbersHalfToEven) {
    EXPECT_EQ(VariantValue(2.5).toLong(), 2);
    EXPECT_EQ(VariantValue(3.5).toLong(), 4);
    EXPECT_EQ(VariantValue("1.5").toLong(), 2);
    EXPECT_EQ(VariantValue(true).toLong(), -1);
    EXPECT_EQ(VariantValue().toLong(), 0);
    EXPECT_EQ(errorNumberOf([] { VariantValue("Piano").toLong(); }), platform::ErrTypeMismatch);
    EXPECT_EQ(errorNumberOf([] { VariantValue(3e10).toLong(); }), platform::ErrOverflow);
    // A text beyond the range of a Double is the overflow too, not a text
    // that is no number; the largest Double's own text reads back.
    EXPECT_EQ(errorNumberOf([] { VariantValue("1E+309").toDouble(); }), platform::ErrOverflow);
    EXPECT_EQ(VariantValue("1.79769313486232E+308").toDouble(), std::numeric_limits<double>::max());
}
