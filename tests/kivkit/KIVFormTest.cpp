/*
 * Checks KIVForm, which wraps a window by number and sizes, places, captions and freezes it
 * through the installed window operations. Most tests use FakeWindowOperations with fixed metrics,
 * so the expected outer rectangles can be worked out by hand. The last test installs
 * QtWindowOperations on an offscreen main window. Each test wraps a window with put_hWnd, then
 * drives the form and reads back the window's rectangle, styles and text. Freezing, a waiting size
 * and the extra width can therefore be traced across calls.
 */
#include "kivkit/KIVForm.h"
#include "platform/com/CallByName.h"
#include "platform/com/ComPtr.h"
#include "platform/process/HandleTable.h"
#include "platform/sys/WindowMessages.h"
#include "platform/ui/FakeWindowOperations.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/QtApplication.h"
#include "platform/ui/QtWindowOperations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

using namespace kivkit;
using platform::ui::FakeWindowOperations;
using platform::ui::WindowRect;

namespace {

// Screen 1024 by 768; frame 4 on each side, menu bar 20, caption 23.
class KIVFormTest : public ::testing::Test {
protected:
    // WindowRect stores right and bottom edges, so the size is added to the corner.
    WindowRect rectAt(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

    // A framed window at (100, 50), 600 by 500 outside, wrapped by form.
    void wrap(bool withMenu) {
        // Each call adds a new fake window, so every case in a loop starts on a fresh 600 by 500
        // window.
        number = windows.addWindow(rectAt(100, 50, 600, 500), withMenu);
        // The form reaches its window only through this number.
        form->put_hWnd(int32_t(number));
    }
    FakeWindowOperations::Window& window() { return windows.window(number); }
    WindowRect outer() { return window().outer; }
    WindowRect client() { return windows.clientRect(number); }

    FakeWindowOperations windows;
    com::ComPtr<KIVForm> form = com::makeObject<KIVForm>();
    // Number of the window last added by wrap; 0 until then.
    platform::ui::WindowNumber number = 0;
};

TEST_F(KIVFormTest, ResizeSizesTheClientAreaBelowTheMenu) {
    struct Case {
        bool withMenu;
        int32_t extra;
        int32_t outerWidth, outerHeight; // for a client of 400 by 300
    };
    // The menu bar counts only for a window that has one.
    const Case cases[] = {{true, 0, 408, 351}, {false, 0, 408, 331}, {true, 50, 458, 351}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.withMenu << " extra " << c.extra);
        wrap(c.withMenu);
        ASSERT_EQ(form->SetExtraWidth(c.extra), com::S_OK);
        form->Resize(400, 300);
        // Resize keeps the top-left corner at (100, 50) and changes only the size.
        EXPECT_EQ(outer(), rectAt(100, 50, c.outerWidth, c.outerHeight)) << "the corner stays";
        // The client grows by the extra strip, yet get_Width still reports 400.
        EXPECT_EQ(client().width(), 400 + c.extra);
        EXPECT_EQ(client().height(), 300);
        EXPECT_EQ(form->get_Width(), 400);
        EXPECT_EQ(form->get_Height(), 300);
        // Setting the height alone changes only the client height.
        form->put_Height(120);
        EXPECT_EQ(client().height(), 120);
        EXPECT_EQ(form->get_Width(), 400);
        // The same form serves every case, so the strip is removed before the next one.
        ASSERT_EQ(form->SetExtraWidth(0), com::S_OK);
    }
}

TEST_F(KIVFormTest, FreezeTakesTheWholeScreenAndUnfreezeGivesBackStylesAndMenu) {
    struct Case {
        bool withMenu;
        bool topmostBefore;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "menu " << c.withMenu << " topmost " << c.topmostBefore);
        wrap(c.withMenu);
        window().topmost = c.topmostBefore;

        // Freezing covers the 1024 by 768 screen, drops the frame, makes the window topmost and
        // hides the menu. The reported size is then the screen's.
        form->put_FreezeMode(1);
        EXPECT_EQ(outer(), rectAt(0, 0, 1024, 768));
        EXPECT_TRUE(window().frameless);
        EXPECT_TRUE(window().topmost);
        EXPECT_FALSE(window().menuShown);
        EXPECT_EQ(form->get_Width(), 1024);
        EXPECT_EQ(form->get_Height(), 768);

        // Frozen, the window stays where it is; the size waits.
        form->Resize(400, 300);
        form->MoveTo(10, 10);
        form->CenterScreen();
        form->put_FreezeMode(1); // again: what freezing took stays what the window had
        EXPECT_EQ(outer(), rectAt(0, 0, 1024, 768));

        // Unfreezing restores frame, topmost state and menu as they were before the first freeze.
        // It keeps the window at the screen's left edge and applies the size that waited.
        form->put_FreezeMode(0);
        EXPECT_FALSE(window().frameless);
        EXPECT_EQ(window().topmost, c.topmostBefore);
        EXPECT_EQ(window().menuShown, c.withMenu);
        EXPECT_EQ(outer().left, 0);
        EXPECT_EQ(form->get_Width(), 400);
        EXPECT_EQ(form->get_Height(), 300);

        // The waiting size is used once.
        form->Resize(200, 100);
        form->put_FreezeMode(1);
        form->put_FreezeMode(0);
        EXPECT_EQ(outer(), rectAt(0, 0, 1024, 768));
    }
}

