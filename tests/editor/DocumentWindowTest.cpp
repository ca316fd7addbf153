/*
 * Tests for the score editor's document window, driven through the window fixture, plus the pure
 * view-scrolling functions the window uses. Each window test creates windows with newWindow() and
 * calls the window's handlers directly: Timer1_Timer, menu clicks and the Constructor variants. It
 * then checks the drawing control, the scroll bars, the undo history, the bytes written(), the
 * files on disk and the messages the fixture collects. The window's first Timer1_Timer tick is
 * what draws a document and stores it as a snapshot, so most tests tick before they inspect
 * anything. Modal dialogs such as the New wizard are answered by a polling helper, because the
 * frame's click handler does not return until they close.
 */
#include "FixtureFiles.h"
#include "WindowFixture.h"

#include "velmora/editor/CommandAnswers.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/DocumentMenus.h"
#include "velmora/editor/ToolChoice.h"
#include "velmora/editor/ViewScrolling.h"
#include "velmora/editor/ViewState.h"
#include "velmora/engraving/clsShapeText.h"
#include "velmora/services/clsLanguageChange.h"
#include "velmora/services/clsRecentFilesList.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"

#include "tests/support/MenuOutline.h"
#include "tests/support/PaintCounter.h"

#include <gtest/gtest-spi.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>

#include <cstdlib>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

using DocumentWindow = WindowFixture;

// A new window loads its document bitmaps in order and places the page, hover and playback layer
// groups at scene (5000, 5000). Before any tick it starts untitled at zoom 0.1 with no message
// shown.
TEST_F(DocumentWindow, LoadsItsBitmapsLayerGroupsAndTheDefaultDocument) {
    auto window = newWindow();
    layrix::ILayrix& lx = *window->Layrix1();
    for (int32_t i = 0; i < frmTestVM::kDocumentBitmaps; ++i) EXPECT_EQ(window->DocBitmapIDs()[size_t(i)], i);
    EXPECT_EQ(lx.GetBitmapWidth(0), 512);
    EXPECT_EQ(lx.GetBitmapHeight(0), 256);
    EXPECT_EQ(lx.GetBitmapWidth(1), 11);
    for (int32_t i = 2; i < frmTestVM::kDocumentBitmaps; ++i) EXPECT_GT(lx.GetBitmapWidth(i), 1) << i;
    EXPECT_EQ(lx.GetLayerWidth(window->BackgroundLayerID()), DocumentScene::kControlSize);
    // Each group sits at the scene origin that scroll value 0 maps to (see axisView: value 0 gives
    // origin 5000).
    for (int32_t group : {window->PageGroupID(), window->HoverGroupID(), window->PlaybackGroupID()}) {
        EXPECT_EQ(lx.GetLayerXpos(group), 5000);
        EXPECT_EQ(lx.GetLayerYpos(group), 5000);
    }
    EXPECT_TRUE(window->DrawKit().Rendered);
    EXPECT_FLOAT_EQ(window->DrawKit().GetZoomin(), 0.1f);
    const QWidget* control = window->picMain()->findChild<QWidget*>("Layrix1");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), QRect(0, 0, 30000, 30000));
    // Layer 0 is shifted by minus the origin, so scene point (5000, 5000) lands at the control's
    // top-left corner.
    EXPECT_EQ(lx.GetLayerXpos(0), -5000) << "scroll value 0 shows scene (5000, 5000)";
    EXPECT_EQ(lx.GetLayerYpos(0), -5000) << "scroll value 0 shows scene (5000, 5000)";
    EXPECT_EQ(window->FileName(), "Untitled.vl2");
    EXPECT_EQ(window->widget()->windowTitle(), "Untitled.vl2");
    // Form ids come from a counter, so each newly created window gets the next one.
    EXPECT_EQ(newWindow()->FormID(), window->FormID() + 1);
    EXPECT_EQ(messages.count(), 0u);

    // The first tick draws the default document and stores it as the saved
    // snapshot; a tick without changes does nothing.
    EXPECT_EQ(window->History().count(), 0);
    // The second tick finds nothing changed, so the history still holds only the first tick's
    // snapshot.
    window->Timer1_Timer();
    window->Timer1_Timer();
    EXPECT_EQ(window->History().count(), 1);
    EXPECT_TRUE(window->History().AtSavedPosition());
    // The byte count and the scroll maxima below pin the default document; any change to its
    // content or its page size changes them.
    EXPECT_EQ(written(*window).size(), 2077u);
    EXPECT_EQ(window->VScroll1()->maximum(), 1056);
    EXPECT_EQ(window->HScroll1()->maximum(), 815);
    // The window is at its saved snapshot, so closing is allowed without a question, as the zero
    // message count confirms.
    EXPECT_TRUE(window->QueryUnload());
    EXPECT_EQ(messages.count(), 0u);
}

// The ink measure of the window tests counts what is drawn on white paper:
// a black picture, whose every pixel is dark, fails it instead of passing
// as a page full of ink.
TEST(InkOnPaper, CountsInkOnWhitePaperAndFailsOnABlackPicture) {
    // A white 100 × 80 page with a dark block of 15 columns (30..44) by 10 rows (10..19) gives 15
    // × 10 = 150 ink pixels.
    QImage page(100, 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 45; ++x) page.setPixel(x, y, qRgb(20, 20, 20));
    EXPECT_EQ(inkOnPaper(page, page.rect()), 150);

    QImage black(100, 80, QImage::Format_RGB32);
    black.fill(Qt::black);
    // EXPECT_NONFATAL_FAILURE passes only if inkOnPaper records a gtest failure whose text
    // contains the quoted phrase.
    EXPECT_NONFATAL_FAILURE(inkOnPaper(black, black.rect()), "the area shows white paper");
}

