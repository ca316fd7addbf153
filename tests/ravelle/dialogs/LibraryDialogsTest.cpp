/*
 * Tests the dialogs as the program reaches them. libRavelle.so is registered, the program folder
 * is pointed at a folder that does not exist, and the factory is created from its ProgID. Every
 * member that the type library lists, or that a caller names, must answer by name. The tests then
 * show a dialog through the library, check that the library stays mapped after its last object is
 * gone, and run the text-shape dialog against the Sorvex font-list library.
 */
#include "DialogTest.h"

#include "ravelle/RavelleGuids.h"
#include "ravelle/RavelleInterfaces.h"

#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/QtApplication.h"

#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/IsolatedConfig.h"

#include <QComboBox>
#include <QFontDatabase>

#include <dlfcn.h>

#include <filesystem>

// The dialogs as the program reaches them: libRavelle.so registered, the
// factory made by ProgID, every member that a caller names answered by name.
namespace ravelle::dialogs::test {
namespace {

class LibraryDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Isolated config and a running application come first; registration and creation follow.
        testsupport::useIsolatedConfigFolder();
        platform::ui::ensureApplication();
        ASSERT_EQ(com::registerLibrary(libraryPath), com::S_OK);
        // The override is set after registering, so creating the factory has to go through the
        // registry entry.
        platform::setProgramFolderOverride("/nonexistent"); // only the registry leads to the library
        factory = com::createInstance(ravelle::kRavelleGlobalVersionIndependentProgId);
        ASSERT_TRUE(factory);
    }
    void TearDown() override {
        // The factory is released before the override is cleared.
        factory.reset();
        platform::setProgramFolderOverride("");
    }
    const std::string libraryPath = platform::dataPath("libRavelle.so");
    const std::string fontLibraryPath = platform::dataPath("libSorvex.so");
    ComPtr<IDispatch> factory;
};

} // namespace

TEST_F(LibraryDialogs, EveryMemberACallerNamesAnswersByName) {
    // First, every member listed for _clsRavelleGlobal must answer on the factory; then each
    // dialog is checked for the names its callers use.
    testsupport::expectEveryListedMemberAnswers<_clsRavelleGlobal>(factory.get());
    const std::vector<std::pair<const char*, std::vector<const char*>>> members = {
        {"FORMMRC", {"Constructor", "Show", "Success", "GetLeft", "GetRight"}},
        {"FORMMRC2", {"Constructor", "Show", "Success", "GetLinetype", "GetCaption"}},
        {"FORMCC", {"Constructor", "Show", "Success", "ClefNr"}},
        {"FORMTC", {"Constructor", "Show", "Success", "CheckVisible", "CheckGraphical", "Above", "Below"}},
        {"FORMKSC", {"Constructor", "Show", "Success", "SignatureNr"}},
        {"FORMMS", {"Constructor", "Show"}},
        {"FORMIB",
         {"Constructor", "Show", "Success", "AddInstrument", "AddInstrument2", "MIDIChannelPatch", "RefreshList",
          "RefreshList2", "GetInstrumentCount", "GetInstrumentIndex", "GetInstrumentName", "GetInstrumentShortName",
          "GetInstrumentGlue", "GetInstrumentGlueType", "GetInstrumentMIDIChannel", "GetInstrumentGroupID"}},
        {"FORMETS", {"Constructor", "Show", "Success", "MyFontFace", "MyFontSize", "MyText", "MyMode"}},
        {"FORMNDW",
         {"Constructor", "Show", "Success", "MyTitle", "MyComposer", "MyCopyright", "MyWidth", "MyHeight", "MyName",
          "MyIsPortrait"}},
        {"FORMPS", {"Constructor", "Show", "Success", "MyWidth", "MyHeight", "MyName", "MyIsPortrait"}},
        {"FORML", {"Constructor", "Show", "Success", "Center", "GetLyric", "DidTab"}},
    };
    for (const auto& [member, names] : members) {
        ComPtr<IDispatch> dialog = callByName(factory.get(), member).toDispatch();
        ASSERT_TRUE(dialog) << member;
        // findDispid has to resolve each name on the dialog object that the factory member
        // returned.
        for (const char* name : names) EXPECT_TRUE(com::findDispid(dialog.get(), name)) << member << "." << name;
    }
}

TEST_F(LibraryDialogs, ADialogFromTheLibraryIsShownAndRead) {
    // The typed interface returns the same dialogs as lookup by name does.
    const auto typed = factory.as<_clsRavelleGlobal>();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> dialog = typed->FORMTC();
    callByName(dialog.get(), "Constructor", "NL", true, 6, 8, false);
    // Success stays false until the dialog is shown and confirmed with OK.
    EXPECT_FALSE(callByName(dialog.get(), "Success").toBool());
    showAndClick(dialog.get(), "btnOK");
    EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    EXPECT_EQ(callByName(dialog.get(), "Above").toLong(), 6);
    EXPECT_EQ(callByName(dialog.get(), "Below").toLong(), 8);
}

// The dialogs bring the GUI toolkit into the library, and the toolkit keeps
// pointers into it (its classes' descriptions, connected handlers): once
// loaded, the library stays mapped even when no object of it is left.
TEST_F(LibraryDialogs, TheLibraryStaysMappedWhenNothingOfItIsLeft) {
    ComPtr<IDispatch> dialog = callByName(factory.get(), "FORMCC").toDispatch();
    callByName(dialog.get(), "Constructor", "ENG", 1);
    // With the dialog and factory both released, at least one library must be reported by
    // freeUnusedLibraries.
    dialog.reset();
    factory.reset();
    EXPECT_GE(com::freeUnusedLibraries(), 1u);

    const std::string path = std::filesystem::canonical(libraryPath).string();
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already mapped, and never
    // loads it. The canonical path resolves links and relative parts, and dlclose drops the
    // reference this call took.
    void* stillMapped = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_TRUE(stillMapped);
    if (stillMapped) ::dlclose(stillMapped);

    // And it serves again when asked.
    factory = com::createInstance(ravelle::kRavelleGlobalVersionIndependentProgId);
    dialog = callByName(factory.get(), "FORMCC").toDispatch();
    callByName(dialog.get(), "Constructor", "NL", 2);
    showAndClick(dialog.get(), "btnOK");
    EXPECT_EQ(callByName(dialog.get(), "ClefNr").toLong(), 2);
}

// The text-shape dialog with the real font-list control of the Sorvex
// library: every installed family reaches the list.
TEST_F(LibraryDialogs, TheTextShapeDialogListsTheInstalledFamilies) {
    ASSERT_EQ(com::registerLibrary(fontLibraryPath), com::S_OK);
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    ComPtr<IDispatch> dialog = callByName(factory.get(), "FORMETS").toDispatch();
    // The first family is passed in lower case; MyFontFace must come back with the family's
    // installed spelling.
    callByName(dialog.get(), "Constructor", "ENG", families.first().toLower().toStdString(), 100, "x", 1);
    // Every installed family reaches the combo box.
    EXPECT_EQ(child<QComboBox>(formNamed("frmEditTextShape"), "cmbFonts")->count(), families.size());
    EXPECT_EQ(callByName(dialog.get(), "MyFontFace").toString(), families.first().toStdString());
    dialog.reset();
    // Unregistered at the end, so the font library's registration does not carry into later tests.
    EXPECT_EQ(com::unregisterLibrary(fontLibraryPath), com::S_OK);
}

} // namespace ravelle::dialogs::test
