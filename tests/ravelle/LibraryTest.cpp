/*
 * Registers the library into a config folder of its own for each test. It then points the program
 * folder at a path that does not exist, so creation must go through the registry. The tests check
 * the stored registration, unregistration, a round trip through file and RAM, error numbers on
 * both call paths, and unloading. TearDown clears the override and asks the runtime to drop unused
 * libraries.
 */
#include "StreamKinds.h"

#include "ravelle/RavelleGuids.h"
#include "ravelle/RavelleInterfaces.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"

#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// libRavelle.so as the program meets it: registered, then created by ProgID
// through the component runtime and called by name or through the public
// interfaces; never linked.
using namespace ravelle;
using com::callByName;
using com::ComPtr;
using com::Variant;

namespace {

// The version-independent ProgIDs of the six classes. Each must also resolve with ".1" appended,
// to the same CLSID.
const char* const kProgIds[] = {
    ravelle::kVelmoraWFileVersionIndependentProgId,   ravelle::kVelmoraRFileVersionIndependentProgId,
    ravelle::kVelmoraRWRamVersionIndependentProgId,   ravelle::kKeySigChangeVersionIndependentProgId,
    ravelle::kLongCollectionVersionIndependentProgId, ravelle::kPageCollectionVersionIndependentProgId,
};

class RavelleLibrary : public ::testing::Test {
protected:
    // A registry of its own per test, as CTest may run tests side by side.
    void SetUp() override {
        // Must run before registerLibrary, so the registration lands in this test's own store.
        testsupport::useIsolatedConfigFolder();
        ASSERT_EQ(com::registerLibrary(libraryPath), com::S_OK);
        platform::setProgramFolderOverride("/nonexistent"); // only the registry leads to the library
    }
    void TearDown() override {
        platform::setProgramFolderOverride("");
        com::freeUnusedLibraries();
    }
    // The registered path, which the registration data must give back in canonical form.
    const std::string libraryPath = platform::dataPath("libRavelle.so");
};

} // namespace

TEST_F(RavelleLibrary, RegistersEveryClassAndUnregistersThem) {
    const auto registry = platform::RegistryStore::load();
    for (const char* progId : kProgIds) {
        auto clsid = com::clsidFromProgId(progId);
        ASSERT_TRUE(clsid) << progId;
        EXPECT_EQ(com::clsidFromProgId(std::string(progId) + ".1"), clsid);
        EXPECT_EQ(registry.value("HKEY_CLASSES_ROOT\\CLSID\\" + com::formatGuid(*clsid) + "\\InprocServer32"),
                  std::filesystem::canonical(libraryPath).string());
        EXPECT_TRUE(com::createInstance(progId)) << progId;
    }
    EXPECT_EQ(com::clsidFromProgId(ravelle::kVelmoraRWRamVersionIndependentProgId), CLSID_clsVelmoraRWRam);

    ASSERT_EQ(com::unregisterLibrary(libraryPath), com::S_OK);
    com::freeUnusedLibraries();
    // After unregistering, creation by ProgID raises ErrCannotCreateObject.
    EXPECT_RUNTIME_ERROR(com::createInstance(ravelle::kKeySigChangeVersionIndependentProgId),
                         platform::ErrCannotCreateObject);
}