TEST_F(DocumentWindow, ShowsTheDemonstrationScoreEngravedOnItsPage) {
    auto window = newWindow();
    // The size is set before Constructor so the drawing area has its final geometry when the score
    // is built.
    window->widget()->resize(960, 1400);
    window->Constructor();
    const QRect drawing = window->picMain()->geometry();
    // Constructor alone draws nothing: the drawing area holds no ink until Timer1_Timer runs.
    EXPECT_EQ(inkIn(shown(*window), drawing), 0) << "nothing is drawn before the first tick";
    window->Timer1_Timer();
    const QImage page = shown(*window);
    saveScreenshot(page, "demonstration-page.png");
    EXPECT_GT(inkOnPaper(page, drawing), 4000) << "the staves, notes and signs of the score";
    EXPECT_EQ(window->Pages().GetMaxPageNr(), 1);

    // Scroll view: every bar in one line.
    window->UCFormChoice_ChangePage(ViewState::kScrollView);
    EXPECT_EQ(window->History().count(), 1) << "a page change stores no snapshot";
    EXPECT_TRUE(window->menuEntry("mnuScrollView")->isChecked());
    saveScreenshot(shown(*window), "demonstration-scroll-view.png");

    // The fixture of the program's end-to-end run is this document; after a
    // deliberate change, VELMORA_UPDATE_GOLDENS writes it anew.
    const fs::path fixture = fs::path(VELMORA_EDITOR_FIXTURES) / "demonstration.vl2";
    // With VELMORA_UPDATE_GOLDENS set, the fixture is rewritten first, so the comparison below
    // passes against the new bytes.
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) writeFile(fixture, written(*window));
    EXPECT_EQ(readFile(fixture), written(*window)) << fixture;

    // The demonstration document reads back into a new window unchanged.
    ravelle::clsVelmoraRWRam ram;
    // The document is written to an in-memory stream and rewound with ResetToStart before a fresh
    // window reads it; without the rewind the read would start at the end.
    window->WriteTo(ram);
    ram.ResetToStart();
    auto copy = newWindow();
    copy->ReadFrom(ram);
    EXPECT_EQ(written(*copy), written(*window));
}

TEST_F(DocumentWindow, AMissingPictureGetsAStandInOfOnePixelAndAMessage) {
    // Builds a private program folder of symlinks that mirrors the real one, except that images1
    // lacks Boog.bmp.
    const fs::path program = folder / "program";
    fs::create_directories(program / "images1");
    for (const auto& entry : fs::directory_iterator(platform::programFolder()))
        if (entry.path().filename() != "images1") fs::create_symlink(entry.path(), program / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(platform::programFolder()) / "images1"))
        if (entry.path().filename() != "Boog.bmp")
            fs::create_symlink(entry.path(), program / "images1" / entry.path().filename());
    // The override is cleared right after construction and before any ASSERT, so a failing
    // assertion cannot leave later code using the private folder.
    platform::setProgramFolderOverride(program.string());
    std::unique_ptr<frmTestVM> window;
    // Construction must not throw; the missing picture is reported as one message naming the file.
    EXPECT_NO_THROW(window = newWindow());
    platform::setProgramFolderOverride("");
    ASSERT_TRUE(window);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("Boog.bmp"), std::string::npos) << messages.last().text;
    for (int32_t i = 0; i < frmTestVM::kDocumentBitmaps; ++i) EXPECT_EQ(window->DocBitmapIDs()[size_t(i)], i);
    EXPECT_EQ(window->Layrix1()->GetBitmapWidth(2), 1);
    EXPECT_EQ(window->Layrix1()->GetBitmapHeight(2), 1);
    EXPECT_GT(window->Layrix1()->GetBitmapWidth(3), 1);
}

// axisView splits a scroll value into a layer origin that moves in steps of 5000 scene units and a
// control offset for the remainder. The scene distance is value × 10 × zoom.
TEST(ViewScrolling, EachAxisMovesTheOriginInStepsOf5000AndTheControlByTheRest) {
    struct Case {
        float zoom;
        int32_t value;
        viewscrolling::AxisView expected;
    };
    // Worked from the table: at zoom 0.5, value 999 gives 999 × 10 × 0.5 = 4995, below one step,
    // so origin 5000 and offset -4995. At zoom 0.1, value -70 gives -70, one step down to origin
    // 0, with offset -(5000 - 70) = -4930.
    const Case cases[] = {
        {0.1f, 0, {5000, 0}},
        {0.1f, 1000, {5000, -1000}},
        {0.1f, 5000, {10000, 0}},
        {0.5f, 999, {5000, -4995}},
        // The room above and left of the scroll view's line.
        {0.1f, -70, {0, -4930}},
        // Far beyond 16 bits: a wide score in scroll view at full size.
        {1.0f, 10'000'000, {100'005'000, 0}},
        {1.0f, 10'000'123, {100'005'000, -1230}},
    };
    // The large cases show the arithmetic holds past 16 bits: 10,000,123 × 10 = 100,001,230 gives
    // origin 100,005,000 and offset -1230.
    for (const Case& c : cases) {
        const auto view = viewscrolling::axisView(c.zoom, c.value);
        EXPECT_EQ(view.viewportOrigin, c.expected.viewportOrigin) << c.zoom << " " << c.value;
        EXPECT_EQ(view.controlOffset, c.expected.controlOffset) << c.zoom << " " << c.value;
    }
}

// valueAfterZoom returns the scroll value that keeps the same music in view after the zoom changes
// from one factor to another.
TEST(ViewScrolling, AZoomChangeKeepsTheMiddleOfTheMusicInViewInTheMiddle) {
    struct Case {
        const char* what;
        viewscrolling::Axis axis;
        float from, to;
        int32_t expected;
    };
    // The first two Axis fields are the current value and the maximum, as the last case shows:
    // value 800 with maximum 700 is clamped to 700.
    const Case cases[] = {
        {"a view wider than the page: its middle", {0, 815, 1000, 0, 8152}, 0.1f, 0.5f, 308},
        {"scroll view's line at the top: its middle", {0, 1055, 400, 0, 1820}, 0.1f, 1.0f, 71},
        {"scrolled past the line's end: the end", {2000, 1200, 1000, 0, 12000}, 0.1f, 0.5f, 1100},
        {"a view within the page: its middle", {300, 815, 1000, 0, 8152}, 0.5f, 1.0f, 350},
        {"far out: the top-left", {100, 815, 1000, 0, 8152}, 1.0f, 0.05f, 0},
        {"no further than the maximum", {800, 700, 1000, 0, 8152}, 0.5f, 1.0f, 700},
    };
    // Each case's label is streamed so that a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(viewscrolling::valueAfterZoom(c.axis, c.from, c.to), c.expected) << c.what;
}

