#include "ScriptedDialog.h"
#include "WindowFixture.h"
#include "WindowPointer.h"

#include "tests/support/Patience.h"
#include "velmora/editor/WindowMouseEditing.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/engraving/clsShapeText.h"
#include "velmora/model/clsSyncMaat.h"

#include <QMenu>
#include <QScrollBar>

namespace vl::test {
namespace {

// The document window with the dialog factory's dialogs scripted, clicked
// by the window system: the palette's tabs and images, then the page.
class WindowPaletteTools : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        dialogs = std::make_unique<ScriptedDialogFactory>(frmMain::kDialogFactoryProgId);
        window = newWindow();
        window->Timer1_Timer();
        layrix = compositorOf(*window);
        palette = window->widget()->findChild<QWidget*>("UCFormChoice");
        ASSERT_NE(layrix, nullptr);
        ASSERT_NE(palette, nullptr);
        pointer = std::make_unique<WindowPointer>(*window->widget());
    }
    void TearDown() override {
        pointer.reset();
        window.reset();
        dialogs.reset();
        WindowFixture::TearDown();
    }

    // A tab of the palette, then the image in a cell of its rows.
    void choosePaletteImage(int tab, int column, int row) {
        pointer->click(*palette, QPoint(35 + (tab - 1) * 70, 9));
        pointer->click(*palette, QPoint(column * 28 + 14, 18 + row % 3 * 26 + 13));
    }
    void clickPage(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at = pixelOf(*window, x, y);
        ASSERT_TRUE(window->picMain()->rect().contains(layrix->mapTo(window->picMain(), at))) << "not in view";
        pointer->click(*layrix, at, button);
    }
    QMenu& shapeMenu() const { return *window->documentMenus().shapeMenu; }
    StaffBar staffBar(int32_t MaatNr, int32_t GroepNr) {
        const StaffBar bar = drawnStaffBar(window->Pages().Results(), MaatNr, GroepNr, window->PageWidth());
        EXPECT_TRUE(bar.drawn);
        return bar;
    }
    QImage scoreView() const { return window->picMain()->grab().toImage(); }
    // A shape added with a tool of the Shapes tab at a point of the page,
    // and the middle of what it draws, in the compositor's window.
    QPoint addShape(int column, double x, double y) {
        choosePaletteImage(3, column, 6);
        const QImage before = scoreView();
        clickPage(x, y);
        window->Timer1_Timer();
        QRect drawn;
        const QImage after = scoreView();
        for (int py = 0; py < after.height(); ++py)
            for (int px = 0; px < after.width(); ++px)
                if (after.pixel(px, py) != before.pixel(px, py)) drawn |= QRect(px, py, 1, 1);
        EXPECT_FALSE(drawn.isEmpty());
        return layrix->mapFrom(window->picMain(), drawn.center());
    }
    // Moves to a point until the compositor's pointer has the shape: moves
    // that come while the palette still holds the pointer it captured at a
    // click go to the palette.
    bool pointerShows(QPoint at, Qt::CursorShape shape) {
        return QTest::qWaitFor(
            [&] {
                pointer->moveTo(*layrix, at + QPoint(1, 1));
                pointer->moveTo(*layrix, at);
                return layrix->cursor().shape() == shape;
            },
            testsupport::kPatienceMs);
    }
    clsSyncMaat& bar(int32_t MaatNr) { return *window->Score().GetSyncMaatItem(MaatNr); }
    int32_t tool() { return window->MouseEditor().EditCursor.CursorID; }

    std::unique_ptr<ScriptedDialogFactory> dialogs;
    std::unique_ptr<frmTestVM> window;
    QWidget* layrix = nullptr;
    QWidget* palette = nullptr;
    std::unique_ptr<WindowPointer> pointer;
};

