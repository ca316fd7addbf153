/*
 * Checks the ravelle components as a caller meets them: each is created in-process and reached
 * through IDispatch by member name or through its vtable interfaces. The stream tests write one
 * small chunk through the file writer and the RAM stream, with member names in varied case. They
 * then read it back through the file reader and the same RAM object, so every side must answer the
 * same members. Further tests cover the error numbers that reach name calls, the key signature
 * table, and the long and page collections with their query results and enumerators. Reference
 * counts show that removing or clearing an entry releases the object it held.
 */
#include "StreamKinds.h"

#include "ravelle/library/CollectionComponents.h"
#include "ravelle/library/KeySigChangeComponent.h"
#include "ravelle/library/StreamComponents.h"

#include "platform/com/CallByName.h"
#include "platform/com/VariantEnumerator.h"
#include "platform/lang/RuntimeError.h"
#include "tests/support/DualInterfaceChecks.h"

#include <gtest/gtest.h>

using namespace ravelle;
using com::callByName;
using com::ComPtr;
using com::Variant;
using Bytes = std::vector<uint8_t>;

namespace {

// The ComPtr made by as<> is a temporary that goes away at the end of the return statement. The
// raw pointer stays usable only while the caller's own ComPtr keeps the object alive.
template <typename T>
com::IDispatch* dispatchOf(const ComPtr<T>& object) {
    return object.template as<com::IDispatch>().get();
}

// The document code's view: an untyped object driven by member name.
void writeExampleByName(com::IDispatch* out) {
    // The type and the count live in locals because BeginChunk and WRITELONG receive them by
    // reference here. The names are spelled in mixed case, so lookup by name must ignore case. The
    // sequence writes one chunk holding a long and a zero-ended text, and EndChunk closes it.
    int16_t type = 31069;
    int32_t five = 5;
    callByName(out, "beginchunk", Variant::byRef(&type));
    callByName(out, "WRITELONG", Variant::byRef(&five));
    callByName(out, "writeString", "ab");
    callByName(out, "EndChunk");
    EXPECT_EQ(type, 31069); // by-reference arguments come back unchanged
    EXPECT_EQ(five, 5);
}

// PeekChunkType reports the type without moving the position, so GoIntoChunk is still needed to
// step over the chunk header before the long and the text. ResetToStart comes first so that a
// stream that has just been written reads from its start.
void readExampleByName(com::IDispatch* in) {
    callByName(in, "ResetToStart");
    EXPECT_EQ(callByName(in, "PeekChunkType").toLong(), 31069);
    callByName(in, "GoIntoChunk");
    EXPECT_EQ(callByName(in, "readLong").toLong(), 5);
    EXPECT_EQ(callByName(in, "ReadString").toString(), "ab");
}

} // namespace

// The same write sequence goes into a file and into a RAM stream. The file is then compared with a
// literal of thirteen bytes: two for the chunk type, four for the length, four for the long, and
// "ab" with its zero byte. Afterwards both are read back by name through the same routine.
TEST(StreamComponents, FileAndMemoryAnswerTheSameMembersByName) {
    TempFolder folder;
    const std::string path = folder.path("doc.vel");
    auto file = com::makeObject<VelmoraWFileComponent>();
    file->OpenFile(path);
    writeExampleByName(dispatchOf(file));
    // CloseFile is what puts the written bytes at path; until then the file keeps its earlier
    // content, so readBytes must come after this call.
    callByName(dispatchOf(file), "CloseFile");

    auto ram = com::makeObject<VelmoraRWRamComponent>();
    writeExampleByName(dispatchOf(ram));
    // The RAM stream's bytes are never compared directly. That it matches the file is shown only
    // by both reading back the same way.
    const Bytes expected{0x5D, 0x79, 0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x61, 0x62, 0x00};
    EXPECT_EQ(readBytes(path), expected);

    auto reader = com::makeObject<VelmoraRFileComponent>();
    // The all-lower-case "openfile" is accepted as well.
    callByName(dispatchOf(reader), "openfile", path);
    readExampleByName(dispatchOf(reader));
    // The RAM stream was only written and never rewound. ResetToStart inside readExampleByName
    // moves its one shared position back to the first byte.
    readExampleByName(dispatchOf(ram));
}