// ensureVisible returns scroll values that bring a page-unit rectangle, widened by the margin,
// into the view. One scroll unit here is 10 page units.
TEST(ViewScrolling, EnsureVisibleLeavesAShownRectCentresATallOneAndClamps) {
    using viewscrolling::ScrollValues;
    // A view of 8000 × 3000 page units, scrolled to (100, 100), margin 1000.
    const viewscrolling::View view{8000, 3000, 1000, {100, 100}, {815, 1056}};
    struct Case {
        double left, top, right, bottom;
        ScrollValues expected;
    };
    // Worked rows: the second rectangle's bottom 6000 + 1000 margin = 7000, minus the view height
    // 3000, is 4000 page units, so value 400. The tall one is 6000 high, so its middle 3000 minus
    // half the view (1500) is 1500, giving 150.
    const Case cases[] = {
        {3000, 2000, 4000, 2900, {100, 100}}, // in view with its margins
        {3000, 5000, 4000, 6000, {100, 400}}, // below: its bottom margin at the view's bottom
        {3000, 0, 4000, 6000, {100, 150}}, // taller than the view: centred
        {100, 100, 200, 200, {0, 0}}, // the margins reach above 0: clamped
        {3000, 20000, 4000, 21000, {100, 1056}}, // beyond the maximum: clamped
        {0, 2000, 20000, 2900, {815, 100}}, // wider than the view: its right side wins, clamped
    };
    // A rectangle whose widened sides both fail to fit aligns its right side. 20000 + 1000 - 8000
    // = 13000 gives value 1300, which is clamped to the maximum 815.
    for (const Case& c : cases)
        EXPECT_EQ(viewscrolling::ensureVisible(view, c.left, c.top, c.right, c.bottom), c.expected)
            << c.left << "," << c.top << " " << c.right << "," << c.bottom;
}

TEST_F(DocumentWindow, ScrollBarsMoveTheViewAndEnsureVisibleRectScrollsToARect) {
    auto window = newWindow();
    window->Timer1_Timer();
    const QWidget* control = window->picMain()->findChild<QWidget*>("Layrix1");
    // Horizontal value 500 is 500 × 10 × 0.1 = 500 scene units, less than one 5000 step, so only
    // the control moves, to x = -500.
    window->HScroll1()->setValue(500);
    EXPECT_EQ(control->x(), -500) << "scene column 5000 + 500 × 10 × 0.1 at the left edge";
    window->VScroll1()->setValue(300);
    EXPECT_EQ(control->y(), -300) << "scene row 5000 + 300 × 10 × 0.1 at the top edge";
    // The layer origin stays at -5000 because the vertical move of 300 units is also below one
    // step.
    EXPECT_EQ(window->Layrix1()->GetLayerYpos(0), -5000);
    // The requested rect plus its margin reaches past the page's top-left corner, so both values
    // are clamped to 0 and the control returns to the origin.
    window->EnsureVisibleRect(0, 0, 100, 100);
    EXPECT_EQ(window->HScroll1()->value(), 0) << "the margin runs past the page's corner: clamped";
    EXPECT_EQ(window->VScroll1()->value(), 0);
    EXPECT_EQ(control->pos(), QPoint(0, 0));
}

TEST_F(DocumentWindow, ResizeLaysOutPaletteDrawingAreaAndScrollBarsAndKeepsThemAtLeastOnePixel) {
    auto window = newWindow();
    const QWidget* palette = window->widget()->findChild<QWidget*>("UCFormChoice");
    ASSERT_NE(palette, nullptr);
    // The palette keeps its own height; the layout tests only that it spans the width.
    const int p = palette->height();
    window->widget()->resize(800, 600);
    EXPECT_EQ(palette->geometry(), QRect(0, 0, 800, p));
    // The scroll bars are 17 pixels thick: the drawing area gets 800 - 17 = 783 wide and the
    // height left under the palette minus 17.
    EXPECT_EQ(window->picMain()->geometry(), QRect(0, p, 783, 600 - p - 17));
    EXPECT_EQ(window->HScroll1()->geometry(), QRect(0, 583, 783, 17));
    EXPECT_EQ(window->VScroll1()->geometry(), QRect(783, p, 17, 600 - p - 17));
    // At 10 × 10 the computed sizes would go to zero or below, so the layout keeps each widget at
    // least one pixel.
    window->widget()->resize(10, 10);
    EXPECT_GE(window->picMain()->width(), 1);
    EXPECT_GE(window->picMain()->height(), 1);
    EXPECT_GE(window->HScroll1()->width(), 1);
    EXPECT_GE(window->VScroll1()->height(), 1);
}

TEST_F(DocumentWindow, OpensADocumentFileAndRefusesADamagedOneChangingNothing) {
    auto demo = newWindow();
    demo->Constructor();
    demo->Timer1_Timer();
    // The demonstration document, after its first tick, is saved as the good file whose bytes the
    // opened window must reproduce exactly.
    const std::vector<uint8_t> bytes = written(*demo);
    const fs::path good = folder / "demo.vl2";
    writeFile(good, bytes);

    auto opened = newWindow();
    // Constructor2 reads the document from the reader and takes the path as its file name, which
    // enables Save and puts the path first in the recent list.
    opened->Constructor2(openReader(good).get(), good.string());
    EXPECT_EQ(opened->widget()->windowTitle(), "demo.vl2");
    EXPECT_TRUE(opened->menuEntry("mnuSave")->isEnabled());
    EXPECT_EQ(gclsRecentFilesList().RecentFilesItem(1), good.string());
    opened->Timer1_Timer();
    EXPECT_TRUE(opened->History().AtSavedPosition());
    EXPECT_EQ(written(*opened), bytes);

    const fs::path damaged = folder / "damaged.vl2";
    // The damaged file is the good file cut to its first 700 bytes.
    writeFile(damaged, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 700));
    auto refused = newWindow();
    const std::vector<uint8_t> before = written(*refused);
    // The read fails with platform::RuntimeError and the window's document is left exactly as it
    // was before the attempt.
    EXPECT_THROW(refused->Constructor2(openReader(damaged).get(), damaged.string()), platform::RuntimeError);
    EXPECT_EQ(written(*refused), before);
    EXPECT_EQ(gclsRecentFilesList().RecentFilesItem(1), good.string()) << "a refused file joins no recent list";
    EXPECT_FALSE(refused->menuEntry("mnuSave")->isEnabled());

    // Through the frame: the window of a refused file is closed.
    installScoreEditor();
    gclsRecentFilesList().RecentFilesAdd(damaged.string());
    messages.clear();
    // The damaged file was added last, so it is entry 1 and the good file has moved to entry 2.
    frame->mnuRecentFile_Click(1);
    EXPECT_TRUE(frame->documentWindows().empty());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("damaged"), std::string::npos) << messages.last().text;
    frame->mnuRecentFile_Click(2);
    ASSERT_EQ(frame->documentWindows().size(), 1u);
    EXPECT_NE(dynamic_cast<frmTestVM*>(frame->documentWindows().front()), nullptr);
}

