/*
 * Tests the hover preview of the document window's mouse tools through the compositor widget. The
 * fixture opens one window, runs its timer once, finds the compositor and moves the pointer over
 * it as the window system does. Each case renders at a zoom and scroll, finds a drawn bar in the
 * render results, stores the unhovered picture in leftView, hovers at page units turned into
 * pixels, and compares the new picture with leftView. changeBetween finds the box of changed
 * pixels and counts those near a colour, so a preview must both appear and carry the colour of the
 * chosen voice.
 */
#include "WindowFixture.h"
#include "WindowPointer.h"

#include "tests/support/Patience.h"
#include "velmora/editor/WindowMouseEditing.h"

#include <QScrollBar>

#include <cstdlib>

namespace vl::test {
namespace {

// The window with the pointer moved by the window system, and the picture
// it shows.
class WindowHover : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window = newWindow();
        // One tick of the timer is run by hand before the compositor is looked up, as the tests do
        // after each change.
        window->Timer1_Timer();
        layrix = compositorOf(*window);
        ASSERT_NE(layrix, nullptr);
        pointer = std::make_unique<WindowPointer>(*window->widget());
    }
    void TearDown() override {
        // The pointer is made from the window's widget, so it is dropped before the window, and
        // both before the base fixture tears down the frame.
        pointer.reset();
        window.reset();
        WindowFixture::TearDown();
    }

    void showAt(float zoom, int hscroll, int vscroll) {
        window->DrawKit().Render(window->canvas(), zoom);
        window->Redraw();
        window->HScroll1()->setValue(hscroll);
        window->VScroll1()->setValue(vscroll);
    }
    StaffBar staffBar(int32_t MaatNr, int32_t GroepNr) {
        // EXPECT rather than ASSERT lets the case go on, so one missing bar shows as a failure
        // without ending the loop.
        const StaffBar bar = drawnStaffBar(window->Pages().Results(), MaatNr, GroepNr, window->PageWidth());
        EXPECT_TRUE(bar.drawn);
        return bar;
    }
    void hoverAt(double x, double y) {
        const QPoint at = pixelOf(*window, x, y);
        // Failing here returns only from this helper; the test goes on. The point is mapped from
        // the compositor into picMain, so a bar scrolled out of view fails here instead of
        // hovering nowhere.
        ASSERT_TRUE(window->picMain()->rect().contains(layrix->mapTo(window->picMain(), at))) << "not in view";
        pointer->moveTo(*layrix, at);
    }
    // Out of the compositor onto the palette; the control tells the window
    // at its next look at the pointer.
    void leave() {
        // The point is in the window widget's own coordinates; the wait then polls until the
        // tooltip is empty and the view equals leftView again.
        pointer->moveTo(*window->widget(), QPoint(300, 100));
        EXPECT_TRUE(QTest::qWaitFor([&] { return hoverPreview().tooltip().empty() && !hoverDrawn(); },
                                    testsupport::kPatienceMs));
    }
    QImage scoreView() const { return window->picMain()->grab().toImage(); }
    const HoverPreview& hoverPreview() { return window->MouseEditor().Editing().hover(); }
    // leftView must be taken before hovering, or every picture counts as a drawn preview.
    bool hoverDrawn() { return scoreView() != leftView; }

    std::unique_ptr<frmTestVM> window;
    QWidget* layrix = nullptr;
    std::unique_ptr<WindowPointer> pointer;
    QImage leftView; // what the window shows with the pointer outside
};

bool near(QRgb a, QRgb b) {
    // The sum of the three channel differences may be at most 6: red 255,0,0 against 252,2,0
    // differs by 5 and counts as near.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <= 6;
}

// Where two pictures differ, and how many of the differing pixels of the
// second have a colour.
struct Change {
    QRect area;
    int inColour = 0;
};
Change changeBetween(const QImage& before, const QImage& after, QRgb colour) {
    Change change;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb now = after.pixel(x, y);
            if (now == before.pixel(x, y)) continue;
            // The area starts null, and uniting one-pixel rects grows it to the box of every
            // changed pixel; with no change it stays null and inColour stays 0.
            change.area |= QRect(x, y, 1, 1);
            if (near(now, colour)) ++change.inColour;
        }
    return change;
}

