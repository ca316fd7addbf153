/*
 * Drives the shell's splash, about, options, help and error windows against the real compositor
 * control and pages. It checks layout, captions, mouse handling, timing and which pages load. The
 * fixture gives every window a clock that reads now_, so a test moves time by assigning it and
 * then calling tick. Some tests write pictures or pages into a private program folder and point
 * the program folder there. Libraries are registered from the real folder before that, and
 * TearDown clears the override so later tests see the real folder again.
 */
#include "velmora/services/clsLanguageChange.h"
#include "velmora/shell/CompositorWindows.h"
#include "velmora/shell/HtmlWindows.h"
#include "velmora/shell/LanguageWindows.h"
#include "velmora/shell/LibraryRegistration.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/QtApplication.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <filesystem>
#include <fstream>

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// The real compositor control and pages; some tests point the program
// folder at a folder of their own, after the libraries are registered from
// the real one.
class ShellWindowsTest : public ::testing::Test {
protected:
    // Order matters: the application must exist before any window, and the libraries are
    // registered while the program folder is still the real one. Every test starts in English.
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        platform::ui::ensureApplication();
        vl::RegisterMissingLibraries();
        vl::gclsLanguageChange().Change("ENG");
        folder_ = std::string(std::getenv("XDG_CONFIG_HOME")) + "/program";
    }
    // An empty override returns the program folder to the real one.
    void TearDown() override { platform::setProgramFolderOverride({}); }

    void useProgramFolder() {
        // Only the images2 and html folders are created, so every picture or page a test does not
        // write is missing.
        fs::create_directories(folder_ + "/images2");
        fs::create_directories(folder_ + "/html");
        platform::setProgramFolderOverride(folder_);
    }
    void writePicture(const std::string& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Plain white BMP pictures suffice, since placement depends only on their size. ASSERT
        // here ends this helper, not the test.
        ASSERT_TRUE(image.save(QString::fromStdString(folder_ + "/images2/" + name), "BMP"));
    }

    std::string folder_;
    // Time is in seconds as a float, starting at 1000 so that two seconds later is 1002.
    float now_ = 1000.0f;
    // The lambda captures this, so it reads now_ at each call and follows later assignments.
    vl::TimeOfDayClock clock_ = [this] { return now_; };
};

TEST_F(ShellWindowsTest, SplashClosesAfterTwoSecondsNotAtThem) {
    vl::frmSplash splash(clock_);
    splash.Constructor("ENG");
    EXPECT_EQ(splash.result(), 0);
    // Exactly two seconds after the start is not enough; the splash closes only once more than 2.0
    // s have passed, here at 1002.01.
    now_ = 1002.0f;
    splash.tick();
    EXPECT_EQ(splash.result(), 0) << "closed at exactly 2.0 s";
    now_ = 1002.01f;
    splash.tick();
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST_F(ShellWindowsTest, SplashStartedInTheFirstMinuteClosesOnItsFirstTick) {
    // Started at 30 seconds, the splash is already accepted when Constructor returns, before any
    // tick.
    now_ = 30.0f;
    vl::frmSplash splash(clock_);
    splash.Constructor("ENG");
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST_F(ShellWindowsTest, SplashCentresItsTitleAndShowsWithoutAMissingPicture) {
    useProgramFolder();
    // Widths 200 and 201 both put the title at x 50, and width 203 puts it at 48; the y is 20 each
    // time.
    for (const auto& [width, x] : {std::pair{200, 50}, {201, 50}, {203, 48}}) {
        writePicture("splash_textENG.bmp", width, 40);
        writePicture("splash_textENGmask.bmp", width, 40);
        vl::frmSplash splash(clock_);
        splash.Constructor("ENG");
        ASSERT_GE(splash.TitleLayerID(), 0);
        EXPECT_EQ(splash.Layrix1()->GetLayerXpos(splash.TitleLayerID()), x) << width;
        EXPECT_EQ(splash.Layrix1()->GetLayerYpos(splash.TitleLayerID()), 20);
        // Only the title pictures are written, so the notes layer is never made and its ID stays
        // -1.
        EXPECT_EQ(splash.NotesLayerID(), -1) << "the background picture is missing";
    }
}

TEST_F(ShellWindowsTest, AboutTitleAndPictureFollowTheLanguage) {
    // Dutch gives its own title with the picture at (20,20); English and French both give the
    // English title at (10,0).
    for (const auto& [language, title, x, y] :
         {std::tuple{"NL", "Over Velmora", 20, 20}, {"ENG", "About Velmora", 10, 0}, {"FR", "About Velmora", 10, 0}}) {
        vl::frmAbout about(clock_);
        about.Constructor(language);
        EXPECT_EQ(about.windowTitle().toStdString(), title);
        ASSERT_GE(about.TitleLayerID(), 0);
        EXPECT_EQ(about.Layrix1()->GetLayerXpos(about.TitleLayerID()), x) << language;
        EXPECT_EQ(about.Layrix1()->GetLayerYpos(about.TitleLayerID()), y) << language;
    }
}

// The options window is designed in English but for its splash box, and
// takes each language's captions; an unknown code keeps the ones it has.
TEST_F(ShellWindowsTest, OptionsWindowCaptionsFollowTheLanguage) {
    // As designed, the window reads English with a capital S in Splash Screen; Constructor with
    // ENG changes it to Splash screen.
    vl::frmOptions options;
    const auto captions = [&options] {
        return std::vector<std::string>{options.windowTitle().toStdString(), options.btnCancel()->text().toStdString(),
                                        options.findChild<QLabel*>("Label1")->text().toStdString(),
                                        options.chkSplash()->text().toStdString()};
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"Options", "Cancel", "Language:", "Splash Screen"}));
    // The cases run in order on one window, so FR, an unknown code, follows NL and keeps the Dutch
    // captions.
    for (const auto& [language, expected] :
         {std::pair{"NL", std::vector<std::string>{"Opties", "Annuleren", "Taal:", "Intro scherm"}},
          {"FR", {"Opties", "Annuleren", "Taal:", "Intro scherm"}},
          {"ENG", {"Options", "Cancel", "Language:", "Splash screen"}}}) {
        options.Constructor(language);
        EXPECT_EQ(captions(), expected) << language;
    }
}