// A refused document leaves no window and no "Loading state.." behind; one
// with a shape of an unknown kind says so under the reader's own title.
TEST_F(DocumentWindow, ARefusedDocumentIsToldAndClearsTheStatusBar) {
    auto made = newWindow();
    // A document made from explicit answers whose bytes carry the class name of a text shape,
    // which the test then alters.
    made->Constructor3("Title", "Composer", "Copyright", 8152, 10556, "Legal", true);
    made->Timer1_Timer();
    std::vector<uint8_t> bytes = written(*made);
    const std::string text = "vl3.clsShapeText";
    const auto name = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    ASSERT_NE(name, bytes.end());
    // Changes one letter of the stored class name so the reader meets a shape kind it does not
    // know.
    name[13] = 'a'; // vl3.clsShapeTaxt
    const fs::path unknownShape = folder / "shape.vl2";
    writeFile(unknownShape, bytes);
    const fs::path damaged = folder / "damaged.vl2";
    writeFile(damaged, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 700));

    installScoreEditor();
    const struct {
        fs::path file;
        std::string text, caption;
    } cases[] = {{unknownShape, "Unknown shape vl3.clsShapeTaxt", "Load State"},
                 {damaged, damaged.string() + "\nThe file is damaged", "Error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        gclsRecentFilesList().RecentFilesAdd(c.file.string());
        messages.clear();
        frame->mnuRecentFile_Click(1);
        EXPECT_TRUE(frame->documentWindows().empty());
        ASSERT_EQ(messages.count(), 1u);
        // Only a prefix of the message is compared, so text after it does not matter.
        EXPECT_EQ(messages.last().text.substr(0, c.text.size()), c.text);
        EXPECT_EQ(messages.last().caption, c.caption);
        // The status bar must be empty after a refusal, so no loading text is left behind.
        EXPECT_EQ(frame->StatusBar1()->currentMessage(), "");
    }
}

TEST_F(DocumentWindow, MenuBarHasItsEntriesShortcutsAndStartStates) {
    auto window = newWindow();
    const std::vector<QMenu*> menus = window->menus();
    std::vector<std::string> names;
    for (QMenu* menu : menus) names.push_back(menu->objectName().toStdString());
    EXPECT_EQ(names,
              (std::vector<std::string>{"mnuProject", "mnuFile", "mnuEdit", "mnuView", "mnuNotes", "mnuScore",
                                        "mnuShape", "mnuPlayback", "mnuHelp"}));
    // The Project menu exists in the bar but its action is hidden.
    EXPECT_FALSE(menus[0]->menuAction()->isVisible()) << "the Project menu is hidden";

    struct Entry {
        const char* name;
        std::optional<int> index;
        const char* caption;
        const char* shortcut;
        bool enabled, checked;
    };
    // Each row names a menu entry, with an index for entries that belong to an indexed array, then
    // its caption, shortcut and start state.
    const Entry entries[] = {
        {"mnuNew", {}, "&New", "Ctrl+N", true, false},
        {"mnuOpen", {}, "&Open", "Ctrl+O", true, false},
        {"mnuSave", {}, "&Save", "Ctrl+S", false, false},
        {"mnuPrint", {}, "&Print", "Ctrl+P", true, false},
        {"mnuUndo", {}, "&Undo", "Ctrl+Z", true, false},
        {"mnuRedo", {}, "&Redo", "Ctrl+Y", true, false},
        {"mnuRedraw", {}, "Redraw", "", true, false},
        {"mnuZoom", 2, "Zoom 10%", "", true, true},
        {"mnuZoom", 7, "Zoom choice", "", true, false},
        {"mnuPageView", {}, "Page View", "", true, true},
        {"mnuScrollView", {}, "Scroll View", "", true, false},
        {"mnuVoice", 0, "Voice 0 (B&&W)", "", true, false},
        {"mnuVoice", 1, "Voice 1", "", true, true},
        {"mnuNote", 1, "Whole Note", "", true, true},
        {"mnuNote", 221, "1/128 Rest", "", true, false},
        {"mnuNote", 410, "Remove Cross and Mole", "", true, false},
        {"mnuNote", 420, "Select", "", true, false},
        {"mnuPeriods", 0, "No Periods", "", true, true},
        {"mnuInScore", 600, "Lyrics", "", true, false},
        {"mnuInShape", 506, "Add crescendo", "", true, false},
        {"mnuStartPlayback", {}, "&Start", "F2", true, false},
        {"mnuEndPlayback", {}, "S&top", "Ctrl+F2", true, false},
        {"mnuHelpSubjects", {}, "Help &Subjects", "F1", true, false},
        {"mnuShapeEdit", {}, "Edit", "", true, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.name) + (e.index ? " " + std::to_string(*e.index) : ""));
        const QAction* entry = window->menuEntry(e.name, e.index);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().toStdString(), e.caption);
        EXPECT_EQ(entry->shortcut().toString().toStdString(), e.shortcut);
        EXPECT_EQ(entry->isEnabled(), e.enabled);
        EXPECT_EQ(entry->isChecked(), e.checked);
    }
    // menuEntry returns nullptr for a name no built entry carries.
    EXPECT_EQ(window->menuEntry("mnuTest1"), nullptr) << "the hidden test command is left out";
    // The four recent-file slots are hidden at the start.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(window->menuEntry("mnuRecentFile", i)->isVisible());

    // A language change re-captions the existing entries in place; English is restored afterwards
    // for the rest of this test.
    gclsLanguageChange().Change("NL");
    EXPECT_EQ(window->menuEntry("mnuUndo")->text().toStdString(), "&Ongedaan maken");
    EXPECT_EQ(window->menuEntry("mnuShapeEdit")->text().toStdString(), "Bewerken");
    gclsLanguageChange().Change("ENG");

    // A recent file in the window's menu opens as the frame's entry does.
    gclsRecentFilesList().RecentFilesAdd((folder / "none.vl2").string());
    EXPECT_TRUE(window->menuEntry("mnuRecentFile", 1)->isVisible());
    // Triggering the window's recent entry goes through the frame, which reports the missing file
    // in one message.
    window->menuEntry("mnuRecentFile", 1)->trigger();
    ASSERT_EQ(messages.count(), 1u) << "the frame reports the missing file";
    EXPECT_NE(messages.last().text.find("none.vl2"), std::string::npos);
}

