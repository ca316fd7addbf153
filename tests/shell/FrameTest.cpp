#include "FrameFixture.h"

#include "velmora/services/clsLanguageChange.h"
#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/LanguageWindows.h"
#include "velmora/shell/StandInDocumentWindow.h"

#include "platform/sys/Settings.h"

#include "tests/support/MenuOutline.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <filesystem>

namespace shelltest {
namespace {

std::vector<std::string> menuBarTitles(vl::frmMain& frame) {
    std::vector<std::string> titles;
    for (QAction* action : frame.menuBar()->actions()) titles.push_back(action->text().toStdString());
    return titles;
}

bool registrationWritten(const std::string& dataFolder) {
    return std::filesystem::exists(dataFolder + "/mime/packages/velmora.xml");
}

void chooseDutchAndOk(QDialog& window) {
    auto* first = dynamic_cast<vl::frmFirstTime*>(&window);
    ASSERT_NE(first, nullptr) << window.objectName().toStdString();
    first->optLanguage().button(1)->click();
    first->btnOK()->click();
}

void clearRecentFiles() {
    for (int i = vl::clsRecentFilesList::kCount; i >= 1; --i) {
        const std::string path = vl::gclsRecentFilesList().RecentFilesItem(i);
        if (!path.empty()) vl::gclsRecentFilesList().RemoveItem(path);
    }
}

std::vector<std::string> recentFiles() {
    std::vector<std::string> paths;
    for (int i = 1; i <= vl::clsRecentFilesList::kCount; ++i)
        paths.push_back(vl::gclsRecentFilesList().RecentFilesItem(i));
    return paths;
}

// The first start asks for the language before it registers the document
// type and before the wizard; the wizard cancelled leaves the frame empty.
TEST_F(FrameTest, FirstStartAsksTheLanguageFirstAndACancelledWizardLeavesNoWindow) {
    platform::saveSetting("Velmora2", "Splash", "Value", "False");
    bool registeredBeforeChoice = true;
    whenModalShows([&](QDialog& window) {
        registeredBeforeChoice = registrationWritten(dataFolder());
        EXPECT_TRUE(frame().isVisible());
        chooseDutchAndOk(window);
    });
    bool registeredBeforeWizard = false;
    wizard().onShow = [&] { registeredBeforeWizard = registrationWritten(dataFolder()); };

    frame().MDIForm_Load("");

    EXPECT_FALSE(registeredBeforeChoice);
    EXPECT_TRUE(registeredBeforeWizard);
    EXPECT_EQ(wizard().shown, 1);
    EXPECT_EQ(wizard().language, "NL");
    EXPECT_TRUE(frame().documentWindows().empty());
    EXPECT_EQ(vl::gclsLanguageChange().GetLanguage(), "NL");
    EXPECT_EQ(platform::getSetting("Velmora2", "First Time", "v1"), "TRUE");
    EXPECT_EQ(menuBarTitles(frame()), (std::vector<std::string>{"&Bestand", "Bee&ld", "&Afspelen", "&Help"}));
}

TEST_F(FrameTest, LaterStartsShowNoLanguageChoiceAndOpenTheWizard) {
    seedLaterStart();
    wizard().success = true;
    frame().MDIForm_Load("");
    EXPECT_EQ(wizard().shown, 1);
    ASSERT_EQ(documents.created.size(), 1u);
    EXPECT_EQ(documents.created[0], "[Title]");
    EXPECT_EQ(frame().statusBar()->currentMessage().toStdString(), "Adjusting language done.");
}

// The splash closes at once in the first minute of the day, when the time
// since its start cannot be told: it then never shows, and the start goes
// on to the wizard (an unexpected modal window fails the test).
TEST_F(FrameTest, ASplashInTheFirstMinuteOfTheDayDoesNotHoldTheStart) {
    seedLaterStart();
    platform::saveSetting("Velmora2", "Splash", "Value", "True");
    frame().setTimeOfDayClock([] { return 30.0f; });
    frame().MDIForm_Load("");
    EXPECT_EQ(wizard().shown, 1);
}

// A path that is not a readable file is reported in English and opens
// nothing, not even the wizard.
TEST_F(FrameTest, CommandLinePathThatIsNoFileIsReportedAndOpensNothing) {
    seedLaterStart();
    const std::string folder = tempFile("folder.vl2/inside");
    for (const std::string& path :
         {std::string("/no/such/score.vl2"), std::filesystem::path(folder).parent_path().string()}) {
        messages.clear();
        frame().MDIForm_Load(path);
        ASSERT_EQ(messages.count(), 1u) << path;
        EXPECT_EQ(messages.last().text, "File " + path + " doesn't exist");
        EXPECT_EQ(messages.last().caption, "Error");
    }
    EXPECT_EQ(wizard().shown, 0);
    EXPECT_TRUE(frame().documentWindows().empty());
}

// The system passes the path unquoted: quotes and blanks are part of it.
TEST_F(FrameTest, CommandLinePathIsOpenedAsItIs) {
    seedLaterStart();
    const std::string path = tempFile("\"my score\".vl2");
    frame().MDIForm_Load(path);
    EXPECT_EQ(documents.opened, std::vector<std::string>{path});
    EXPECT_EQ(frame().documentWindows().size(), 1u);
    EXPECT_EQ(messages.count(), 0u);
}

// A path relative to the folder the program started in is opened, and
// listed, whole: the recent-files list opens it from anywhere.
TEST_F(FrameTest, CommandLinePathRelativeToTheStartFolderIsOpenedWhole) {
    seedLaterStart();
    const std::filesystem::path whole = tempFile("scores/song.vl2");
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(whole.parent_path().parent_path());
    const std::string expected = (std::filesystem::current_path() / "scores" / "song.vl2").string();
    frame().MDIForm_Load("scores/../scores/song.vl2");
    std::filesystem::current_path(started);
    EXPECT_EQ(documents.opened, std::vector<std::string>{expected});
    EXPECT_EQ(messages.count(), 0u);
}

// A document the window refuses is reported, its window closes and it
// joins no recent-files list, whichever way it was opened.
TEST_F(FrameTest, RefusedDocumentIsReportedAndItsWindowCloses) {
    seedLaterStart();
    clearRecentFiles();
    const std::string path = tempFile("broken.vl2");
    documents.refuse = true;
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"command line", [&] { frame().MDIForm_Load(path); }},
        {"Open",
         [&] {
             fileDialog->queueAnswer(path);
             frame().mnuOpen_Click();
         }},
    };
    for (const auto& [way, open] : ways) {
        messages.clear();
        open();
        ASSERT_EQ(messages.count(), 1u) << way;
        EXPECT_NE(messages.last().text.find("This is no Velmora document."), std::string::npos) << way;
        EXPECT_TRUE(frame().documentWindows().empty()) << way;
        EXPECT_EQ(vl::gclsRecentFilesList().RecentFilesItem(1), "") << way;
    }
    EXPECT_EQ(documents.destroyed, 2);
}