TEST_F(KIVFormTest, AnyFreezeModeButZeroCountsAsFrozen) {
    struct Case {
        int32_t mode;
        bool takesStyles;
    };
    // Mode 1 also strips the styles, while 2 and -1 only hold placement and size. get_FreezeMode
    // returns the value as it was set.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.mode);
        wrap(true);
        form->put_FreezeMode(c.mode);
        EXPECT_EQ(form->get_FreezeMode(), c.mode);
        EXPECT_EQ(window().frameless, c.takesStyles);
        const WindowRect before = outer();
        form->MoveTo(10, 10);
        form->Resize(400, 300);
        // Frozen in any of these modes, MoveTo and Resize leave the rectangle alone.
        EXPECT_EQ(outer(), before);
        form->put_FreezeMode(0);
        // Unfreezing applies the 400 by 300 that waited.
        EXPECT_EQ(form->get_Width(), 400);
        EXPECT_EQ(form->get_Height(), 300);
        EXPECT_FALSE(window().frameless);
    }
}

TEST_F(KIVFormTest, ExtraWidthWidensTheWindowButNotTheReportedWidth) {
    wrap(true);
    form->Resize(300, 200);
    EXPECT_EQ(form->get_HasExtraWidth(), 0);

    // Set while not frozen: the client area grows by the strip at once.
    ASSERT_EQ(form->SetExtraWidth(50), com::S_OK);
    EXPECT_EQ(client().width(), 350);
    EXPECT_EQ(form->get_Width(), 300);
    EXPECT_EQ(form->get_HasExtraWidth(), 1);
    int32_t extra = 0;
    EXPECT_EQ(form->GetExtraWidth(&extra), com::S_OK);
    EXPECT_EQ(extra, 50);
    // A null out pointer fails with E_FAIL.
    EXPECT_EQ(form->GetExtraWidth(nullptr), com::E_FAIL);

    // put_Width sets the reported width, so the client keeps the 50 strip on top of 300.
    form->put_Width(300);
    EXPECT_EQ(client().width(), 350);
    EXPECT_EQ(form->get_Width(), 300);

    // Changed while frozen: the waiting size grows by the difference.
    form->put_FreezeMode(1);
    form->Resize(300, 200);
    // Going from 50 to 80 while frozen adds 30 to the waiting client width, 350 to 380.
    ASSERT_EQ(form->SetExtraWidth(80), com::S_OK);
    form->put_FreezeMode(0);
    EXPECT_EQ(client().width(), 380);
    EXPECT_EQ(form->get_Width(), 300);

    // Removing the strip narrows the client back to the reported width.
    ASSERT_EQ(form->SetExtraWidth(0), com::S_OK);
    EXPECT_EQ(client().width(), 300);
    EXPECT_EQ(form->get_HasExtraWidth(), 0);
}