// Every menu, entry and separator of a new window's menu bar, in order,
// with the caption it is designed with (before the language object captions
// it), its shortcut and its start state.
TEST_F(DocumentWindow, MenusAreBuiltWithTheirDesignCaptionsShortcutsAndStates) {
    QWidget owner;
    // The menus are built on a bare owner widget, so these are the design captions before any
    // language object touches them.
    const DocumentMenus built = buildDocumentMenus(&owner);
    // In the outline, indentation is nesting and a number is an array index. [x] or [ ] is a
    // checkable state, and hidden or disabled marks a start state.
    EXPECT_EQ(testsupport::menuOutline(built.menus), R"menus(mnuProject "Project" hidden
  mnuRedraw "Redraw"
  mnuChangeInstrumentenCount "Aantal Instrumenten"
  mnuShapeMenu "ShapeMenu"
    mnuShapeEdit "Edit"
mnuFile "&File"
  mnuNew "&New" Ctrl+N
  mnuOpen "&Open" Ctrl+O
  mnuSave "&Save" Ctrl+S disabled
  mnuSaveAs "Save &As ..."
  mnuSep2 -
  mnuPrint "&Print" Ctrl+P
  mnuPrintSetup "Print Set&up"
  mnuSep3 -
  mnuRecentFile 1 "" hidden
  mnuRecentFile 2 "" hidden
  mnuRecentFile 3 "" hidden
  mnuRecentFile 4 "" hidden
  mnuSep4 -
  mnuExit "E&xit"
mnuEdit "&Edit"
  mnuUndo "&Undo" Ctrl+Z
  mnuRedo "&Redo" Ctrl+Y
mnuView "&View"
  mnuZoom 1 "Zoom 5%" [ ]
  mnuZoom 2 "Zoom 10%" [x]
  mnuZoom 3 "Zoom 25%" [ ]
  mnuZoom 4 "Zoom 33%" [ ]
  mnuZoom 5 "Zoom 50%" [ ]
  mnuZoom 6 "Zoom 100%" [ ]
  mnuZoom 7 "Zoom choice" [ ]
  mnuSep7 -
  mnuScrollView "Scroll View" [ ]
  mnuPageView "Page View" [x]
  mnuSep8 -
  mnuOptions "Options"
mnuNotes "&Notes"
  mnuVoices "Voices"
    mnuVoice 0 "Voice 0 (B&&W)" [ ]
    mnuVoice 1 "Voice 1" [x]
    mnuVoice 2 "Voice 2" [ ]
    mnuVoice 3 "Voice 3" [ ]
    mnuVoice 4 "Voice 4" [ ]
  mnuSep9 -
  mnuNote 1 "Whole Note" [x]
  mnuNote 4 "Half Note" [ ]
  mnuNote 7 "Quarter Note" [ ]
  mnuNote 10 "1/8 Note" [ ]
  mnuNote 13 "1/16 Note" [ ]
  mnuNote 16 "1/32 Note" [ ]
  mnuNote 19 "1/64 Note" [ ]
  mnuNote 22 "1/128 Note" [ ]
  mnuNote 200 "Whole Rest" [ ]
  mnuNote 203 "Half Rest" [ ]
  mnuNote 206 "Quarter Rest" [ ]
  mnuNote 209 "1/8 Rest" [ ]
  mnuNote 212 "1/16 Rest" [ ]
  mnuNote 215 "1/32 Rest" [ ]
  mnuNote 218 "1/64 Rest" [ ]
  mnuNote 221 "1/128 Rest" [ ]
  mnuNote 400 "Eraser" [ ]
  mnuNote 410 "Remove Cross and Mole" [ ]
  mnuNote 411 "Add Cross" [ ]
  mnuNote 412 "Add Double cross" [ ]
  mnuNote 413 "Add Mole" [ ]
  mnuNote 414 "Add Double mole" [ ]
  mnuNote 420 "Select" [ ]
  mnuSep12 -
  mnuPeriods 0 "No Periods" [x]
  mnuPeriods 1 "Single Period" [ ]
  mnuPeriods 2 "Double Period" [ ]
  mnuSep13 -
  mnuTuplet "Tuplet" [ ]
mnuScore "Score"
  mnuInScore 401 "Change Time Signature" [ ]
  mnuInScore 403 "Change Clef" [ ]
  mnuInScore 404 "Change Measure Repeat" [ ]
  mnuInScore 405 "Change Key Signature" [ ]
  mnuInScore 406 "Insert Measures" [ ]
  mnuInScore 407 "Delete Measures" [ ]
  mnuInScore 600 "Lyrics" [ ]
  mnuChangeMatenCount "Number of Measures"
  mnuChangeInstrumentsAndBars "Change Instruments and Bars"
mnuShape "Shape"
  mnuInShape 500 "Add point" [ ]
  mnuInShape 501 "Add rectangle" [ ]
  mnuInShape 502 "Add bow up" [ ]
  mnuInShape 503 "Add bow down" [ ]
  mnuInShape 504 "Add text" [ ]
  mnuInShape 505 "Add decrescendo" [ ]
  mnuInShape 506 "Add crescendo" [ ]
mnuPlayback "&Playback"
  mnuPlaybackOptions "&MIDI Options"
  mnuPlaybackTempo "&Tempo"
  mnuStartPlayback "&Start" F2
  mnuEndPlayback "S&top" Ctrl+F2
mnuHelp "&Help"
  mnuHelpSubjects "Help &Subjects" F1
  mnuSep14 -
  mnuAbout "&About"
)menus");

    // The tool entries are the ones the tool choice knows, which connects
    // and checks them.
    for (const auto& [name, tools] : {std::pair{"mnuNote", ToolChoice::mnuNoteIndexes()},
                                      {"mnuInScore", ToolChoice::mnuInScoreIndexes()},
                                      {"mnuInShape", ToolChoice::mnuInShapeIndexes()}}) {
        // The indexes of each tool array, read in menu order, must equal the list ToolChoice
        // gives, so every tool the choice connects has an entry.
        std::vector<int32_t> indexes;
        for (const QAction* entry : menuArray(built.menus, name)) indexes.push_back(*menuIndexOf(entry));
        EXPECT_EQ(indexes, std::vector<int32_t>(tools.begin(), tools.end())) << name;
    }
}

