/*
 * Exercises the Sorvex shared library as a COM server. Registering it must write each class's
 * ProgID, version-independent ProgID and CLSID keys, and unregistering must remove them. Objects
 * are then made through the registry by ProgID, their members looked up by name against fixed
 * DISPIDs, and called by name, by DISPID and through their own interfaces. Every test registers
 * the library first and unregisters it at the end. The fixture points configuration at an isolated
 * folder before any of this.
 */
#include "CompositorFixture.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"
#include "sorvex/IAllFonts2.h"
#include "sorvex/IKnacks.h"
#include "sorvex/IPrinting.h"
#include "sorvex/IRectKnack.h"
#include "sorvex/IVectorKnack.h"

#include "tests/support/IsolatedConfig.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace com;

namespace {

// Prefix of every class key; key paths below it are joined with backslashes.
const std::string kClasses = "HKEY_CLASSES_ROOT\\";

// The library is found in the data folder, and registration records its canonical path.
std::string libraryPath() { return platform::dataPath("libSorvex.so"); }

// What registration must record for one class: its CLSID, both ProgIDs, and the description read
// back as the value of each ProgID key.
struct ClassEntry {
    CLSID clsid;
    const char* progId;
    const char* versionIndependentProgId;
    const char* description;
};

// The five classes the library registers; the first test checks every row.
const ClassEntry kEntries[] = {
    {sorvex::CLSID_Knacks, sorvex::kKnacksProgId, sorvex::kKnacksVersionIndependentProgId, "Knacks Class"},
    {sorvex::CLSID_VectorKnack, sorvex::kVectorKnackProgId, sorvex::kVectorKnackVersionIndependentProgId,
     "VectorKnack Class"},
    {sorvex::CLSID_RectKnack, sorvex::kRectKnackProgId, sorvex::kRectKnackVersionIndependentProgId, "RectKnack Class"},
    {sorvex::CLSID_Printing, sorvex::kPrintingProgId, sorvex::kPrintingVersionIndependentProgId, "Printing Class"},
    {sorvex::CLSID_AllFonts2, sorvex::kAllFonts2ProgId, sorvex::kAllFonts2VersionIndependentProgId, "AllFonts2 Class"},
};

class SorvexLibrary : public CompositorFixture {
protected:
    void SetUp() override {
        CompositorFixture::SetUp();
        testsupport::useIsolatedConfigFolder();
    }
    // Clears the program-folder override that a test may set, then frees libraries no longer in
    // use.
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
        // The ProgID key's value is the description and its CLSID subkey points back at the class;
        // the version-independent ProgID names the versioned one as CurVer.
        EXPECT_EQ(reg.value(kClasses + progId), entry.description);
        EXPECT_EQ(reg.value(kClasses + progId + "\\CLSID"), clsid);
        EXPECT_EQ(reg.value(kClasses + independent), entry.description);
        EXPECT_EQ(reg.value(kClasses + independent + "\\CurVer"), progId);
        EXPECT_EQ(reg.value(clsidKey + "\\ProgID"), progId);
        EXPECT_EQ(reg.value(clsidKey + "\\VersionIndependentProgID"), independent);
        // The server path is stored resolved, so it is compared with the canonical form of the
        // path that was registered.
        EXPECT_EQ(reg.value(clsidKey + "\\InprocServer32"), std::filesystem::canonical(libraryPath()).string());
    }

    ASSERT_EQ(unregisterLibrary(libraryPath()), S_OK);
    const auto after = platform::RegistryStore::load();
    for (const ClassEntry& entry : kEntries) {
        // After unregistering, neither the ProgID key nor the CLSID key may remain for any class.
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
        ComPtr<IDispatch> object = createInstance(sorvex::kKnacksProgId);
        ASSERT_TRUE(object);
        const std::pair<const char*, DISPID> members[] = {
            {"ResizeBitmap", 1},
            {"Test1", 2},
            {"Test2", 3},
            {"Test3", 4},
            {"ResizeBitmap2", 5},
            {"GetFullPathName32", 7},
            {"ResizeBitmap2Part", 8},
        };
        // Each name must map to exactly the DISPID listed beside it.
        for (const auto& [name, dispid] : members) EXPECT_EQ(dispidOfName(object.get(), name), dispid) << name;

        // Queries the dispatch object for IKnacks, so the call below goes through that interface's
        // vtable rather than Invoke.
        const auto knacks = object.as<sorvex::IKnacks>();
        ASSERT_TRUE(knacks);
        const std::int32_t source = filledBitmap(8, 6, 0xFFFFFF);
        // Halving an 8 by 6 white bitmap gives 4 by 3, and its bottom-right pixel at (3, 2) must
        // still be white.
        const std::int32_t made = knacks->ResizeBitmap(dispatch(), source, false, 0.5f);
        EXPECT_EQ(compositor().GetBitmapWidth(made), 4);
        EXPECT_EQ(compositor().GetBitmapHeight(made), 3);
        EXPECT_EQ(pixel(made, 3, 2), 0xFFFFFFu);
    }
    EXPECT_TRUE(createInstance(sorvex::kKnacksVersionIndependentProgId));
    platform::setProgramFolderOverride("");
    EXPECT_EQ(unregisterLibrary(libraryPath()), S_OK);
}

