#include "WindowFixture.h"
#include "WindowPointer.h"

#include "FixtureFiles.h"

#include "velmora/editor/WindowMouseEditing.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"

#include <QScrollBar>
#include <QTest>

namespace vl::test {
namespace {

using WindowMouse = WindowFixture;

TEST_F(WindowMouse, PressesAtThePixelsOfTheRenderResultsEnterAndDragNotesAtEveryZoomAndScroll) {
    const std::unique_ptr<frmTestVM> window = newWindow();
    QWidget* layrix = compositorOf(*window);
    ASSERT_NE(layrix, nullptr);
    WindowMouseEditing& mouse = window->MouseEditor();
    mouse.Tools().mnuNote_Click(clsCursor::kQuarterNote);
    EXPECT_TRUE(window->menuEntry("mnuNote", 7)->isChecked());

    struct View {
        float zoom;
        int hscroll, vscroll;
        int32_t bar;
    };
    const View views[] = {{0.1f, 0, 0, 1}, {0.5f, 0, 0, 2}, {0.5f, 60, 25, 3}, {0.1f, 30, 10, 4}};
    for (const View& v : views) {
        SCOPED_TRACE("zoom " + std::to_string(v.zoom) + " scrolled " + std::to_string(v.hscroll));
        window->DrawKit().Render(window->canvas(), v.zoom);
        window->Redraw();
        window->HScroll1()->setValue(v.hscroll);
        window->VScroll1()->setValue(v.vscroll);
        const StaffBar bar = drawnStaffBar(window->Pages().Results(), v.bar, 1, window->PageWidth());
        ASSERT_TRUE(bar.drawn);
        QTest::mouseClick(layrix, Qt::LeftButton, {}, pixelOf(*window, bar.at(0.5), bar.yOf(5)));
        window->Timer1_Timer();
        const clsMaat& measure = *window->Score().GetSyncMaatItem(v.bar)->GetMaatGroupItem(1);
        ASSERT_EQ(measure.GetAccoordCount(), 1);
        EXPECT_EQ(measure.GetAccoordItem(1)->GetNoteCount(), 1);
        EXPECT_EQ(measure.GetAccoordItem(1)->GetNoteItem(1), 5);
        EXPECT_EQ(measure.GetAccoordItem(1)->Duration(), 384);
    }
    saveScreenshot(shown(*window), "mouse-entered-notes.png");

    // The select tool drags the last note two steps up, in the scrolled view.
    mouse.Tools().mnuNote_Click(clsCursor::kSelect);
    const std::shared_ptr<clsAccoord> chord =
        window->Score().GetSyncMaatItem(4)->GetMaatGroupItem(1)->GetAccoordItem(1);
    const int32_t glyph = glyphLayerOf(*window, chord, 5);
    ASSERT_GT(glyph, 0);
    const QPoint head = middleOfLayer(*window, glyph);
    const StaffBar bar = drawnStaffBar(window->Pages().Results(), 4, 1, window->PageWidth());
    QTest::mouseMove(layrix, head);
    QTest::mousePress(layrix, Qt::LeftButton, {}, head);
    ASSERT_EQ(mouse.EditCursor.SelectedAccoord, chord);
    const QPoint up(head.x(), pixelOf(*window, 0, bar.yOf(3)).y());
    QTest::mouseMove(layrix, up);
    QTest::mouseRelease(layrix, Qt::LeftButton, {}, up);
    window->Timer1_Timer();
    EXPECT_EQ(chord->GetNoteItem(1), 3);
    saveScreenshot(shown(*window), "mouse-dragged-note.png");
}

// A shape dragged so far that the document cannot hold it is refused at the
// release: it goes back where it was, in the document and on the screen,
// and Save then writes a file that opens.
TEST_F(WindowMouse, AShapeDraggedPastWhatADocumentHoldsGoesBackAndSaveWritesAFileThatOpens) {
    const std::unique_ptr<frmTestVM> window = newWindow();
    window->Timer1_Timer();
    QWidget* layrix = compositorOf(*window);
    ASSERT_NE(layrix, nullptr);
    WindowMouseEditing& mouse = window->MouseEditor();
    mouse.Tools().mnuNote_Click(clsCursor::kAddRectangle);
    QTest::mouseClick(layrix, Qt::LeftButton, {}, pixelOf(*window, 1000, 2000));
    window->Timer1_Timer();
    ASSERT_EQ(window->Shapes().ShapeCount(), 1);
    const auto corner = [&] {
        const auto& rect = dynamic_cast<const clsShapeRect&>(*window->Shapes().ShapeItem(1));
        return std::pair(rect.X1(), rect.Y1());
    };
    const QRect where(layrix->mapTo(window->widget(), pixelOf(*window, 1000, 2000)),
                      layrix->mapTo(window->widget(), pixelOf(*window, 1300, 2200)));
    const int inkOfTheShape = inkOnPaper(shown(*window), where);
    ASSERT_GT(inkOfTheShape, 0);

    // A hundred and twenty million page units to the right, at zoom 0.1.
    mouse.Tools().mnuNote_Click(clsCursor::kSelect);
    const QPoint grip = pixelOf(*window, 1150, 2100);
    const QPoint far = grip + QPoint(12'000'000, 0);
    QTest::mouseMove(layrix, grip);
    QTest::mousePress(layrix, Qt::LeftButton, {}, grip);
    QTest::mouseMove(layrix, grip + QPoint(40, 0));
    EXPECT_EQ(corner(), std::pair(1400.0, 2000.0)) << "the drag follows the pointer";
    QTest::mouseMove(layrix, far);
    QTest::mouseRelease(layrix, Qt::LeftButton, {}, far);
    window->Timer1_Timer();

    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("This change is refused"), std::string::npos) << messages.last().text;
    EXPECT_EQ(corner(), std::pair(1000.0, 2000.0));
    EXPECT_EQ(inkOnPaper(shown(*window), where), inkOfTheShape) << "drawn where it was";
    saveScreenshot(shown(*window), "mouse-refused-shape-drag.png");

    const std::filesystem::path file = folder / "dragged.vl2";
    fileDialog->queueAnswer(file.string());
    window->mnuSaveAs_Click();
    const std::unique_ptr<frmTestVM> reopened = newWindow();
    ASSERT_NO_THROW(reopened->Constructor2(openReader(file).get(), file.string()));
    EXPECT_EQ(written(*reopened), written(*window));
}

} // namespace
} // namespace vl::test