// A document without a file carries the untitled name of the language in
// force, in its caption and as the name Save As offers; a named one keeps
// its name.
TEST_F(DocumentWindow, TheUntitledNameFollowsALanguageChange) {
    // The destructor switches back to English even when an assertion ends the test early, so later
    // tests do not inherit Dutch.
    struct BackToEnglish {
        ~BackToEnglish() { gclsLanguageChange().Change("ENG"); }
    } restore;
    auto untitled = newWindow();
    auto demo = newWindow();
    demo->Timer1_Timer();
    const fs::path path = folder / "named.vl2";
    writeFile(path, written(*demo));
    auto named = newWindow();
    named->Constructor2(openReader(path).get(), path.string());

    // The untitled window follows the language in force, in both its name and its title, while the
    // named window keeps its path and shows only the file name.
    for (const auto& [language, name] : {std::pair{"NL", "Titelloos.vl2"}, {"ENG", "Untitled.vl2"}}) {
        SCOPED_TRACE(language);
        gclsLanguageChange().Change(language);
        EXPECT_EQ(untitled->FileName(), name);
        EXPECT_EQ(untitled->widget()->windowTitle().toStdString(), name);
        EXPECT_EQ(named->FileName(), path.string());
        EXPECT_EQ(named->widget()->windowTitle(), "named.vl2");
    }
}

// An edit as a click of the quarter-note tool would make it: a note in the
// first voice of the first staff of bar 1.
void addNoteInWindow(frmTestVM& window, int32_t position) {
    // The chord is added to the measure before its values are set; the window notices the change
    // only at its next tick.
    auto chord = std::make_shared<clsAccoord>();
    window.Score().GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1)->AddAccoord(chord);
    chord->Duration(384);
    chord->WunitsInMeasure(400);
    chord->InsertNote(position, 0);
}

TEST_F(DocumentWindow, UndoRedoSaveAndSaveAsThroughTheMenusAndTheTimer) {
    auto window = newWindow();
    window->Timer1_Timer();
    const std::vector<uint8_t> fresh = written(*window);
    // With one snapshot there is nothing to go back to, and the window says so in a message.
    window->menuEntry("mnuUndo")->trigger();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Can't do more undo's");

    // Two edits before one tick are stored as a single snapshot, which makes two in the history.
    addNoteInWindow(*window, 4);
    addNoteInWindow(*window, 5);
    window->Timer1_Timer();
    EXPECT_EQ(window->History().count(), 2) << "two changes, one snapshot";
    const std::vector<uint8_t> edited = written(*window);
    EXPECT_NE(edited, fresh);

    // Undo takes the document back to the first snapshot, which is also the saved one.
    window->menuEntry("mnuUndo")->trigger();
    window->Timer1_Timer();
    EXPECT_EQ(written(*window), fresh);
    EXPECT_EQ(window->History().count(), 2) << "undo stores no snapshot";
    EXPECT_TRUE(window->History().AtSavedPosition());
    window->menuEntry("mnuRedo")->trigger();
    window->Timer1_Timer();
    EXPECT_EQ(written(*window), edited);
    EXPECT_FALSE(window->History().AtSavedPosition());

    const fs::path file = folder / "score.vl2";
    // The file dialog's answer is queued before the menu entry opens it, because the dialog is
    // answered from that queue.
    fileDialog->queueAnswer(file.string());
    window->menuEntry("mnuSaveAs")->trigger();
    EXPECT_EQ(readFile(file), edited);
    EXPECT_EQ(window->widget()->windowTitle(), "score.vl2");
    EXPECT_TRUE(window->menuEntry("mnuSave")->isEnabled());
    EXPECT_TRUE(window->History().AtSavedPosition());
    // Save As makes the new file current: the title, Save enabled, the saved position and the
    // first recent entry all follow.
    EXPECT_EQ(gclsRecentFilesList().RecentFilesItem(1), file.string());

    addNoteInWindow(*window, 6);
    window->Timer1_Timer();
    window->menuEntry("mnuSave")->trigger();
    EXPECT_EQ(readFile(file), written(*window));
    // After Save the document equals the file again, so closing needs no question.
    EXPECT_TRUE(window->QueryUnload());
}

// The window's tick and its palette's, run by hand: with nothing new they
// paint nothing anywhere in the window, in either view; an edit is drawn by
// the next tick, and the palette repaints its navigator after the drawing.
TEST_F(DocumentWindow, TicksWithoutAChangePaintNothing) {
    auto window = newWindow();
    // Waiting for exposure makes the window really paint, so the counter sees real paint events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->widget()));
    QTimer& paletteTimer = *window->widget()->findChild<QWidget*>("UCFormChoice")->findChild<QTimer*>("Timer1");
    // The palette's own timer is stopped, so its ticks run only when tick() calls them and the
    // paint counts stay repeatable.
    paletteTimer.stop();
    const auto tick = [&] {
        window->Timer1_Timer();
        testsupport::tickNow(paletteTimer);
        testsupport::PaintCounter::deliverPendingPaints();
    };
    testsupport::PaintCounter paints(*window->widget());
    // Runs once in page 1 and once in the scroll view; the first tick after each switch may paint,
    // so the counter is reset after it.
    for (const int32_t page : {1, ViewState::kScrollView}) {
        window->UCFormChoice_ChangePage(page);
        tick();
        paints.reset();
        for (int i = 0; i < 5; ++i) tick();
        EXPECT_EQ(paints.total(), 0) << "page " << page;

        // The note's position differs between the two rounds, so the second round also makes a
        // real edit.
        addNoteInWindow(*window, 4 + page);
        tick();
        EXPECT_GE(paints.of("Layrix1"), 1) << "page " << page;
        // The edit also repaints the palette's page-number box, not only the drawing control.
        EXPECT_GE(paints.of("txtPageNr"), 1) << "page " << page;
        paints.reset();
        tick();
        EXPECT_EQ(paints.total(), 0) << "page " << page;
    }
}