// The program's own document window reads the document's first chunk: an
// empty file is refused through the real document reader.
TEST_F(FrameTest, StandInWindowRefusesAnEmptyFileThroughTheReader) {
    vl::setDocumentWindowFactory({});
    clearRecentFiles();
    const std::string path = tempFile("empty.vl2", "");
    fileDialog->queueAnswer(path);
    frame().mnuOpen_Click();
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_TRUE(frame().documentWindows().empty());
    EXPECT_EQ(vl::gclsRecentFilesList().RecentFilesItem(1), "");
}

TEST_F(FrameTest, CancelledOpenDoesNothing) {
    frame().mnuOpen_Click();
    EXPECT_EQ(fileDialog->requests().size(), 1u);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_TRUE(frame().documentWindows().empty());
}

TEST_F(FrameTest, MissingRecentFileIsReportedAndLeavesTheList) {
    clearRecentFiles();
    const std::string kept = tempFile("kept.vl2");
    const std::string gone = tempFile("gone.vl2");
    vl::gclsRecentFilesList().RecentFilesAdd(kept);
    vl::gclsRecentFilesList().RecentFilesAdd(gone);
    std::filesystem::remove(gone);
    vl::gclsLanguageChange().Change("NL");

    frame().mnuRecentFile_Click(1);

    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Bestand " + gone + " bestaat niet");
    EXPECT_EQ(messages.last().caption, "Fout");
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{kept, "", "", ""}));
    frame().mnuRecentFile_Click(1);
    EXPECT_EQ(documents.opened, std::vector<std::string>{kept});
}

