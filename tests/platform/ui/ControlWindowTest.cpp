/*
 * Drives a ControlWindow subclass with synthesized Qt mouse, key, leave and paint events and
 * checks what reaches its hooks: button and modifier flags with client coordinates, virtual key
 * codes with shift state and characters, the rectangle to repaint, numbered timers, mouse capture
 * and whether the cursor is over it. RecordingWindow turns each hook call into a text line or a
 * stored rectangle. The fixture shows a 200 by 100 window, waits for it to be exposed and then
 * empties both records, so each test sees only the calls it causes.
 */
#include "platform/ui/ControlWindow.h"

#include "platform/ui/QtApplication.h"
#include "tests/support/Patience.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform::ui;

namespace {

// Writes every hook call as one line, so a test compares whole sequences.
class RecordingWindow : public ControlWindow {
public:
    // One line per hook call: the hook name followed by its numbers in argument order, e.g. "downL
    // 5 7 8".
    std::vector<std::string> calls;
    std::vector<WindowRect> paints;
    int timerTicks = 0;

protected:
    // Records the rectangle each paint is asked to cover, so a test can compare it with what it
    // invalidated.
    void onPaint(QPainter& painter, const WindowRect& update) override {
        paints.push_back(update);
        painter.fillRect(update.left, update.top, update.width(), update.height(), Qt::black);
    }
    void onMouseMove(int32_t flags, int32_t x, int32_t y) override { add("move", flags, x, y); }
    void onMouseDown(MouseButton b, int32_t flags, int32_t x, int32_t y) override {
        add("down" + name(b), flags, x, y);
    }
    void onMouseUp(MouseButton b, int32_t flags, int32_t x, int32_t y) override { add("up" + name(b), flags, x, y); }
    void onTimer(int32_t timerId) override {
        // Only timer 7 is counted, so any other id that fires leaves timerTicks unchanged.
        if (timerId == 7) ++timerTicks;
    }
    void onKeyDown(int32_t code, int32_t shift) override { add("keydown", code, shift); }
    void onKeyUp(int32_t code, int32_t shift) override { add("keyup", code, shift); }
    void onCharacter(int32_t code) override { add("char", code); }

private:
    static std::string name(MouseButton b) {
        return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M";
    }
    template <typename... Args>
    void add(const std::string& what, Args... args) {
        std::string line = what;
        ((line += " " + std::to_string(args)), ...);
        calls.push_back(line);
    }
};

class ControlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        window_ = std::make_unique<RecordingWindow>();
        window_->resize(200, 100);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // Without this, the first expose paint and any events raised while showing would be
        // counted by the tests.
        window_->calls.clear();
        window_->paints.clear();
    }

    void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const char* text) {
        // The text is what the window may pass on as a character; an empty text, as for Delete,
        // yields no "char" call.
        QKeyEvent event(type, key, modifiers, QString::fromLatin1(text));
        QCoreApplication::sendEvent(window_.get(), &event);
    }

    std::unique_ptr<RecordingWindow> window_;
};

} // namespace

TEST_F(ControlWindowTest, MouseEventsCarryKeyFlagsAndClientCoordinates) {
    QTest::mouseMove(window_.get(), QPoint(5, 6));
    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
    QTest::mousePress(window_.get(), Qt::RightButton, Qt::ControlModifier, QPoint(9, 10));
    QTest::mouseRelease(window_.get(), Qt::RightButton, Qt::NoModifier, QPoint(9, 10));
    QTest::mousePress(window_.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(1, 2));
    // Flags add left 1, right 2, Shift 4, Control 8 and middle 16, counting only buttons still
    // held. The left release with Shift gives 4 because the left button is already up, the right
    // press with Control gives 2 + 8 = 10, and the bare middle press gives 16.
    EXPECT_EQ(window_->calls,
              (std::vector<std::string>{"move 0 5 6", "downL 5 7 8", "upL 4 7 8", "downR 10 9 10", "upR 0 9 10",
                                        "downM 16 1 2"}));
    // Releases the middle button after the check so it is not left held.
    QTest::mouseRelease(window_.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(1, 2));
}