TEST_F(DocumentWindow, SaveOntoAFolderSaysSoKeepsTheOldFileAndTheDocumentChanged) {
    auto window = newWindow();
    window->Timer1_Timer();
    const fs::path file = folder / "kept.vl2";
    fileDialog->queueAnswer(file.string());
    window->mnuSaveAs_Click();
    const std::vector<uint8_t> saved = readFile(file);
    addNoteInWindow(*window, 4);
    window->Timer1_Timer();

    // The target's folder is a file: nothing can be written beside it.
    const fs::path blocked = file / "inside.vl2";
    fileDialog->queueAnswer(blocked.string());
    messages.clear();
    window->mnuSaveAs_Click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find(blocked.string()), std::string::npos) << messages.last().text;
    EXPECT_EQ(window->widget()->windowTitle(), "kept.vl2");
    // The failed save names the target in its message, keeps the old file and title, and leaves
    // the document marked changed.
    EXPECT_EQ(readFile(file), saved);
    EXPECT_FALSE(window->History().AtSavedPosition());

    // A target that is a folder.
    fs::create_directories(folder / "taken.vl2");
    fileDialog->queueAnswer((folder / "taken.vl2").string());
    // A Yes is queued for the question the save raises, and the save still writes nothing: the
    // folder stays and the document stays unsaved.
    messages.queueAnswer(platform::AnswerYes);
    window->mnuSaveAs_Click();
    EXPECT_TRUE(fs::is_directory(folder / "taken.vl2"));
    EXPECT_FALSE(window->History().AtSavedPosition());
    EXPECT_EQ(readFile(file), saved);
}

// Answers each modal dialog that shows, a dialog shown again included,
// with the next action in turn.
class ModalAnswers {
public:
    using Action = std::function<void(QDialog&)>;
    // Polls every 5 ms. The timer's timeout is also delivered inside a dialog's own modal loop, so
    // it can answer dialogs while the code that opened them is still blocked.
    explicit ModalAnswers(std::deque<Action> actions) : actions_(std::move(actions)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answer(); });
        poll_.start(5);
    }
    size_t left() const { return actions_.size(); }

private:
    // Answers the active modal dialog at most once while it stays visible. If the action closed
    // it, the dialog is forgotten, so the same dialog shown again gets the next action.
    void answer() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == answered_ || actions_.empty()) return;
        answered_ = dialog;
        Action action = std::move(actions_.front());
        actions_.pop_front();
        action(*dialog);
        if (!dialog->isVisible()) answered_ = nullptr;
    }

    // Actions are used from the front; left() counts the ones no dialog has taken yet.
    std::deque<Action> actions_;
    QDialog* answered_ = nullptr;
    QTimer poll_;
};

// The ASSERT returns from this helper only; the calling action carries on after the failure.
void setBox(QDialog& dialog, const char* name, const std::string& text) {
    QLineEdit* box = dialog.findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setText(QString::fromStdString(text));
}

std::string boxText(QDialog& dialog, const char* name) {
    const QLineEdit* box = dialog.findChild<QLineEdit*>(name);
    // A missing box yields "(no box)", so the caller's comparison fails with a readable value
    // instead of crashing.
    return box ? box->text().toStdString() : std::string("(no box)");
}

void clickButton(QDialog& dialog, const char* button) {
    QAbstractButton* found = dialog.findChild<QAbstractButton*>(button);
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

// File > New through the program's own wizard: an answer a document cannot
// hold is refused before any window shows, and the wizard comes back with
// every answer as the user left it. The corrected answers make a document
// that opens again once saved; Cancel after a refusal leaves no window.
TEST_F(DocumentWindow, TheWizardRefusesAnswersADocumentCannotHoldAndComesBackWithThem) {
    installScoreEditor();
    // The wizard's answers are set all at once by answerAll; expectKept checks the same fields
    // after the wizard returns.
    static constexpr int kA4 = 5; // the page list's row of A4
    const struct {
        std::string shot, title, message;
    } cases[] = {
        {"long-title", std::string(10000, 'W'),
         "The title is longer than a document can hold: 10000 characters, at most 9999."},
        {"root-sign", "Sonate \u221A2", "This text holds a character that a document cannot store: Sonate \u221A2"},
    };
    // The action copies the title, so it stays valid after the loop moves on to the next case.
    const auto answerAll = [&](const std::string& title) {
        return [title](QDialog& wizard) {
            setBox(wizard, "txtTitle", title);
            setBox(wizard, "txtComposer", "Anna Magdalena");
            setBox(wizard, "txtCopyright", "(c) 2026");
            wizard.findChild<QComboBox*>("cmbPageSizes")->setCurrentIndex(kA4);
            wizard.findChild<QRadioButton*>("optLigging_1")->setChecked(true);
            clickButton(wizard, "btnOK");
        };
    };
    const auto expectKept = [](const std::string& title, QDialog& wizard) {
        EXPECT_EQ(boxText(wizard, "txtTitle"), title);
        EXPECT_EQ(boxText(wizard, "txtComposer"), "Anna Magdalena");
        EXPECT_EQ(boxText(wizard, "txtCopyright"), "(c) 2026");
        EXPECT_EQ(wizard.findChild<QComboBox*>("cmbPageSizes")->currentIndex(), kA4);
        EXPECT_TRUE(wizard.findChild<QRadioButton*>("optLigging_1")->isChecked());
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        messages.clear();
        // Starts at 99 so the check below fails if the second action never ran.
        size_t windowsWhileRefused = 99;
        // The first action answers with a title the document cannot hold; the second runs when the
        // wizard comes back. It records the window count, checks that every answer was kept, and
        // corrects the title before pressing OK.
        ModalAnswers answers({answerAll(c.title), [&](QDialog& wizard) {
                                  windowsWhileRefused = frame->documentWindows().size();
                                  expectKept(c.title, wizard);
                                  saveScreenshot(wizard.grab().toImage(), "wizard-refused-" + c.shot + ".png");
                                  setBox(wizard, "txtTitle", "Sonate 2");
                                  clickButton(wizard, "btnOK");
                              }});
        // mnuNew_Click returns only after the wizard has closed for good, so both actions have run
        // by the next line.
        frame->mnuNew_Click();
        EXPECT_EQ(answers.left(), 0u) << "the wizard came back";
        EXPECT_EQ(windowsWhileRefused, 0u) << "no window was left by the refused answers";
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text, "A new document cannot hold these answers:\n" + c.message);
        ASSERT_EQ(frame->documentWindows().size(), 1u);
        auto* made = dynamic_cast<frmTestVM*>(frame->documentWindows().front());
        ASSERT_NE(made, nullptr);
        made->Timer1_Timer();

        const fs::path file = folder / (c.shot + ".vl2");
        fileDialog->queueAnswer(file.string());
        made->mnuSaveAs_Click();
        auto reopened = newWindow();
        // The saved file must open again without an error and read back to the same bytes.
        ASSERT_NO_THROW(reopened->Constructor2(openReader(file).get(), file.string()));
        EXPECT_EQ(written(*reopened), written(*made));
        // Shape 1 of the reopened document is the text shape that holds the corrected title.
        const auto& title = dynamic_cast<const clsShapeText&>(*reopened->Shapes().ShapeItem(1));
        EXPECT_EQ(title.TextString(), "Sonate 2");
        EXPECT_GT(reopened->PageWidth(), reopened->PageHeight()) << "landscape, as answered";
        EXPECT_TRUE(frame->closeDocumentWindow(made));
    }

    messages.clear();
    // The refused answers come back again, and Cancel ends the wizard without a document; the
    // refusal message is the only one shown.
    ModalAnswers answers({answerAll(cases[1].title), [&](QDialog& wizard) {
                              expectKept(cases[1].title, wizard);
                              clickButton(wizard, "btnCancel");
                          }});
    frame->mnuNew_Click();
    EXPECT_EQ(answers.left(), 0u);
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_TRUE(frame->documentWindows().empty());
}

} // namespace
} // namespace vl::test