// The path comes from the list, not from the entry's caption, whose '&'
// is doubled.
TEST_F(FrameTest, RecentEntryOpensThePathOfTheList) {
    seedLaterStart();
    clearRecentFiles();
    const std::string path = tempFile("Bach & sons.vl2");
    vl::gclsRecentFilesList().RecentFilesAdd(path);
    frame().MDIForm_Load(""); // binds the entries; the wizard answers no
    const QAction* entry = vl::findMenuEntry(frame().frameMenus(), "mnuRecentFile", 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), vl::RecentFileCaption(path));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(vl::findMenuEntry(frame().frameMenus(), "mnuRecentFile", 2)->isVisible());
    frame().mnuRecentFile_Click(1);
    EXPECT_EQ(documents.opened, std::vector<std::string>{path});
}

TEST_F(FrameTest, WizardPageSizeBecomesPageUnitsTurnedForLandscape) {
    wizard().success = true;
    wizard().title = "Suite";
    wizard().portrait = false;
    frame().mnuNew_Click();
    wizard().portrait = true;
    vl::gclsLanguageChange().Change("NL");
    wizard().title = "";
    frame().mnuNew_Click();
    EXPECT_EQ(documents.created, (std::vector<std::string>{"Suite", "[Titel]"}));
    ASSERT_EQ(documents.sizes.size(), 4u);
    EXPECT_DOUBLE_EQ(documents.sizes[0], 10549.64705882353);
    EXPECT_DOUBLE_EQ(documents.sizes[1], 8152);
    EXPECT_DOUBLE_EQ(documents.sizes[2], 8152);
    EXPECT_DOUBLE_EQ(documents.sizes[3], 10549.64705882353);
}

// The frame's menus, in order, with the caption each is designed with
// (before the language object captions it) and its shortcut.
TEST_F(FrameTest, CommandMenusAreBuiltWithTheirDesignCaptionsAndShortcuts) {
    QWidget owner;
    const vl::CommandMenus built = vl::buildCommandMenus(&owner, frame());
    EXPECT_EQ(testsupport::menuOutline(built.menus), R"(mnuFile "&File"
  mnuNew "&New" Ctrl+N
  mnuOpen "&Open" Ctrl+O
  mnuSave "&Save" Ctrl+S disabled
  mnuSaveAs "Save &as"
  mnuSep -
  mnuRecentFile 1 "" hidden
  mnuRecentFile 2 "" hidden
  mnuRecentFile 3 "" hidden
  mnuRecentFile 4 "" hidden
  mnuSep2 -
  mnuExit "E&xit"
mnuView "&View"
  mnuOptions "Options"
mnuPlayback "&Playback"
  mnuPlaybackOptions "&MIDI Options"
  mnuEndPlayback "S&top" Ctrl+F2
mnuHelp "&Help"
  mnuHelpSubjects "Help &Subjects" F1
  mnuSep13 -
  mnuAbout "&About"
)");
}

// The active document window's menus take the frame's place, and the
// frame's come back when no document window is left.
TEST_F(FrameTest, ActiveDocumentWindowsMenusReplaceTheFrames) {
    frame().show();
    wizard().success = true;
    frame().mnuNew_Click();
    EXPECT_EQ(menuBarTitles(frame()), std::vector<std::string>{"&Document"});
    frame().closeDocumentWindow(frame().documentWindows().front());
    EXPECT_EQ(menuBarTitles(frame()), (std::vector<std::string>{"&File", "&View", "&Playback", "&Help"}));
}