// Each component is checked against the member list of its own declared interface.
// ObjectCollection is built over an empty list of objects.
TEST(RavelleComponents, EveryListedMemberAnswersByName) {
    testsupport::expectEveryListedMemberAnswers<_clsVelmoraWFile>(dispatchOf(com::makeObject<VelmoraWFileComponent>()));
    testsupport::expectEveryListedMemberAnswers<_clsVelmoraRFile>(dispatchOf(com::makeObject<VelmoraRFileComponent>()));
    testsupport::expectEveryListedMemberAnswers<_clsVelmoraRWRam>(dispatchOf(com::makeObject<VelmoraRWRamComponent>()));
    testsupport::expectEveryListedMemberAnswers<_clsKeySigChange>(dispatchOf(com::makeObject<KeySigChangeComponent>()));
    testsupport::expectEveryListedMemberAnswers<_clsLongCollection>(
        dispatchOf(com::makeObject<LongCollectionComponent>()));
    testsupport::expectEveryListedMemberAnswers<_clsPageCollection>(
        dispatchOf(com::makeObject<PageCollectionComponent>()));
    testsupport::expectEveryListedMemberAnswers<IObjectCollection>(
        dispatchOf(com::makeObject<ObjectCollection>(std::vector<ComPtr<com::IDispatch>>{})));
}

// One RAM object offers both IChunkWriter and IChunkReader over a single stream. The file writer
// offers only the writer side, and the file reader only the reader side. A bool read by name comes
// back as VT_I4 holding -1, the automation value for true.
TEST(StreamComponents, VtableCallersGetTheStreamsThemselves) {
    auto ram = com::makeObject<VelmoraRWRamComponent>();
    auto writer = ram.as<IChunkWriter>();
    auto reader = ram.as<IChunkReader>();
    ASSERT_TRUE(writer && reader);
    EXPECT_TRUE(com::sameObject(writer.get(), reader.get()));
    writer->writer().writeBool(true);
    reader->reader().ResetToStart(); // one position, shared by writing and reading
    Variant flag = callByName(dispatchOf(ram), "readBool");
    EXPECT_EQ(flag.type(), com::VT_I4);
    EXPECT_EQ(flag.toLong(), -1);

    auto file = com::makeObject<VelmoraWFileComponent>();
    EXPECT_TRUE(file.as<IChunkWriter>());
    EXPECT_FALSE(file.as<IChunkReader>());
    EXPECT_TRUE(com::makeObject<VelmoraRFileComponent>().as<IChunkReader>());
}

// Each failure reaches the caller of callByName as a runtime error that carries its platform
// number.
TEST(StreamComponents, ErrorsReachCallersByNameWithTheirNumbers) {
    auto ram = com::makeObject<VelmoraRWRamComponent>();
    com::IDispatch* stream = dispatchOf(ram);
    // This text is refused with ErrOverflow, the same number the file writer gives for text
    // outside its code page.
    EXPECT_RUNTIME_ERROR(callByName(stream, "writeString", "\xE6\x97\xA5"), platform::ErrOverflow);
    // EndChunk with no chunk open raises ErrSubscriptOutOfRange.
    EXPECT_RUNTIME_ERROR(callByName(stream, "EndChunk"), platform::ErrSubscriptOutOfRange);
    // Twenty-five reads succeed on this RAM stream and the next one raises ErrSubscriptOutOfRange.
    // The file reader gives a different number, ErrInputPastEnd, when it reads past its end.
    for (int i = 0; i < 25; ++i) callByName(stream, "readLong");
    EXPECT_RUNTIME_ERROR(callByName(stream, "readLong"), platform::ErrSubscriptOutOfRange);
    // OpenFile belongs to the file components; the RAM stream answers it with
    // ErrMemberNotSupported.
    EXPECT_RUNTIME_ERROR(callByName(stream, "OpenFile", "x"), platform::ErrMemberNotSupported);

    auto reader = com::makeObject<VelmoraRFileComponent>();
    // A file reader that has not opened a file raises ErrBadFileName for reads. Opening a path
    // that does not exist raises ErrFileNotFound.
    EXPECT_RUNTIME_ERROR(callByName(dispatchOf(reader), "readInt"), platform::ErrBadFileName);
    EXPECT_RUNTIME_ERROR(reader->OpenFile("/nonexistent/doc.vel"), platform::ErrFileNotFound);
}

// A caller by name passes a string that may hold zeros; it reaches the
// stream whole and is refused there, never cut short.
TEST(StreamComponents, TextWithZeroCharacterIsRefusedByName) {
    // Seven UTF-16 units with a zero at index 3. The explicit length keeps the zero and "off"
    // inside the Bstr.
    const Variant zeroText{com::Bstr(std::u16string_view(u"cut\0off", 7))};
    auto ram = com::makeObject<VelmoraRWRamComponent>();
    // The refused write leaves no bytes behind in the RAM stream: the long written next is the
    // first thing read after ResetToStart.
    EXPECT_RUNTIME_ERROR(callByName(dispatchOf(ram), "writeString", zeroText), platform::ErrOverflow);
    callByName(dispatchOf(ram), "writeLong", 3);
    callByName(dispatchOf(ram), "ResetToStart");
    EXPECT_EQ(callByName(dispatchOf(ram), "readLong").toLong(), 3);

    TempFolder folder;
    const std::string path = folder.path("doc.vel");
    writeBytes(path, {1, 2, 3});
    auto file = com::makeObject<VelmoraWFileComponent>();
    callByName(dispatchOf(file), "OpenFile", path);
    // The file writer remembers the refusal. CloseFile then raises the same ErrOverflow, and the
    // file's three old bytes stay as they were.
    EXPECT_RUNTIME_ERROR(callByName(dispatchOf(file), "writeString", zeroText), platform::ErrOverflow);
    EXPECT_RUNTIME_ERROR(callByName(dispatchOf(file), "CloseFile"), platform::ErrOverflow);
    EXPECT_EQ(readBytes(path), (Bytes{1, 2, 3}));
}