TEST_F(WindowPaletteTools, ScoreTabImagesChooseTheCommandThatAClickOnABarRuns) {
    ASSERT_EQ(window->SyncMaatCount(), 10);
    choosePaletteImage(2, 2, 4);
    EXPECT_EQ(tool(), clsCursor::kInsertBars);
    EXPECT_TRUE(window->menuEntry("mnuInScore", clsCursor::kInsertBars)->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuNote", clsCursor::kWholeNote)->isChecked());

    // Two bars in the left half of bar 3 come before it.
    const std::shared_ptr<clsSyncMaat> third = window->Score().GetSyncMaatItem(3);
    messages.queueInput("2");
    const StaffBar at3 = staffBar(3, 1);
    clickPage(at3.at(0.25), at3.yOf(4));
    window->Timer1_Timer();
    EXPECT_EQ(window->SyncMaatCount(), 12);
    EXPECT_EQ(window->Score().GetSyncMaatCount(), 12);
    EXPECT_EQ(window->Score().GetSyncMaatItem(5), third);
    EXPECT_EQ(messages.last().text, "Enter number of measures to insert.");

    // A time signature of bar 2, at zoom 0.5 in a scrolled view.
    choosePaletteImage(2, 2, 3);
    EXPECT_EQ(tool(), clsCursor::kTimeSignature);
    window->DrawKit().Render(window->canvas(), 0.5f);
    window->Redraw();
    window->HScroll1()->setValue(100);
    window->VScroll1()->setValue(150);
    ScriptedDialog& timeDialog = dialogs->script.queue(
        "FORMTC", true, {{"CheckVisible", true}, {"above", 3}, {"below", 4}, {"CheckGraphical", false}});
    const StaffBar at2 = staffBar(2, 1);
    clickPage(at2.at(0.5), at2.yOf(4));
    ASSERT_TRUE(timeDialog.shown);
    ASSERT_EQ(timeDialog.constructed.size(), 5u);
    EXPECT_FALSE(timeDialog.constructed[1].toBool()) << "bar 2 sets no time signature of its own";
    EXPECT_EQ(timeDialog.constructed[2].toLong(), 4);
    EXPECT_EQ(timeDialog.constructed[3].toLong(), 4);
    window->Timer1_Timer();
    EXPECT_EQ(bar(2).TimeSignatureAbove(), 3);
    EXPECT_EQ(bar(2).TimeSignatureBelow(), 4);
    EXPECT_FALSE(bar(2).TimeSignatureGraphical());
    // The pointer off the page takes the hover sign away; the control
    // notices it at its next look at the pointer.
    const QImage withSign = scoreView();
    pointer->moveTo(*palette, QPoint(300, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scoreView() != withSign; }, testsupport::kPatienceMs));
    saveScreenshot(shown(*window), "score-command-time-signature.png");

    // The number of measures, from the same tab, leaves the tool as it was.
    messages.queueInput("6");
    choosePaletteImage(2, 4, 4);
    window->Timer1_Timer();
    EXPECT_EQ(window->SyncMaatCount(), 6);
    EXPECT_EQ(tool(), clsCursor::kTimeSignature);
}

TEST_F(WindowPaletteTools, ACancelledDialogOrABarlessClickChangesNothing) {
    choosePaletteImage(2, 3, 3);
    EXPECT_EQ(tool(), clsCursor::kClef);
    const int32_t snapshots = window->History().count();
    dialogs->script.queue("FORMCC", false, {{"ClefNr", 2}});
    const StaffBar at1 = staffBar(1, 2);
    clickPage(at1.at(0.5), at1.yOf(4));
    clickPage(200, at1.yOf(4)); // beside every bar: no dialog
    window->Timer1_Timer();
    EXPECT_EQ(window->History().count(), snapshots);
}

TEST_F(WindowPaletteTools, TheRightButtonOnATextOpensItsMenuWhoseEditChangesTheText) {
    dialogs->script.queue("FORMETS", true,
                          {{"MyText", "Allegro"}, {"MyFontFace", "Arial"}, {"MyFontSize", 100}, {"MyMode", 2}});
    const QPoint text = addShape(6, 1500, 800);
    const QPoint rectangle = addShape(3, 3000, 800);
    ASSERT_EQ(window->Shapes().ShapeCount(), 2);
    auto& shape = dynamic_cast<clsShapeText&>(*window->Shapes().ShapeItem(1));
    EXPECT_EQ(shape.TextString(), "Allegro");

    choosePaletteImage(3, 0, 6);
    EXPECT_EQ(tool(), clsCursor::kSelect);
    pointer->click(*layrix, rectangle, Qt::RightButton);
    EXPECT_FALSE(shapeMenu().isVisible()) << "a rectangle has no menu";
    pointer->click(*layrix, text, Qt::LeftButton);
    EXPECT_FALSE(shapeMenu().isVisible()) << "the left button";
    pointer->click(*layrix, text, Qt::RightButton);
    ASSERT_TRUE(shapeMenu().isVisible());

    // Edit shows the text in the dialog and takes what the document can hold.
    window->Timer1_Timer();
    const int32_t snapshots = window->History().count();
    ScriptedDialog& edit = dialogs->script.queue(
        "FORMETS", true, {{"MyText", "Presto"}, {"MyFontFace", "Arial"}, {"MyFontSize", 140}, {"MyMode", 3}});
    QAction* entry = window->menuEntry("mnuShapeEdit");
    QTest::mouseClick(&shapeMenu(), Qt::LeftButton, {}, shapeMenu().actionGeometry(entry).center());
    EXPECT_FALSE(shapeMenu().isVisible());
    ASSERT_EQ(edit.constructed.size(), 5u);
    EXPECT_EQ(edit.constructed[3].toString(), "Allegro");
    window->Timer1_Timer();
    EXPECT_EQ(shape.TextString(), "Presto");
    EXPECT_EQ(shape.TextSize(), 140);
    EXPECT_EQ(shape.TextMode(), 3);
    EXPECT_EQ(window->History().count(), snapshots + 1);
    saveScreenshot(shown(*window), "shape-text-edited.png");

    dialogs->script.queue("FORMETS", true,
                          {{"MyText", "Lento"}, {"MyFontFace", "Arial"}, {"MyFontSize", 5000}, {"MyMode", 2}});
    entry->trigger();
    window->Timer1_Timer();
    EXPECT_EQ(shape.TextString(), "Presto") << "a size no document holds";
    EXPECT_EQ(messages.last().text, "The text size must lie between 1 - 2000");
    EXPECT_EQ(window->History().count(), snapshots + 1);
}

