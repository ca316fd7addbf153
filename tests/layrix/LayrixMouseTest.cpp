#include "LayrixFixture.h"
#include "tests/support/Patience.h"

#include <QWindow>

#include <memory>

using namespace layrix;

namespace {

constexpr std::int32_t kLeft = 1;

} // namespace

// Real mouse input through the window system interface: the same path a
// pointer on the screen takes.
class LayrixMouse : public LayrixFixture {
protected:
    QWindow* screenWindow() const { return window_->windowHandle(); }
    void moveTo(int x, int y) { QTest::mouseMove(screenWindow(), QPoint(x, y)); }
    void press(int x, int y) { QTest::mousePress(screenWindow(), Qt::LeftButton, {}, QPoint(x, y)); }
    void release(int x, int y) { QTest::mouseRelease(screenWindow(), Qt::LeftButton, {}, QPoint(x, y)); }

    // The pointer goes over another window.
    void leaveControl() {
        other_ = std::make_unique<QWidget>();
        other_->resize(50, 50);
        other_->move(window_->geometry().right() + 100, 0);
        other_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(other_.get()));
        QTest::mouseMove(other_->windowHandle(), QPoint(10, 10));
        if (window_->isUnderCursor()) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(window_, &leave);
        }
    }

    std::unique_ptr<QWidget> other_;
};

TEST_F(LayrixMouse, EnteringRaisesTheLayersEnterBeforeTheControls) {
    const std::int32_t layer = addLayerAt(10, 10, 50, 50);
    moveTo(20, 25);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Enter 1 10 15", "Enter 0 20 25"}));
    EXPECT_EQ(call("MouseIsOnLayer", layer), -1);
    moveTo(21, 25);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Over 1 11 15", "Over 0 21 25"}));
    // A move that keeps the position relative to the layer says nothing of it.
    call("MoveLayerDelta", layer, 1, 0);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Over 1 10 15"}));
    moveTo(22, 25);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Over 1 11 15", "Over 0 22 25"}));
    moveTo(200, 200);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Leave 1", "Over 0 200 200"}));
}

TEST_F(LayrixMouse, HiddenLayersStillHearTheMouse) {
    const std::int32_t layer = addLayerAt(0, 0, 30, 30);
    call("SetLayerVisibility", layer, 1);
    moveTo(5, 5);
    EXPECT_EQ(takeEvents().front(), "Enter 1 5 5");
}

TEST_F(LayrixMouse, PressesReachEveryLayerUnderTheMouseInTreeOrder) {
    addLayerAt(300, 250, 10, 10); // LayerID 1: far from the click
    addLayerAt(0, 0, 100, 100); // 2
    const std::int32_t top = addLayerAt(50, 50, 100, 100); // 3, over 2
    addLayerAt(200, 0, 10, 10); // 4: not under the mouse
    EXPECT_EQ(top, 3);
    call("SetViewportOrigin", 5, 0); // the root's frame moves with the scene
    moveTo(60, 70);
    takeEvents();
    press(60, 70);
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"Down 0 1 65 70", "Down 1 1 -235 -180", "Down 2 1 65 70", "Down 3 1 15 20"}));
    release(60, 70);
    const std::vector<std::string> up = takeEvents();
    ASSERT_EQ(up.size(), 5u);
    EXPECT_EQ(up[0], "Over 0 60 70"); // release first updates the control level
    EXPECT_EQ(up[1], "Up 0 0 65 70");
    EXPECT_EQ(up[4], "Up 3 0 15 20");
}

TEST_F(LayrixMouse, AClickOnNothingStillReachesLayersZeroAndOne) {
    moveTo(5, 5);
    takeEvents();
    press(5, 5);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Down 0 1 5 5"})); // no LayerID 1 yet
    release(5, 5);
    addLayerAt(100, 100, 10, 10);
    takeEvents();
    press(5, 5);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Down 0 1 5 5", "Down 1 1 -95 -95"}));
    release(5, 5);
}

TEST_F(LayrixMouse, LayersRemovedByASinkDuringAPressHearNothingMore) {
    addLayerAt(0, 0, 100, 100); // 1
    addLayerAt(0, 0, 100, 100); // 2
    addLayerAt(0, 0, 100, 100); // 3
    moveTo(10, 10);
    takeEvents();
    // The sink clears the scene on the first press it hears and builds it
    // again: LayerIDs 3, 2 and 1 come back for new layers.
    bool rebuilt = false;
    onEvent_ = [&](com::DISPID id, std::span<com::VARIANT* const>) {
        if (id != EventMouseButtonDown || rebuilt) return;
        rebuilt = true;
        call("ClearLayers");
        addLayerAt(0, 0, 100, 100);
        addLayerAt(0, 0, 100, 100);
        addLayerAt(0, 0, 100, 100);
    };
    press(10, 10);
    onEvent_ = nullptr;
    // The new layers say only that the mouse is over them; the old ones,
    // and the new ones under their LayerIDs, hear nothing of the press.
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"Down 0 1 10 10", "Enter 3 10 10", "Enter 2 10 10", "Enter 1 10 10"}));
    release(10, 10);
}

TEST_F(LayrixMouse, AReusedLayerIdStartsWithoutTheMouse) {
    const std::int32_t layer = addLayerAt(0, 0, 50, 50);
    moveTo(10, 10);
    EXPECT_EQ(call("MouseIsOnLayer", layer), -1);
    call("RemoveLayer", layer);
    const std::int32_t again = addLayerAt(200, 200, 10, 10);
    ASSERT_EQ(again, layer);
    EXPECT_EQ(call("MouseIsOnLayer", again), 0);
    takeEvents();
    moveTo(11, 10);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Over 0 11 10"})); // no Leave for it
}

TEST_F(LayrixMouse, LeavingIsNoticedByTheTimerOnceNoButtonIsHeld) {
    addLayerAt(0, 0, 50, 50);
    moveTo(10, 10);
    takeEvents();
    leaveControl();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !events().empty(); }, testsupport::kPatienceMs));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Leave 0", "Leave 1"}));
    EXPECT_EQ(call("MouseIsOnLayer", 1), 0);
}

TEST_F(LayrixMouse, AHeldButtonKeepsTheMouseInsideUntilReleased) {
    addLayerAt(0, 0, 50, 50);
    moveTo(10, 10);
    press(10, 10);
    QTest::mouseMove(screenWindow(), QPoint(12, 12)); // a drag: the button is in the flags
    takeEvents();
    leaveControl();
    QTest::qWait(250);
    // The drag outside leaves the layer, but the control keeps the mouse.
    for (const std::string& event : takeEvents()) EXPECT_NE(event, "Leave 0");
    EXPECT_TRUE(control_->window()->hasCapture());
    release(12, 12);
    takeEvents();
}

TEST_F(LayrixMouse, KeysRaiseCodesWithTheShiftState) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    QCoreApplication::sendEvent(window_, &down);
    QCoreApplication::sendEvent(window_, &up);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1"}));
}