TEST_F(KIVFormTest, CaptionIsShownAfterThePrefix) {
    wrap(true);
    const std::string long_(3'000, 'x');
    // Non-ASCII text, an empty caption and a 3000-character one each show after "KIV - " and read
    // back without the prefix.
    for (const std::string caption : {"Score", "Übung – ♩", "", long_.c_str()}) {
        form->put_Caption(caption);
        EXPECT_EQ(windows.text(number), "KIV - " + caption);
        EXPECT_EQ(form->get_Caption(), caption);
    }
    // By name, as a script sets it.
    com::putProperty(form.get(), "caption", com::Variant("Parts"));
    EXPECT_EQ(windows.text(number), "KIV - Parts");
    EXPECT_EQ(com::callByName(form.get(), "Caption").toString(), "Parts");
}

TEST_F(KIVFormTest, CenterScreenDividesWithoutRounding) {
    struct Case {
        int32_t width, height;
        int32_t x, y;
    };
    // The new corner is (1024 - width) / 2 and (768 - height) / 2 in integer division. 723 / 2
    // gives 361 and 567 / 2 gives 283; for 1101 by 800, -77 / 2 gives -38 and -32 / 2 gives -16.
    const Case cases[] = {
        {301, 201, 361, 283}, // halves of 723 and 567 lose their half pixel
        {1024, 768, 0, 0}, //
        {1101, 800, -38, -16}, // wider than the screen: towards zero
        {600, 500, 212, 134},
    };
    wrap(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The starting corner (5, 7) differs from every expected one, so a skipped centering would
        // show.
        window().outer = rectAt(5, 7, c.width, c.height);
        form->CenterScreen();
        EXPECT_EQ(outer(), rectAt(c.x, c.y, c.width, c.height));
    }
    // MoveTo places the outer corner even off screen and keeps the last case's 600 by 500 size.
    form->MoveTo(-20, 30);
    EXPECT_EQ(outer(), rectAt(-20, 30, 600, 500));
}

TEST_F(KIVFormTest, NumbersThatNameNoWindowMakeMembersDoNothing) {
    wrap(true);
    const WindowRect before = outer();
    // A number that named a window until that window was removed.
    const platform::ui::WindowNumber gone = windows.addWindow(rectAt(0, 0, 10, 10), true);
    windows.removeWindow(gone);
    int object = 0;
    // A live handle-table entry of a kind other than a window.
    const auto ofAnotherKind = platform::HandleTable::global().add(&object, platform::HandleKind::Object);

    for (const uint32_t stale : {0u, 12345u, gone, ofAnotherKind}) {
        SCOPED_TRACE(stale);
        auto other = com::makeObject<KIVForm>();
        other->put_hWnd(int32_t(stale));
        other->put_FreezeMode(1);
        other->Resize(10, 10);
        other->put_FreezeMode(0);
        other->MoveTo(1, 1);
        other->CenterScreen();
        other->put_Caption("Nobody");
        other->put_Width(5);
        // The number and the caption are kept as given, though no window shows them.
        EXPECT_EQ(other->get_hWnd(), int32_t(stale));
        EXPECT_EQ(other->get_Caption(), "Nobody");
        // Without a window, width and height read 0.
        EXPECT_EQ(other->get_Width(), 0);
        EXPECT_EQ(other->get_Height(), 0);
        EXPECT_EQ(other->SetExtraWidth(10), com::S_OK);
    }
    // None of the other forms moved or captioned the wrapped window.
    EXPECT_EQ(outer(), before);
    EXPECT_EQ(windows.text(number), "");
    platform::HandleTable::global().remove(ofAnotherKind);
}

// The real window operations on an offscreen Qt main window with a menu.
TEST(KIVFormOnQt, PlacesSizesAndFreezesATopLevelWidget) {
    // Creates the Qt application if there is none, so widgets can be made and shown.
    platform::ui::ensureApplication();
    platform::ui::QtWindowOperations qt;
    // Every KIVForm now works through Qt; the end of the test sets this back to null.
    platform::ui::setWindowOperations(&qt);

    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("&File"));
    main.menuBar()->addMenu(QStringLiteral("&Edit"));
    auto* content = new QLabel(QStringLiteral("Score"));
    content->setAlignment(Qt::AlignCenter);
    content->setStyleSheet(QStringLiteral("background: white; border: 1px solid black"));
    main.setCentralWidget(content);
    main.show();
    QApplication::processEvents();
    // The number the form takes for this widget.
    const int32_t number = platform::ui::windowNumber(&main);

    auto form = com::makeObject<KIVForm>();
    form->put_hWnd(number);
    form->Resize(400, 300);
    form->MoveTo(30, 40);
    form->put_Caption("Score");
    QApplication::processEvents();
    EXPECT_EQ(main.windowTitle().toStdString(), "KIV - Score");
    // MoveTo places the frame's corner, not the client's.
    EXPECT_EQ(main.windowHandle()->frameGeometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(main.geometry().width(), 400);
    // Resize sizes the area under the menu bar: the widget height minus the bar is 300.
    EXPECT_EQ(main.geometry().height() - main.menuBar()->height(), 300);
    EXPECT_EQ(form->get_Width(), 400);
    EXPECT_EQ(form->get_Height(), 300);

    form->put_FreezeMode(1);
    QApplication::processEvents();
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(main.menuBar()->isHidden());
    EXPECT_TRUE(main.isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Frozen, the frame covers the primary screen from its origin, and the resize that follows
    // only waits.
    EXPECT_EQ(main.windowHandle()->frameGeometry(), QRect(QPoint(0, 0), screen));
    form->Resize(320, 200);
    QApplication::processEvents();
    EXPECT_EQ(main.windowHandle()->frameGeometry(), QRect(QPoint(0, 0), screen));

    form->put_FreezeMode(0);
    QApplication::processEvents();
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(main.menuBar()->isHidden());
    // Unfreezing applies the 320 by 200 that waited.
    EXPECT_EQ(form->get_Width(), 320);
    EXPECT_EQ(form->get_Height(), 200);

    // KIVKIT_SCREENSHOTS names the folder, made if absent, where an image of the window after
    // unfreezing is saved.
    const QString folder = QStringLiteral(KIVKIT_SCREENSHOTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(main.grab().save(folder + QStringLiteral("/kivform-after-freeze.png")));

    // Neither a child widget nor a hidden message window is a top-level widget.
    platform::registerWindowClass("KIVFormTestHidden", &platform::defWindowProc);
    const platform::HWND hidden = platform::createHiddenWindow("KIVFormTestHidden", "hidden");
    // isWindow refuses the child label and the hidden window, so the form changes neither the
    // title nor the size of either.
    for (const int32_t other : {platform::ui::windowNumber(content), int32_t(hidden)}) {
        EXPECT_FALSE(qt.isWindow(uint32_t(other)));
        form->put_hWnd(other);
        form->put_Caption("Nobody");
        form->Resize(10, 10);
    }
    EXPECT_EQ(platform::windowTitle(hidden), "hidden");
    EXPECT_EQ(main.windowTitle().toStdString(), "KIV - Score");
    platform::destroyWindow(hidden);
    // The widgets' handle-table entries are dropped while the widgets still exist.
    platform::HandleTable::global().forget(content);
    platform::HandleTable::global().forget(&main);
    platform::ui::setWindowOperations(nullptr);
}

} // namespace