TEST_F(ControlWindowTest, DoubleClickArrivesAsTwoPresses) {
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    int presses = 0;
    // rfind from position 0 matches only calls that begin with "downL".
    for (const std::string& call : window_->calls) presses += call.rfind("downL", 0) == 0;
    EXPECT_EQ(presses, 2);
}

TEST_F(ControlWindowTest, KeysGiveVirtualKeyCodesShiftStateAndCharacters) {
    sendKey(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    sendKey(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    sendKey(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, "");
    sendKey(QEvent::KeyRelease, Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier, "");
    // Shift alone gives shift state 1 and Control with Alt gives 6. A gives key code 65 and a
    // "char 65" between its down and up; Delete gives 46 and, with no text, no character.
    EXPECT_EQ(window_->calls,
              (std::vector<std::string>{"keydown 65 1", "char 65", "keyup 65 1", "keydown 46 6", "keyup 46 6"}));
}

TEST_F(ControlWindowTest, PaintsExactlyTheInvalidatedRectangle) {
    window_->invalidate({10, 20, 40, 30}, false);
    // The repaint is queued; processing events delivers it before the check.
    QCoreApplication::processEvents();
    ASSERT_EQ(window_->paints.size(), 1u);
    EXPECT_EQ(window_->paints[0], (WindowRect{10, 20, 40, 30}));

    // invalidateAll covers the whole 200 by 100 client area.
    window_->invalidateAll(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(window_->paints.size(), 2u);
    EXPECT_EQ(window_->paints[1], (WindowRect{0, 0, 200, 100}));
}

TEST_F(ControlWindowTest, NumberedTimersTickUntilStopped) {
    window_->startTimer(7, 5);
    EXPECT_TRUE(window_->isTimerRunning(7));
    (void)QTest::qWaitFor([&] { return window_->timerTicks >= 2; }, testsupport::kPatienceMs);
    EXPECT_GE(window_->timerTicks, 2);
    window_->stopTimer(7);
    EXPECT_FALSE(window_->isTimerRunning(7));
    const int ticks = window_->timerTicks;
    // Any tick counted during this wait would show the timer still running after stopTimer.
    QTest::qWait(30);
    EXPECT_EQ(window_->timerTicks, ticks);
}

TEST_F(ControlWindowTest, CaptureIsTakenAndReleased) {
    EXPECT_FALSE(window_->hasCapture());
    window_->captureMouse();
    EXPECT_TRUE(window_->hasCapture());
    window_->releaseCapture();
    EXPECT_FALSE(window_->hasCapture());
}

// A scene far larger than the viewport that shows it: while it holds the
// captured pointer, a point beside the viewport is not over it.
TEST(ControlWindowInViewport, IsUnderTheCursorOnlyWhereItIsSeen) {
    ensureApplication();
    QWidget top;
    top.resize(300, 200);
    QWidget viewport(&top);
    // The viewport is the lower half of top, y 100 to 200, and the scene reaches far past it on
    // every side.
    viewport.setGeometry(0, 100, 300, 100);
    auto* scene = new RecordingWindow;
    // Parented to the viewport, the scene is deleted along with it by Qt, so the raw new needs no
    // delete.
    scene->setParent(&viewport);
    scene->setGeometry(-5000, -5000, 30000, 30000);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    scene->captureMouse();
    // Positions are in top's coordinates: 150,150 lies inside the viewport.
    QTest::mouseMove(top.windowHandle(), QPoint(150, 150));
    EXPECT_TRUE(scene->isUnderCursor());
    // 150,50 is inside the scene's geometry but above the viewport that clips it.
    QTest::mouseMove(top.windowHandle(), QPoint(150, 50));
    EXPECT_FALSE(scene->isUnderCursor()) << "above the viewport";
    scene->releaseCapture();
}

TEST_F(ControlWindowTest, KnowsWhetherTheCursorIsOverIt) {
    QTest::mouseMove(window_.get(), QPoint(50, 50));
    EXPECT_TRUE(window_->isUnderCursor());
    QEvent leave(QEvent::Leave);
    // A Leave event alone clears the under-cursor state, with no mouse move.
    QCoreApplication::sendEvent(window_.get(), &leave);
    EXPECT_FALSE(window_->isUnderCursor());
}