// The from and to arguments are passed by reference and come back unchanged. The same table also
// answers through the _clsKeySigChange vtable, and a key of 16 raises ErrSubscriptOutOfRange.
TEST(KeySigChangeComponent, AnswersByNameAndByVtable) {
    auto table = com::makeObject<KeySigChangeComponent>();
    int32_t from = 12, to = 10;
    EXPECT_EQ(callByName(dispatchOf(table), "getkeysigmacro", Variant::byRef(&from), Variant::byRef(&to)).toString(),
              "h 1,h 5,h 2,m 4,m 1");
    EXPECT_EQ(from, 12);
    EXPECT_EQ(table.as<_clsKeySigChange>()->GetKeySigMacro(2, 9), "h 0,m 4");
    EXPECT_RUNTIME_ERROR(callByName(dispatchOf(table), "GetKeySigMacro", 16, 1), platform::ErrSubscriptOutOfRange);
}

// Items are numbered from 1. Removing item 1 from the empty list raises nothing. After adding 5, 6
// and 7 and removing item 2, the list holds 5 and 7: Count is 2, Item 2 is 7, and Item 3 is out of
// range.
TEST(CollectionComponents, LongCollectionByName) {
    auto list = com::makeObject<LongCollectionComponent>();
    com::IDispatch* object = dispatchOf(list);
    callByName(object, "Remove", 1); // nothing to remove: nothing happens
    for (int32_t nr : {5, 6, 7}) callByName(object, "add", nr);
    callByName(object, "Remove", 2);
    EXPECT_EQ(callByName(object, "Count").toLong(), 2);
    EXPECT_EQ(callByName(object, "Item", 2).toLong(), 7);
    EXPECT_RUNTIME_ERROR(callByName(object, "Item", 3), platform::ErrSubscriptOutOfRange);
    callByName(object, "Clear");
    EXPECT_EQ(list->Count(), 0);
}

// One page collection and three distinct LongCollection objects, which serve as the stored
// objects. The fixture's ComPtrs keep all of them alive for the whole test.
class PageCollectionTest : public ::testing::Test {
protected:
    ComPtr<PageCollectionComponent> pages = com::makeObject<PageCollectionComponent>();
    ComPtr<LongCollectionComponent> a = com::makeObject<LongCollectionComponent>();
    ComPtr<LongCollectionComponent> b = com::makeObject<LongCollectionComponent>();
    ComPtr<LongCollectionComponent> c = com::makeObject<LongCollectionComponent>();
    com::IDispatch* obj(const ComPtr<LongCollectionComponent>& o) { return dispatchOf(o); }

    // Walks the list by index from 1 to Count, in stored order.
    std::vector<com::IDispatch*> objectsOf(const ComPtr<IObjectCollection>& list) {
        std::vector<com::IDispatch*> objects;
        for (int32_t i = 1; i <= list->Count(); ++i) objects.push_back(list->Item(i).get());
        return objects;
    }
};

// The entries go in as (1,a), (2,b), (1,a), (3,c). RemoveItem(a) drops only the first (1,a), which
// leaves three entries. Slot 1 now holds (3,c) and AllObjects lists c, b, a. So a removal moves
// the last pair into the freed slot instead of shifting the rest down.
TEST_F(PageCollectionTest, RemoveItemTakesOnlyTheFirstPairOfAnObject) {
    pages->RemoveItem(obj(a)); // empty: nothing happens
    pages->Add(1, obj(a));
    pages->Add(2, obj(b));
    pages->Add(1, obj(a));
    pages->Add(3, obj(c));
    pages->RemoveItem(obj(a));
    ASSERT_EQ(pages->Count(), 3);
    EXPECT_EQ(pages->ItemPageNr(1), 3);
    EXPECT_EQ(pages->ItemObj(1).get(), obj(c));
    EXPECT_EQ(objectsOf(pages->AllObjects()), (std::vector<com::IDispatch*>{obj(c), obj(b), obj(a)}));
    EXPECT_RUNTIME_ERROR(pages->ItemObj(4), platform::ErrSubscriptOutOfRange);
    // Both index 0 and an index past Count raise ErrSubscriptOutOfRange.
    EXPECT_RUNTIME_ERROR(pages->ItemPageNr(0), platform::ErrSubscriptOutOfRange);
}