// Every class by both its ProgIDs, each member by name with its DISPID, and
// a call by name or DISPID as forms and scripts make them.
TEST_F(SorvexLibrary, EveryClassAnswersByNameWithItsDispids) {
    ASSERT_EQ(registerLibrary(libraryPath()), S_OK);
    // Member tables for the other four classes; Knacks is covered by the previous test.
    struct Members {
        const char* progId;
        std::vector<std::pair<const char*, DISPID>> members;
    };
    const Members classes[] = {
        {sorvex::kVectorKnackProgId,
         {{"Constructor", 1}, {"AddPoint", 2}, {"Render", 3}, {"GetBitmap", 4}, {"BoundTop", 5}, {"BoundLeft", 6}}},
        {sorvex::kRectKnackProgId,
         {{"Calculate", 1},
          {"AddRect", 2},
          {"x1", 3},
          {"x2", 4},
          {"y1", 5},
          {"y2", 6},
          {"color", 7},
          {"Reset", 8},
          {"Count", 9}}},
        {sorvex::kPrintingProgId,
         {{"StartPrinting", 1},
          {"PrintingWidth", 3},
          {"PrintingHeight", 4},
          {"EndPrinting", 5},
          {"printingHDC", 6},
          {"StartPage", 7},
          {"FromPage", 8},
          {"ToPage", 9},
          {"MinPage", 10},
          {"MaxPage", 11},
          {"Copies", 12},
          {"SetPaper", 13}}},
        {sorvex::kAllFonts2ProgId, {{"Constructor", 1}}},
    };
    for (const Members& c : classes) {
        const std::string versioned = c.progId;
        // Cuts two characters, so each versioned ProgID in the table must end in ".1" for this to
        // give the independent one.
        const std::string independent = versioned.substr(0, versioned.size() - 2); // without ".1"
        for (const std::string& progId : {versioned, independent}) {
            ComPtr<IDispatch> object = createInstance(progId);
            ASSERT_TRUE(object) << progId;
            for (const auto& [name, dispid] : c.members) EXPECT_EQ(dispidOfName(object.get(), name), dispid) << name;
        }
    }

    ComPtr<IDispatch> rects = createInstance(sorvex::kRectKnackVersionIndependentProgId);
    // Calculate(4, 0, 11, 7) falls in cells 0 and 1 with 32 pixels each, so Count is 2, record 2
    // starts at x 1, and record 1's color read by DISPID is 32.
    callByName(rects.get(), "Calculate", 4, 0, 11, 7);
    EXPECT_EQ(getProperty(rects.get(), "Count").toLong(), 2);
    EXPECT_EQ(getProperty(rects.get(), "x1", 2).toLong(), 1);
    EXPECT_EQ(callByDispid(rects.get(), sorvex::IRectKnack::DISPID_color, 1).toLong(), 32);
    // An inverted rectangle reaches the caller of a by-name call as a RuntimeError.
    EXPECT_THROW(callByName(rects.get(), "Calculate", 8, 0, 7, 7), platform::RuntimeError);

    ComPtr<IDispatch> mask = createInstance(sorvex::kVectorKnackVersionIndependentProgId);
    // The mask needs a compositor before Render; the fixture's own is passed.
    callByName(mask.get(), "Constructor", dispatch());
    callByName(mask.get(), "AddPoint", 10.5f, 20.5f);
    callByName(mask.get(), "AddPoint", 14.5f, 20.5f);
    // The third point is passed as doubles, so AddPoint by name must take them as well as the
    // floats above.
    callByName(mask.get(), "AddPoint", 14.5, 24.5);
    callByName(mask.get(), "Render");
    // The points span x 10.5 to 14.5 and y 20.5 to 24.5; the bounds truncate to 10 and 20, and the
    // mask covers columns 10 to 14, five wide.
    EXPECT_EQ(callByName(mask.get(), "BoundLeft").toLong(), 10);
    EXPECT_EQ(callByName(mask.get(), "BoundTop").toLong(), 20);
    const std::int32_t made = callByName(mask.get(), "GetBitmap").toLong();
    EXPECT_EQ(compositor().GetBitmapWidth(made), 5);
    mask = {};
    EXPECT_EQ(compositor().GetBitmapWidth(made), 0); // the mask went with its object

    ComPtr<IDispatch> printing = createInstance(sorvex::kPrintingVersionIndependentProgId);
    // MaxPage keeps 16 bits: 70000 less 65536 reads back as 4464.
    putProperty(printing.get(), "MaxPage", Variant(std::int32_t{70000}));
    EXPECT_EQ(getProperty(printing.get(), "MaxPage").toLong(), 4464);
    EXPECT_EQ(getProperty(printing.get(), "FromPage").toLong(), 1);
    // With no print job started, printingHDC reads 0.
    EXPECT_EQ(getProperty(printing.get(), "printingHDC").toLong(), 0);
    callByName(printing.get(), "StartPage"); // nothing without a job
    callByName(printing.get(), "EndPrinting"); // nor here
    // The printing width also stays 0 when no job has been started.
    EXPECT_EQ(getProperty(printing.get(), "PrintingWidth").toLong(), 0);

    ComPtr<IDispatch> fonts = createInstance(sorvex::kAllFonts2VersionIndependentProgId);
    callByName(fonts.get(), "Constructor"); // no sink: nothing heard, and it returns
    EXPECT_EQ(unregisterLibrary(libraryPath()), S_OK);
}