namespace vl::test {
namespace {

// A drawing that fails part way, here on a chord put into the score wider
// than any edit or file may make it, is told once and the window goes on:
// its cursor is back, neither ticks nor the scroll view try again until
// the document changes, and the document mended draws and is stored.
TEST_F(DocumentWindow, ADrawingThatFailsIsToldOnceAndTheWindowGoesOn) {
    auto window = newWindow();
    window->Timer1_Timer();
    const clsMaat& measure = *window->Score().GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1);
    addNoteInWindow(*window, 4);
    // The last chord of the measure is the one the first call just added; the second note goes
    // into a separate chord.
    const std::shared_ptr<clsAccoord> wide = measure.GetAccoordItem(measure.GetAccoordCount());
    addNoteInWindow(*window, 5);
    // The width is set after both edits and before the tick, so the next drawing meets it.
    wide->WunitsInMeasure(double(INT32_MAX));

    EXPECT_NO_THROW(window->Timer1_Timer());
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "The score could not be drawn:\nOverflow");
    EXPECT_EQ(window->widget()->cursor().shape(), Qt::ArrowCursor);
    // The failed drawing stores no snapshot and the cursor is back to the arrow.
    EXPECT_EQ(window->History().count(), 1);

    window->mnuScrollView_Click();
    // After the switch to the scroll view and three ticks, exactly one more message has been
    // shown, so the ticks do not repeat it.
    for (int tick = 0; tick < 3; ++tick) EXPECT_NO_THROW(window->Timer1_Timer());
    EXPECT_EQ(messages.count(), 2u);

    // Mending the width lets the next tick draw without a message and store the second snapshot.
    wide->WunitsInMeasure(400);
    window->Timer1_Timer();
    EXPECT_EQ(messages.count(), 2u);
    EXPECT_EQ(window->History().count(), 2);
    EXPECT_EQ(window->widget()->cursor().shape(), Qt::ArrowCursor);
}

// The widest score a document holds: a whole note of the widest chord in
// every bar, as many bars as one line holds. It draws at the largest zoom:
// its last page, and the end of the scroll view's line.
TEST_F(DocumentWindow, TheWidestScoreADocumentHoldsDrawsAtTheLargestZoom) {
    auto window = newWindow();
    ScoreDocument& document = window->Document();
    constexpr int32_t kBars = 9'800; // 100 + 100 for an accidental + 10,000 each
    // WantCounts sizes the score to kBars bars before they are filled.
    document.WantCounts(kBars, 2);
    for (int32_t b = 1; b <= kBars; ++b) {
        auto chord = std::make_shared<clsAccoord>();
        document.Score.GetSyncMaatItem(b)->GetMaatGroupItemEx(1, 1)->AddAccoord(chord);
        // Each bar gets one chord at the widest width the document limits allow.
        chord->Duration(1536);
        chord->WunitsInMeasure(doclimits::kMaxChordWidth);
        chord->InsertNote(4, 1);
    }
    // Unreadable returns nullopt here, so a file holding this document would read back in.
    ASSERT_EQ(DocumentFile::Unreadable(document), std::nullopt);
    // The queued input answers the prompt of the Zoom choice entry, giving zoom 4.
    messages.queueInput("4");
    window->mnuZoom_Click(answers::kZoomChoiceEntry);
    ASSERT_FLOAT_EQ(window->DrawKit().GetZoomin(), 4.0f);

    // Draws the last page first, then the scroll view scrolled to the end of its line.
    window->UCFormChoice_ChangePage(window->Pages().GetMaxPageNr());
    window->Timer1_Timer();
    window->mnuScrollView_Click();
    auto* scroll = window->widget()->findChild<QScrollBar*>("HScroll1");
    scroll->setValue(scroll->maximum());
    window->Timer1_Timer();
    // The scroll view must have drawn the span at its very end, GetMaxX() - 1 to GetMaxX().
    EXPECT_TRUE(window->Pages().ScrollViewDrew(window->Pages().GetMaxX() - 1, window->Pages().GetMaxX()));
    saveScreenshot(shown(*window), "widest-score-line-end-zoom-4.png");
    // The zoom prompt is the only message, so neither drawing reported a failure.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_TRUE(messages.last().isInput);
    EXPECT_EQ(DocumentFile::Unreadable(document), std::nullopt);
}

} // namespace
} // namespace vl::test