// Exit closes the document windows in turn and stops at one that stays
// open; the frame stays with it.
TEST_F(FrameTest, ExitStopsWhenADocumentWindowStaysOpen) {
    frame().show();
    wizard().success = true;
    frame().mnuNew_Click();
    frame().mnuNew_Click();
    documents.keepOpen = true;
    frame().mnuExit_Click();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().documentWindows().size(), 2u);
    documents.keepOpen = false;
    frame().mnuExit_Click();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(frame().documentWindows().empty());
    EXPECT_EQ(documents.unloadQuestions, 3);
}

TEST_F(FrameTest, StopEndsPlaybackOnTheFramesMidiControl) {
    ASSERT_NE(frame().MIDI21(), nullptr);
    frame().mnuEndPlayback_Click();
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(FrameTest, OptionsOkStoresTheChoicesAndCancelStoresNothing) {
    platform::saveSetting("Velmora2", "Splash", "Value", "False");
    int changes = 0;
    auto counting = vl::gclsLanguageChange().OnChange().Connect([&](const std::string&) { ++changes; });
    whenModalShows([](QDialog& window) {
        auto& options = dynamic_cast<vl::frmOptions&>(window);
        EXPECT_EQ(options.windowTitle(), "Options");
        EXPECT_FALSE(options.chkSplash()->isChecked());
        options.optLanguage().button(1)->click();
        options.btnCancel()->click();
    });
    frame().mnuOptions_Click();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(vl::gclsLanguageChange().GetLanguage(), "ENG");

    // The window is kept: it shows the button as it was left.
    whenModalShows([](QDialog& window) {
        auto& options = dynamic_cast<vl::frmOptions&>(window);
        EXPECT_TRUE(options.optLanguage().button(1)->isChecked());
        options.chkSplash()->setChecked(true);
        options.btnOK()->click();
    });
    frame().mnuOptions_Click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(vl::gclsLanguageChange().GetLanguage(), "NL");
    EXPECT_EQ(platform::getSetting("Velmora2", "Splash", "Value"), "True");

    // OK without a change still raises the change; Dutch captions.
    whenModalShows([](QDialog& window) {
        auto& options = dynamic_cast<vl::frmOptions&>(window);
        EXPECT_EQ(options.windowTitle(), "Opties");
        EXPECT_EQ(options.btnCancel()->text(), "Annuleren");
        options.btnOK()->click();
    });
    frame().mnuOptions_Click();
    EXPECT_EQ(changes, 2);
}

// Qt's own dialogs speak the program's language: Dutch from the start and
// after a change to NL, English again after a change to ENG.
TEST_F(FrameTest, QtsOwnTextsFollowTheLanguage) {
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
    seedLaterStart();
    vl::gclsLanguageChange().Change("NL");
    frame().MDIForm_Load("");
    EXPECT_EQ(cancel(), "Annuleren");
    vl::gclsLanguageChange().Change("ENG");
    EXPECT_EQ(cancel(), "Cancel");
    vl::gclsLanguageChange().Change("NL");
    EXPECT_EQ(cancel(), "Annuleren");
    frame_.reset();
    EXPECT_EQ(cancel(), "Cancel") << "the frame takes Qt's Dutch with it";
}

TEST_F(FrameTest, FirstStartWithoutAChoiceIsEnglish) {
    platform::saveSetting("Velmora2", "Splash", "Value", "False");
    vl::gclsLanguageChange().Change("NL");
    whenModalShows([](QDialog& window) { dynamic_cast<vl::frmFirstTime&>(window).btnOK()->click(); });
    frame().MDIForm_Load("");
    EXPECT_EQ(vl::gclsLanguageChange().GetLanguage(), "ENG");
}

} // namespace
} // namespace shelltest
