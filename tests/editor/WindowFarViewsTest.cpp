#include "WindowFixture.h"
#include "tests/support/LargeScore.h"

#include <QScrollBar>

#include <functional>
#include <ostream>

namespace vl::test {
namespace {

// How much of a picture is white paper and how much black ink (staff
// lines, stems, beams, clefs, rests, the page's shadow); the voices' note
// heads are neither, and the white background is also counted alone.
struct Tones {
    double paper = 0;
    double black = 0;
    double background = 0;
};

std::ostream& operator<<(std::ostream& out, const Tones& t) {
    return out << "paper " << t.paper * 100 << "%, black " << t.black * 100 << "%, background " << t.background * 100
               << "%";
}

Tones tonesOf(const QImage& picture) {
    long long paper = 0, black = 0, background = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 224 && qGreen(p) > 224 && qBlue(p) > 224) ++paper;
            if (qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64) ++black;
            if ((p & 0xFFFFFF) == 0xFFFFFF) ++background;
        }
    const double all = double(picture.width()) * picture.height();
    return {double(paper) / all, double(black) / all, double(background) / all};
}

// The 1,000-bar score in scroll view, at zoom 10%, where its one line is
// some 290,000 pixels long.
class LongScrollView : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window = newWindow();
        fillLargeScore(window->Document());
        window->Timer1_Timer();
        window->mnuScrollView_Click();
    }
    void TearDown() override {
        window.reset();
        WindowFixture::TearDown();
    }

    // Scrolls the start of the bar to the left edge of the drawing area.
    void scrollToBar(int32_t bar) {
        const std::optional<double> x = window->Pages().ScrollViewBarX(bar);
        ASSERT_TRUE(x) << bar;
        window->HScroll1()->setValue(int(*x / 10));
    }

    // What the compositor control paints of the part of it in view.
    QImage controlShown() const {
        QWidget* control = window->picMain()->findChild<QWidget*>("Layrix1");
        return control->grab(QRect(-control->pos(), window->picMain()->size())).toImage();
    }
    // The drawing area as the window shows it.
    QImage windowShown() const { return shown(*window).copy(window->picMain()->geometry()); }

    std::unique_ptr<frmTestVM> window;
};

// Every bar of the line looks alike, so every view of it shows about as
// much paper and ink as a view near the start: in what the compositor
// control paints and in the window around it, past the first 30,000
// pixels, in the middle and at the far end of the line. Past the line's
// end there is paper alone.
TEST_F(LongScrollView, EveryPlaceAlongTheLineShowsPaperAndInkAsNearTheStart) {
    scrollToBar(10);
    saveScreenshot(shown(*window), "long-scroll-view-start.png");
    const Tones control = tonesOf(controlShown()), drawn = tonesOf(windowShown());
    ASSERT_GT(control.paper, 0.5) << control;
    ASSERT_GT(control.black, 0.02) << control << ": staves, stems and beams";
    struct Place {
        const char* what;
        int32_t bar;
    };
    for (const Place& place : {Place{"past 30,000 pixels", 100}, Place{"the middle", 500}, Place{"the far end", 997}}) {
        SCOPED_TRACE(place.what);
        scrollToBar(place.bar);
        const Tones there = tonesOf(controlShown()), shownThere = tonesOf(windowShown());
        EXPECT_NEAR(there.paper, control.paper, 0.05) << there;
        EXPECT_NEAR(there.black, control.black, control.black / 4) << there;
        EXPECT_NEAR(shownThere.paper, drawn.paper, 0.05) << shownThere;
        EXPECT_NEAR(shownThere.black, drawn.black, drawn.black / 4) << shownThere;
    }
    saveScreenshot(shown(*window), "long-scroll-view-far-end.png");

    window->HScroll1()->setValue(window->HScroll1()->maximum());
    EXPECT_GT(tonesOf(controlShown()).paper, 0.99) << tonesOf(controlShown());
    EXPECT_GT(tonesOf(windowShown()).paper, 0.99) << tonesOf(windowShown());
}

// Drawings that reach far below the control's 30,000 pixels: a page at
// zoom 400%, and the staves of a tall score in scroll view at 100%.
// Scrolled down to their lowest part, the view shows what lies there (the
// page's lower edge and its black shadow, the lowest staff's lines and
// stems) on the white background, not the empty drawing area.
using TallDrawing = WindowFixture;

TEST_F(TallDrawing, ItsLowestPartIsDrawnOnTheWhiteBackground) {
    struct Case {
        const char* what;
        const char* screenshot;
        std::function<void(frmTestVM&)> show;
        int32_t pageUnitsFromTop; // what the view's top edge is scrolled to
    };
    const Case cases[] = {
        {"the page's bottom at 400%", "tall-page-bottom.png",
         [&](frmTestVM& w) {
             w.Constructor();
             w.Timer1_Timer();
             messages.queueInput("4");
             w.mnuZoom_Click(7);
         },
         10530},
        {"the lowest of 40 staves in scroll view at 100%", "tall-scroll-view-bottom.png",
         [&](frmTestVM& w) {
             messages.queueInput("40");
             w.mnuChangeInstrumentenCount_Click();
             w.Timer1_Timer();
             w.mnuScrollView_Click();
             w.mnuZoom_Click(6);
         },
         39 * clsAllePaginas::kSystemPitch - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = newWindow();
        c.show(*window);
        window->VScroll1()->setValue(c.pageUnitsFromTop / 10);
        ASSERT_EQ(window->VScroll1()->value(), c.pageUnitsFromTop / 10);
        const QImage picture = shown(*window).copy(window->picMain()->geometry());
        saveScreenshot(picture, c.screenshot);
        const Tones there = tonesOf(picture);
        EXPECT_GT(there.background, 0.1) << there;
        EXPECT_GT(there.black, 0.01) << there;
    }
}

} // namespace
} // namespace vl::test