// Compositor colours are 0x00BBGGRR.
QRgb rgbOf(int32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

TEST_F(WindowHover, ThePreviewOfEachToolInTheVoiceColourAndTheNoteNameAtEveryZoomAndScroll) {
    struct Row {
        int32_t tool;
        int32_t voice;
        bool drawn;
        int32_t colour;
        const char* tooltip;
    };
    // Each row sets a tool and voice, whether a preview is drawn, its compositor colour and the
    // tooltip expected.
    const Row rows[] = {
        {clsCursor::kQuarterNote, 1, true, 0x0000FF, "B-4"},
        {clsCursor::kQuarterNote, 2, true, 0xFF00FF, "B-4"},
        {clsCursor::kQuarterNote, 3, true, 0x008000, "B-4"},
        {clsCursor::kQuarterNote, 4, true, 0xFF8000, "B-4"},
        {clsCursor::kQuarterNote, 0, true, 0x000000, "B-4"},
        {206, 2, true, 0xFF00FF, ""}, // the quarter rest
        {clsCursor::kClef, 2, true, 0x0000FF, ""},
        {clsCursor::kEraser, 1, false, 0, ""},
        {411, 1, false, 0, ""}, // the sharp
        {clsCursor::kSelect, 1, false, 0, ""},
        {clsCursor::kLyrics, 1, false, 0, ""},
        {clsCursor::kAddRectangle, 1, false, 0, ""},
        {clsCursor::kAddText, 1, false, 0, ""},
    };
    struct View {
        float zoom;
        int hscroll, vscroll;
        int32_t bar;
    };
    // Two views, at a different zoom, scroll and bar, so each row is checked on a bar at both
    // places.
    for (const View& v : {View{0.1f, 0, 0, 2}, View{0.5f, 150, 150, 3}}) {
        for (const Row& row : rows) {
            SCOPED_TRACE("zoom " + std::to_string(v.zoom) + " tool " + std::to_string(row.tool) + " voice " +
                         std::to_string(row.voice));
            window->mnuVoice_Click(row.voice);
            showAt(v.zoom, v.hscroll, v.vscroll);
            window->MouseEditor().Tools().mnuNote_Click(int16_t(row.tool));
            // Taken after the tool is chosen and before any hover, so only the preview can differ.
            leftView = scoreView();
            const StaffBar bar = staffBar(v.bar, 1);
            hoverAt(bar.at(0.5), bar.yOf(4));
            const QImage hovered = scoreView();
            EXPECT_EQ(hoverPreview().tooltip(), row.tooltip);
            if (row.drawn) {
                // At least ten changed pixels must be near the voice's colour, turned from
                // 0x00BBGGRR by rgbOf.
                EXPECT_GE(changeBetween(leftView, hovered, rgbOf(row.colour)).inColour, 10);
                if (row.voice == 2 && row.tool == clsCursor::kQuarterNote && v.zoom == 0.5f)
                    saveScreenshot(shown(*window), "hover-preview.png");
                // Only a drawn preview needs the pointer taken away; an undrawn one left leftView
                // as it was.
                leave();
            } else {
                EXPECT_EQ(hovered, leftView) << "no preview";
            }
        }
    }
}

TEST_F(WindowHover, TheInsertSignMovesWithTheHalfOfTheBarAndNothingIsShownBesideTheBars) {
    window->MouseEditor().Tools().mnuNote_Click(clsCursor::kInsertBars);
    leftView = scoreView();
    const StaffBar bar = staffBar(2, 1);
    hoverAt(bar.at(0.25), bar.yOf(4));
    const Change left = changeBetween(leftView, scoreView(), rgbOf(0x0000FF));
    hoverAt(bar.at(0.75), bar.yOf(4));
    const Change right = changeBetween(leftView, scoreView(), rgbOf(0x0000FF));
    ASSERT_GT(left.inColour, 0);
    ASSERT_GT(right.inColour, 0);
    // The sign's left edge jumps by the bar's width in page units times the start zoom, within 2
    // pixels, as the pointer crosses the middle.
    EXPECT_NEAR(right.area.left() - left.area.left(), bar.WUnits * frmTestVM::kStartZoom, 2)
        << "from the bar's start to its end";

    window->MouseEditor().Tools().mnuNote_Click(clsCursor::kQuarterNote);
    // At x 200 page units the pointer is beside every bar, so the quarter-note preview must leave
    // nothing drawn.
    hoverAt(200, bar.yOf(4));
    EXPECT_EQ(scoreView(), leftView) << "beside every bar the hover group is emptied";
}

} // namespace
} // namespace vl::test
