#include "CompositorFixture.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"
#include "sorvex/IKnacks.h"

#include "tests/support/IsolatedConfig.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace com;

namespace {

const std::string kClasses = "HKEY_CLASSES_ROOT\\";

std::string libraryPath() { return platform::dataPath("libSorvex.so"); }

struct ClassEntry {
    CLSID clsid;
    const char* progId;
    const char* versionIndependentProgId;
    const char* description;
};

const ClassEntry kEntries[] = {
    {sorvex::CLSID_Knacks, "Knacks.Knacks.1", "Knacks.Knacks", "Knacks Class"},
};

class SorvexLibrary : public CompositorFixture {
protected:
    void SetUp() override {
        CompositorFixture::SetUp();
        testsupport::useIsolatedConfigFolder();
    }
    void TearDown() override {
        platform::setProgramFolderOverride("");
        freeUnusedLibraries();
    }
};

} // namespace

TEST_F(SorvexLibrary, RegistersEveryClassUnderBothProgIdsAndUnregisters) {
    ASSERT_EQ(registerLibrary(libraryPath()), S_OK);
    const auto reg = platform::RegistryStore::load();
    for (const ClassEntry& entry : kEntries) {
        const std::string clsid = formatGuid(entry.clsid);
        const std::string clsidKey = kClasses + "CLSID\\" + clsid;
        const std::string progId = entry.progId;
        const std::string independent = entry.versionIndependentProgId;
        EXPECT_EQ(reg.value(kClasses + progId), entry.description);
        EXPECT_EQ(reg.value(kClasses + progId + "\\CLSID"), clsid);
        EXPECT_EQ(reg.value(kClasses + independent), entry.description);
        EXPECT_EQ(reg.value(kClasses + independent + "\\CurVer"), progId);
        EXPECT_EQ(reg.value(clsidKey + "\\ProgID"), progId);
        EXPECT_EQ(reg.value(clsidKey + "\\VersionIndependentProgID"), independent);
        EXPECT_EQ(reg.value(clsidKey + "\\InprocServer32"), std::filesystem::canonical(libraryPath()).string());
    }

    ASSERT_EQ(unregisterLibrary(libraryPath()), S_OK);
    const auto after = platform::RegistryStore::load();
    for (const ClassEntry& entry : kEntries) {
        EXPECT_FALSE(after.keyExists(kClasses + entry.progId)) << entry.progId;
        EXPECT_FALSE(after.keyExists(kClasses + "CLSID\\" + formatGuid(entry.clsid))) << entry.progId;
    }
}

// Created through the registry alone (the program folder is elsewhere), as
// the glyph set creates it, and called by vtable on a compositor of another
// library's making.
TEST_F(SorvexLibrary, KnacksIsCreatedByProgIdAndResizesThroughItsInterface) {
    ASSERT_EQ(registerLibrary(libraryPath()), S_OK);
    platform::setProgramFolderOverride("/nonexistent");
    {
        ComPtr<IDispatch> object = createInstance("Knacks.Knacks.1");
        ASSERT_TRUE(object);
        const std::pair<const char*, DISPID> members[] = {
            {"ResizeBitmap", 1}, {"Test1", 2},         {"Test2", 3},
            {"Test3", 4},        {"ResizeBitmap2", 5}, {"GetFullPathName32", 7},
        };
        for (const auto& [name, dispid] : members) EXPECT_EQ(dispidOfName(object.get(), name), dispid) << name;

        const auto knacks = object.as<sorvex::IKnacks>();
        ASSERT_TRUE(knacks);
        const std::int32_t source = filledBitmap(8, 6, 0xFFFFFF);
        const std::int32_t made = knacks->ResizeBitmap(dispatch(), source, false, 0.5f);
        EXPECT_EQ(compositor().GetBitmapWidth(made), 4);
        EXPECT_EQ(compositor().GetBitmapHeight(made), 3);
        EXPECT_EQ(pixel(made, 3, 2), 0xFFFFFFu);
    }
    EXPECT_TRUE(createInstance("Knacks.Knacks"));
    platform::setProgramFolderOverride("");
    EXPECT_EQ(unregisterLibrary(libraryPath()), S_OK);
}