// The largest bitmap the compositor made from the identifier `first` on:
// identifiers count up and are never handed out again.
int64_t largestBitmapFrom(layrix::ILayrix& compositor, int32_t first) {
    const int32_t next = compositor.CreateBitmap(1, 1);
    int64_t largest = 0;
    for (int32_t id = first; id < next; ++id)
        largest = std::max(largest, int64_t(compositor.GetBitmapWidth(id)) * compositor.GetBitmapHeight(id));
    return largest;
}

TEST_F(WindowPaletteTools, AThousandLettersAtTheLargestSizeDrawOnlyWhatLiesOnThePage) {
    // The text dialog's slider end: a line of 1,000 "W" at 2,000 points,
    // some 252,000 x 299 pixels at zoom 0.1, centred on a page of 816 x 1056.
    dialogs->script.queue(
        "FORMETS", true,
        {{"MyText", std::string(1000, 'W')}, {"MyFontFace", "Arial"}, {"MyFontSize", 2000}, {"MyMode", 2}});
    layrix::ILayrix& compositor = *window->Layrix1();
    const int32_t first = compositor.CreateBitmap(1, 1);
    addShape(6, 4076, 1000);
    ASSERT_EQ(window->Shapes().ShapeCount(), 1);
    EXPECT_LE(largestBitmapFrom(compositor, first), 816 * 1056);

    // The letters reach across the page from edge to edge, in red.
    const QImage view = scoreView();
    saveScreenshot(shown(*window), "shape-text-thousand-letters.png");
    const auto redPixelsIn = [&](double left, double right) {
        const QRect area(layrix->mapTo(window->picMain(), pixelOf(*window, left, 1000)),
                         layrix->mapTo(window->picMain(), pixelOf(*window, right, 2000)));
        int red = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = view.pixel(x, y);
                red += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
            }
        return red;
    };
    EXPECT_GT(redPixelsIn(0, 500), 100);
    EXPECT_GT(redPixelsIn(7652, 8152), 100);
}

TEST_F(WindowPaletteTools, ADragOfAShapeInAScrolledViewStoresOneSnapshotAndThePointerShowsTheMove) {
    window->DrawKit().Render(window->canvas(), 0.5f);
    window->Redraw();
    window->HScroll1()->setValue(200);
    window->VScroll1()->setValue(50);
    const QPoint middle = addShape(3, 3000, 800);
    auto& rectangle = dynamic_cast<clsShapeRect&>(*window->Shapes().ShapeItem(1));

    choosePaletteImage(3, 0, 6);
    EXPECT_TRUE(pointerShows(middle, Qt::SizeAllCursor)) << "over the shape";
    window->Timer1_Timer();
    const int32_t snapshots = window->History().count();
    const double x1 = rectangle.X1(), y1 = rectangle.Y1();
    pointer->press(*layrix, middle);
    for (int step = 1; step <= 4; ++step) {
        pointer->moveTo(*layrix, middle + QPoint(10 * step, 5 * step));
        window->Timer1_Timer();
    }
    pointer->release(*layrix, middle + QPoint(40, 20));
    window->Timer1_Timer();
    window->Timer1_Timer();
    EXPECT_EQ(window->History().count(), snapshots + 1);
    EXPECT_NEAR(rectangle.X1() - x1, 40 / 0.5, 1);
    EXPECT_NEAR(rectangle.Y1() - y1, 20 / 0.5, 1);

    EXPECT_TRUE(pointerShows(middle - QPoint(200, 0), Qt::ArrowCursor)) << "beside the shape";
}

} // namespace
} // namespace vl::test
