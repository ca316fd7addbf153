#include "DialogTest.h"

#include "ravelle/RavelleInterfaces.h"

#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/QtApplication.h"

#include "tests/support/IsolatedConfig.h"

// The dialogs as the program reaches them: libRavelle.so registered, the
// factory made by ProgID, every member that a caller names answered by name.
namespace ravelle::dialogs::test {
namespace {

class LibraryDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        platform::ui::ensureApplication();
        ASSERT_EQ(com::registerLibrary(platform::dataPath("libRavelle.so")), com::S_OK);
        platform::setProgramFolderOverride("/nonexistent"); // only the registry leads to the library
        factory = com::createInstance("Ravelle.clsRavelleGlobal");
        ASSERT_TRUE(factory);
    }
    void TearDown() override {
        factory.reset();
        platform::setProgramFolderOverride("");
    }
    ComPtr<IDispatch> factory;
};

} // namespace

TEST_F(LibraryDialogs, EveryMemberACallerNamesAnswersByName) {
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
        for (const char* name : names) EXPECT_TRUE(com::findDispid(dialog.get(), name)) << member << "." << name;
    }
}

TEST_F(LibraryDialogs, ADialogFromTheLibraryIsShownAndRead) {
    const auto typed = factory.as<_clsRavelleGlobal>();
    ASSERT_TRUE(typed);
    ComPtr<IDispatch> dialog = typed->FORMTC();
    callByName(dialog.get(), "Constructor", "NL", true, 6, 8, false);
    EXPECT_FALSE(callByName(dialog.get(), "Success").toBool());
    showAndClick(dialog.get(), "btnOK");
    EXPECT_TRUE(callByName(dialog.get(), "Success").toBool());
    EXPECT_EQ(callByName(dialog.get(), "Above").toLong(), 6);
    EXPECT_EQ(callByName(dialog.get(), "Below").toLong(), 8);
}

} // namespace ravelle::dialogs::test