// Page 4 holds a and then c, so Item 2 of its result is c. A page with no entries gives an empty
// collection rather than an error. Removing b from slot 2 of (4,a), (5,b), (4,c) moves (4,c) into
// that slot, so ItemPageNr(2) becomes 4.
TEST_F(PageCollectionTest, QueriesPerPageByName) {
    com::IDispatch* object = dispatchOf(pages);
    callByName(object, "Add", 4, obj(a));
    callByName(object, "Add", 5, obj(b));
    callByName(object, "Add", 4, obj(c));
    Variant atFour = callByName(object, "GetObjectsAtPage", 4);
    EXPECT_EQ(callByName(atFour.toDispatch().get(), "Count").toLong(), 2);
    EXPECT_TRUE(com::sameObject(callByName(atFour.toDispatch().get(), "Item", 2).toDispatch().get(), obj(c)));
    EXPECT_EQ(callByName(callByName(object, "GetObjectsAtPage", 9).toDispatch().get(), "Count").toLong(), 0);
    // "count" in lower case also resolves.
    EXPECT_EQ(callByName(callByName(object, "AllObjects").toDispatch().get(), "count").toLong(), 3);
    callByName(object, "RemoveItem", obj(b));
    EXPECT_EQ(callByName(object, "ItemPageNr", 2).toLong(), 4);
}

// itemsOf enumerates a query result in stored order. An empty page enumerates nothing.
TEST_F(PageCollectionTest, QueryResultsEnumerateTheirObjects) {
    pages->Add(1, obj(a));
    pages->Add(2, obj(b));
    pages->Add(1, obj(c));
    Variant atOne = callByName(dispatchOf(pages), "GetObjectsAtPage", 1);
    const std::vector<Variant> items = com::itemsOf(atOne.toDispatch().get());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(com::sameObject(items[0].toDispatch().get(), obj(a)));
    EXPECT_TRUE(com::sameObject(items[1].toDispatch().get(), obj(c)));
    EXPECT_TRUE(com::itemsOf(pages->GetObjectsAtPage(9).get()).empty());

    // The enumerator walks, skips, starts again and splits in two.
    auto enumerator = pages->AllObjects()->_NewEnum().as<com::IEnumVARIANT>();
    ASSERT_TRUE(enumerator);
    // A two-slot buffer that is reused across Next calls.
    Variant two[2];
    const auto emptied = [&] { // Next fills what it is given as if it held nothing
        for (Variant& v : two) v.clear();
        return two;
    };
    com::ULONG fetched = 0;
    // From the start, Next(2) takes a and b.
    EXPECT_EQ(enumerator->Next(2, emptied(), &fetched), com::S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_TRUE(com::sameObject(two[1].toDispatch().get(), obj(b)));
    ComPtr<com::IEnumVARIANT> copy;
    // The clone keeps its own position, just before c.
    EXPECT_EQ(enumerator->Clone(copy.put()), com::S_OK);
    // Only one item is left, so Next fills one slot and returns S_FALSE.
    EXPECT_EQ(enumerator->Next(2, emptied(), &fetched), com::S_FALSE); // only c is left
    EXPECT_EQ(fetched, 1u);
    // Skipping at the end returns S_FALSE.
    EXPECT_EQ(enumerator->Skip(1), com::S_FALSE);
    // A null fetched pointer is accepted when only one item is asked for.
    EXPECT_EQ(copy->Next(1, emptied(), nullptr), com::S_OK); // the copy is still before c
    EXPECT_TRUE(com::sameObject(two[0].toDispatch().get(), obj(c)));
    enumerator->Reset();
    // After Reset, skipping exactly all three items returns S_OK.
    EXPECT_EQ(enumerator->Skip(3), com::S_OK);

    // What is not a collection says so.
    EXPECT_RUNTIME_ERROR(com::itemsOf(dispatchOf(pages)), platform::ErrMemberNotSupported);
}

// Each Add holds one reference, so adding a twice raises its count by two. RemoveItem releases one
// of them, and Clear releases the rest and empties the list.
TEST_F(PageCollectionTest, ClearAndRemoveReleaseTheirReferences) {
    const auto before = a->referenceCount();
    pages->Add(1, obj(a));
    pages->Add(1, obj(a));
    EXPECT_EQ(a->referenceCount(), before + 2);
    pages->RemoveItem(obj(a));
    EXPECT_EQ(a->referenceCount(), before + 1);
    pages->Clear();
    EXPECT_EQ(a->referenceCount(), before);
    EXPECT_EQ(pages->Count(), 0);
}