TEST_F(RavelleLibrary, DocumentCodeWritesAndReadsFileAndMemoryAlike) {
    TempFolder folder;
    const std::string path = folder.path("score.vl2");
    // The ProgID is given in lower case, and creation still succeeds.
    ComPtr<com::IDispatch> file = com::createInstance("ravelle.clsvelmorawfile");
    ComPtr<com::IDispatch> snapshot = com::createInstance(ravelle::kVelmoraRWRamVersionIndependentProgId);
    file.as<_clsVelmoraWFile>()->OpenFile(path);
    // The same chunk goes to both objects, with vtable and by-name calls mixed on one object, so
    // both routes share one stream position. writeBool(7) reads back as -1.
    for (com::IDispatch* out : {file.get(), snapshot.get()}) {
        ChunkWriter& writer = ComPtr<com::IDispatch>(out).as<IChunkWriter>()->writer();
        writer.BeginChunk(31069);
        callByName(out, "writeLong", 5);
        writer.writeString("ab");
        callByName(out, "writeBool", 7);
        writer.EndChunk();
    }
    // Only the file needs closing; the RAM stream keeps its bytes for reading below.
    callByName(file.get(), "CloseFile");

    ComPtr<com::IDispatch> reader = com::createInstance(ravelle::kVelmoraRFileVersionIndependentProgId);
    callByName(reader.get(), "OpenFile", path);
    for (com::IDispatch* in : {reader.get(), snapshot.get()}) {
        callByName(in, "ResetToStart");
        EXPECT_EQ(callByName(in, "peekchunktype").toLong(), 31069);
        callByName(in, "GoIntoChunk");
        EXPECT_EQ(callByName(in, "readLong").toLong(), 5);
        EXPECT_EQ(callByName(in, "readString").toString(), "ab");
        EXPECT_EQ(callByName(in, "readBool").toLong(), -1);
    }
    // The chunk is fully read, so the next readInt is past the end.
    EXPECT_RUNTIME_ERROR(callByName(reader.get(), "readInt"), platform::ErrInputPastEnd);
    // 2 bytes for the type, 4 for the length, 4 for the long, 3 for "ab" with its zero, and 1 for
    // the bool: 14 in all.
    EXPECT_EQ(readBytes(path).size(), 14u);
}

TEST_F(RavelleLibrary, ErrorsCrossTheLibraryByNameAndByVtable) {
    ComPtr<com::IDispatch> macros = com::createInstance(ravelle::kKeySigChangeVersionIndependentProgId);
    int32_t from = 2, to = 9;
    EXPECT_EQ(callByName(macros.get(), "GetKeySigMacro", Variant::byRef(&from), Variant::byRef(&to)).toString(),
              "h 0,m 4");
    EXPECT_RUNTIME_ERROR(macros.as<_clsKeySigChange>()->GetKeySigMacro(16, 1), platform::ErrSubscriptOutOfRange);
    EXPECT_RUNTIME_ERROR(callByName(macros.get(), "GetKeySigMacro", -1, 0), platform::ErrSubscriptOutOfRange);

    ComPtr<com::IDispatch> pages = com::createInstance(ravelle::kPageCollectionVersionIndependentProgId);
    ComPtr<com::IDispatch> numbers = com::createInstance(ravelle::kLongCollectionVersionIndependentProgId);
    callByName(numbers.get(), "Add", 11);
    // The page collection stores the LongCollection. Item 1 of the page's result is that
    // collection, and its Item 1 is 11. With a single entry, ItemObj 2 is out of range.
    callByName(pages.get(), "Add", 3, numbers.get());
    ComPtr<com::IDispatch> onPage = callByName(pages.get(), "GetObjectsAtPage", 3).toDispatch();
    EXPECT_EQ(callByName(callByName(onPage.get(), "Item", 1).toDispatch().get(), "Item", 1).toLong(), 11);
    EXPECT_RUNTIME_ERROR(callByName(pages.get(), "ItemObj", 2), platform::ErrSubscriptOutOfRange);
}

TEST_F(RavelleLibrary, UnloadsOnceNothingOfItLives) {
    {
        ComPtr<com::IDispatch> ram = com::createInstance(ravelle::kVelmoraRWRamVersionIndependentProgId);
        // While ram holds an object from the library, freeUnusedLibraries returns 0; once it is
        // released, the call returns 1.
        EXPECT_EQ(com::freeUnusedLibraries(), 0u);
    }
    EXPECT_EQ(com::freeUnusedLibraries(), 1u);
}