// Real mouse input on the compositor control: entering the OK picture
// shows it at full strength, leaving makes it half transparent again, a
// click beside it does nothing and a click on it closes the window.
TEST_F(ShellWindowsTest, AboutOkPictureAnswersTheMouse) {
    vl::frmAbout about(clock_);
    about.Constructor("ENG");
    about.show();
    // The window must be exposed before simulated mouse events reach the canvas.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QWidget* canvas = about.compositorWidget();
    ASSERT_NE(canvas, nullptr);
    const int32_t ok = about.OKLayerID();
    ASSERT_GE(ok, 0);
    layrix::ILayrix& layrix = *about.Layrix1();
    EXPECT_EQ(layrix.GetLayerRenderMode(ok), 1);

    // A first move away from the picture gives a starting point, so the next move onto it is seen
    // as entering.
    QTest::mouseMove(canvas, QPoint(30, 30));
    QTest::mouseMove(canvas, QPoint(130, 160));
    EXPECT_EQ(layrix.GetLayerRenderMode(ok), 0);
    QTest::mouseMove(canvas, QPoint(30, 160));
    EXPECT_EQ(layrix.GetLayerRenderMode(ok), 1);
    // A click beside the picture leaves the window open.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 160));
    EXPECT_TRUE(about.isVisible());
    // Moving onto the picture again before clicking makes the click land on the hovered picture,
    // which accepts and hides the window.
    QTest::mouseMove(canvas, QPoint(130, 160));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(130, 160));
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(ShellWindowsTest, HelpFallsBackToTheEnglishPage) {
    useProgramFolder();
    // Only the English page exists in the private html folder, so asking for Dutch must fall back
    // to HelpENG.htm.
    std::ofstream(folder_ + "/html/HelpENG.htm") << "<html><body><p>English help</p></body></html>";
    vl::frmHelp help;
    help.Constructor("NL");
    EXPECT_EQ(fs::path(help.Webctl()->page()).filename(), "HelpENG.htm");
    // The page text is checked as well as its name, to show the file was actually loaded.
    EXPECT_NE(help.Webctl()->toPlainText().toStdString().find("English help"), std::string::npos);
}

// Only pages of the html folder load: no other file, nothing remote.
TEST_F(ShellWindowsTest, HelpBrowserLoadsNothingFromOutsideItsFolder) {
    // No override here, so the real html folder supplies the pages, including HelpNL.htm.
    vl::frmHelp help;
    help.Constructor("ENG");
    vl::LocalHtmlBrowser& browser = *help.Webctl();
    ASSERT_FALSE(browser.page().empty());
    // A remote URL and an absolute path outside the html folder both give a null resource; a bare
    // page name resolves inside the folder and loads.
    EXPECT_TRUE(browser.loadResource(QTextDocument::ImageResource, QUrl("http://example.com/x.png")).isNull());
    EXPECT_TRUE(browser.loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile("/etc/passwd")).isNull());
    EXPECT_FALSE(browser.loadResource(QTextDocument::HtmlResource, QUrl("HelpNL.htm")).isNull());
    // Navigating to a file outside the folder leaves no page at all.
    browser.Navigate("/etc/hostname");
    EXPECT_EQ(browser.page(), "");
}

TEST_F(ShellWindowsTest, ErrorWindowShowsThePageOfItsNumberInTheLanguage) {
    // The language is process-wide, so the window reads Dutch from it; Constructor takes only the
    // error number.
    vl::gclsLanguageChange().Change("NL");
    vl::frmErr window;
    window.Constructor(12);
    EXPECT_EQ(window.windowTitle().toStdString(), "Fout #12");
    EXPECT_EQ(fs::path(window.Webctl()->page()).filename(), "Error12NL.htm");
    // English is set back so later code in this process does not inherit Dutch; SetUp also sets it
    // again for each test of this fixture.
    vl::gclsLanguageChange().Change("ENG");
}

} // namespace
} // namespace shelltest
