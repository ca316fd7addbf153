#include "WindowFixture.h"
#include "tests/support/WideBarScore.h"

#include "layrix/LayrixMemory.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <functional>
#include <utility>

namespace vl::test {
namespace {

// The document window on a bar as wide as a document may make it.
class WideBarWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window = newWindow();
        fillWideBar(window->Document());
        window->Timer1_Timer();
    }
    void TearDown() override {
        window.reset();
        WindowFixture::TearDown();
    }

    // The pixel bytes the window's compositor holds in bitmaps.
    int64_t bitmapBytes() const {
        const auto memory = com::queryInterface<layrix::ILayrixMemory>(window->Layrix1());
        int64_t bytes = -1;
        if (!memory || memory->GetBitmapBytes(&bytes) != com::S_OK) return -1;
        return bytes;
    }

    // A notch of the wheel, away from the user, over the score with Shift:
    // the view moves along the line.
    void turnWheelAcross() {
        QWidget* over = window->picMain()->findChild<QWidget*>("Layrix1");
        const QPointF at = over->mapFrom(window->widget(), window->picMain()->geometry().center());
        QWheelEvent event(at, over->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(over, &event);
    }

    std::unique_ptr<frmTestVM> window;
};

// The page view and the scroll view of the wide bar hold little more in
// bitmaps than the glyph set and the document's pictures: what is made of
// its beams follows what is shown, at the opening zoom and at full size,
// entering the scroll view, with the thumb dragged far along the line and
// with a notch of the wheel. Its whole beams would take gigabytes.
TEST_F(WideBarWindow, TheScrollViewHoldsBitmapsOfWhatItShowsAtEveryZoom) {
    constexpr int64_t kBound = int64_t(48) << 20;
    QScrollBar* across = window->HScroll1();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"page view", [] {}},
        {"scroll view", [&] { window->mnuScrollView_Click(); }},
        {"thumb dragged to the middle", [&] { across->setValue(across->maximum() / 2); }},
        {"a notch of the wheel",
         [&] {
             turnWheelAcross();
             saveScreenshot(shown(*window), "wide-bar-scroll-view.png");
         }},
        {"zoom 100%", [&] { window->mnuZoom_Click(6); }},
        {"thumb dragged a third of the way", [&] { across->setValue(across->maximum() / 3); }},
        {"a notch of the wheel at zoom 100%", [&] { turnWheelAcross(); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        const int64_t bytes = bitmapBytes();
        ASSERT_GT(bytes, 0) << what;
        ASSERT_LT(bytes, kBound) << what;
    }
}

} // namespace
} // namespace vl::test
