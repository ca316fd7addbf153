/*
 * Tests mouse editing of a document window through its compositor widget: clicks entering notes,
 * the select tool dragging notes and rectangles, drags refused or ended by commands, two buttons
 * at once, and a closed window's leftover widgets. Page positions become compositor pixels through
 * pixelOf, note heads are found by their glyph layer, and the timer is run by hand after each
 * change so the score and pictures are current. Documents are compared by the bytes written() gets
 * from WriteTo, and saved files are opened again with Constructor2 to check that they read back as
 * the same bytes.
 */
#include "WindowFixture.h"
#include "WindowPointer.h"

#include "FixtureFiles.h"

#include "velmora/editor/WindowMouseEditing.h"
#include "velmora/services/clsRecentFilesList.h"

#include "ravelle/RavelleControls.h"
#include "velmora/engraving/clsShapeRect.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"

#include <QAction>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace vl::test {
namespace {

using WindowMouse = WindowFixture;

TEST_F(WindowMouse, PressesAtThePixelsOfTheRenderResultsEnterAndDragNotesAtEveryZoomAndScroll) {
    const std::unique_ptr<frmTestVM> window = newWindow();
    QWidget* layrix = compositorOf(*window);
    ASSERT_NE(layrix, nullptr);
    WindowMouseEditing& mouse = window->MouseEditor();
    // Choosing the tool by code must also check its menu entry.
    mouse.Tools().mnuNote_Click(clsCursor::kQuarterNote);
    EXPECT_TRUE(window->menuEntry("mnuNote", 7)->isChecked());

    struct View {
        float zoom;
        int hscroll, vscroll;
        int32_t bar;
    };
    // Each view uses another bar, so every click lands in an empty bar and adds exactly one chord.
    const View views[] = {{0.1f, 0, 0, 1}, {0.5f, 0, 0, 2}, {0.5f, 60, 25, 3}, {0.1f, 30, 10, 4}};
    for (const View& v : views) {
        SCOPED_TRACE("zoom " + std::to_string(v.zoom) + " scrolled " + std::to_string(v.hscroll));
        window->DrawKit().Render(window->canvas(), v.zoom);
        window->Redraw();
        window->HScroll1()->setValue(v.hscroll);
        window->VScroll1()->setValue(v.vscroll);
        const StaffBar bar = drawnStaffBar(window->Pages().Results(), v.bar, 1, window->PageWidth());
        ASSERT_TRUE(bar.drawn);
        // A click at the bar's middle, on staff position 5, must give one chord with one note at
        // 5.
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
    // Bar 4 got its chord in the last view, which is still scrolled.
    const std::shared_ptr<clsAccoord> chord =
        window->Score().GetSyncMaatItem(4)->GetMaatGroupItem(1)->GetAccoordItem(1);
    const int32_t glyph = glyphLayerOf(*window, chord, 5);
    ASSERT_GT(glyph, 0);
    const QPoint head = middleOfLayer(*window, glyph);
    const StaffBar bar = drawnStaffBar(window->Pages().Results(), 4, 1, window->PageWidth());
    // The move before the press lets the control find the layers under the pointer.
    QTest::mouseMove(layrix, head);
    QTest::mousePress(layrix, Qt::LeftButton, {}, head);
    ASSERT_EQ(mouse.EditCursor.SelectedAccoord, chord);
    // Same x, with the y of position 3: two steps above the head at 5.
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
    // The click makes one rectangle whose first corner is at page 1000, 2000.
    QTest::mouseClick(layrix, Qt::LeftButton, {}, pixelOf(*window, 1000, 2000));
    window->Timer1_Timer();
    ASSERT_EQ(window->Shapes().ShapeCount(), 1);
    const auto corner = [&] {
        const auto& rect = dynamic_cast<const clsShapeRect&>(*window->Shapes().ShapeItem(1));
        return std::pair(rect.X1(), rect.Y1());
    };
    // The box from 1000,2000 to 1300,2200 in page units, mapped into the window widget that
    // shown() grabs.
    const QRect where(layrix->mapTo(window->widget(), pixelOf(*window, 1000, 2000)),
                      layrix->mapTo(window->widget(), pixelOf(*window, 1300, 2200)));
    const int inkOfTheShape = inkOnPaper(shown(*window), where);
    ASSERT_GT(inkOfTheShape, 0);

    // A hundred and twenty million page units to the right, at zoom 0.1.
    mouse.Tools().mnuNote_Click(clsCursor::kSelect);
    const QPoint grip = pixelOf(*window, 1150, 2100);
    // At zoom 0.1 a pixel is ten page units, so 12,000,000 pixels are 120,000,000 units.
    const QPoint far = grip + QPoint(12'000'000, 0);
    QTest::mouseMove(layrix, grip);
    QTest::mousePress(layrix, Qt::LeftButton, {}, grip);
    // 40 pixels at zoom 0.1 are 400 units, so the corner moves from 1000 to 1400.
    QTest::mouseMove(layrix, grip + QPoint(40, 0));
    EXPECT_EQ(corner(), std::pair(1400.0, 2000.0)) << "the drag follows the pointer";
    QTest::mouseMove(layrix, far);
    QTest::mouseRelease(layrix, Qt::LeftButton, {}, far);
    window->Timer1_Timer();

    // The refusal must show exactly one message box, worded as a refusal.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages.last().text.find("This change is refused"), std::string::npos) << messages.last().text;
    EXPECT_EQ(corner(), std::pair(1000.0, 2000.0));
    // Same ink in the same box: the shape is drawn back at its old place, not only moved in the
    // document.
    EXPECT_EQ(inkOnPaper(shown(*window), where), inkOfTheShape) << "drawn where it was";
    saveScreenshot(shown(*window), "mouse-refused-shape-drag.png");

    const std::filesystem::path file = folder / "dragged.vl2";
    fileDialog->queueAnswer(file.string());
    window->mnuSaveAs_Click();
    const std::unique_ptr<frmTestVM> reopened = newWindow();
    // The saved file must open without throwing and write the same bytes as the window that saved
    // it.
    ASSERT_NO_THROW(reopened->Constructor2(openReader(file).get(), file.string()));
    EXPECT_EQ(written(*reopened), written(*window));
}

// A command given while the button holds a note or a shape puts it back and
// ends the drag before it runs: the release after it changes nothing, also
// where an undo or redo put another chord in the place of the held one.
// The bar holds P, then Q entered before it, each an edit of its own; the
// first chord of the bar is held and dragged two steps up, or else a
// rectangle of the file is held and dragged aside.
TEST_F(WindowMouse, ACommandWhileANoteOrShapeIsHeldPutsItBackAndTheReleaseChangesNothing) {
    // Set before the frame opens files from the recent list; TearDown clears the document window
    // factory again.
    installScoreEditor();
    const std::filesystem::path start = folder / "start.vl2";
    {
        const std::unique_ptr<frmTestVM> maker = newWindow();
        // The rectangle's first corner is at 1000, 2000, where corner() expects it while nothing
        // is held.
        maker->Shapes().AddShape(
            std::make_shared<clsShapeRect>(maker->Document().shapeContext(), 1, 1000, 2000, 1300, 2200, 8));
        maker->Timer1_Timer();
        fileDialog->queueAnswer(start.string());
        maker->mnuSaveAs_Click();
    }
    // Shown and active, so the key shortcuts sent to the frame reach its menus.
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

    struct Case {
        const char* what;
        bool undoneFirst; // the chord held is P, and Q waits to be redone
        bool history; // the command steps through the history
        std::function<void(frmTestVM&, QWidget& layrix)> command;
    };
    // Triggers a menu entry of the window by name and, where several share it, by index.
    const auto choose = [](frmTestVM& w, const char* name, std::optional<int> index = {}) {
        w.menuEntry(name, index)->trigger();
    };
    const Case cases[] = {
        {"undo", false, true,
         [&](frmTestVM&, QWidget&) { QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", true, true,
         [&](frmTestVM&, QWidget&) { QTest::keyClick(frame.get(), Qt::Key_Y, Qt::ControlModifier); }},
        {"save", false, false,
         [&](frmTestVM&, QWidget&) { QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier); }},
        {"save as", false, false,
         [&](frmTestVM& w, QWidget&) {
             fileDialog->queueAnswer((folder / "saved-as.vl2").string());
             choose(w, "mnuSaveAs");
         }},
        {"close, cancelled", false, false,
         [&](frmTestVM& w, QWidget&) {
             // Cancel is queued for the box the close shows, so the window stays open.
             messages.queueAnswer(platform::AnswerCancel);
             w.widget()->parentWidget()->close();
         }},
        {"exit, cancelled", false, false,
         [&](frmTestVM& w, QWidget&) {
             messages.queueAnswer(platform::AnswerCancel);
             choose(w, "mnuExit");
         }},
        {"a tool from the menu", false, false, [&](frmTestVM& w, QWidget&) { choose(w, "mnuNote", 7); }},
        {"a page from the palette", false, false, [](frmTestVM& w, QWidget&) { w.UCFormChoice()->put_PageNr(0); }},
        {"a dialog from the menu", false, false,
         [&](frmTestVM& w, QWidget&) {
             // The current tempo is queued as the dialog's input, so the dialog leaves the
             // document unchanged.
             messages.queueInput(std::to_string(w.Tempo()));
             choose(w, "mnuPlaybackTempo");
         }},
        {"escape", false, false, [](frmTestVM&, QWidget& layrix) { QTest::keyClick(&layrix, Qt::Key_Escape); }},
        {"the focus lost", false, false,
         [](frmTestVM&, QWidget& layrix) {
             QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(&layrix, &lost);
         }},
    };
    // Every case runs twice, once with a note held and once with the rectangle held.
    for (const bool shapeHeld : {false, true}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.what) + (shapeHeld ? ", a shape held" : ", a note held");
            SCOPED_TRACE(name);
            const std::filesystem::path file = folder / (name + ".vl2");
            // Each pass gets a fresh copy of the start file under a name of its own, since
            // copy_file fails on an existing file.
            std::filesystem::copy_file(start, file);
            gclsRecentFilesList().RecentFilesAdd(file.string());
            // The file just added is opened through the first entry of the recent list.
            frame->mnuRecentFile_Click(1);
            ASSERT_EQ(frame->documentWindows().size(), 1u);
            auto& w = dynamic_cast<frmTestVM&>(*frame->documentWindows().front());
            QWidget& layrix = *compositorOf(w);
            for (const int32_t position : {7, 5}) {
                auto chord = std::make_shared<clsAccoord>();
                // Added after nullptr, so each chord goes to the front: P at 7, then Q at 5 before
                // it.
                w.Score().GetSyncMaatItem(2)->GetMaatGroupItemEx(1, 1)->AddAccoordAfter(chord, nullptr);
                chord->Duration(384);
                chord->AddNoteEx(position, 0);
                w.Timer1_Timer();
            }
            // Undoing Q leaves P first in the bar and Q waiting to be redone.
            if (c.undoneFirst) {
                w.mnuUndo_Click();
                w.Timer1_Timer();
            }
            const std::vector<uint8_t> beforeHold = written(w);
            const auto corner = [&] {
                const auto& rect = dynamic_cast<const clsShapeRect&>(*w.Shapes().ShapeItem(1));
                return std::pair(rect.X1(), rect.Y1());
            };

            w.MouseEditor().Tools().mnuNote_Click(clsCursor::kSelect);
            const std::shared_ptr<clsAccoord> held =
                w.Score().GetSyncMaatItem(2)->GetMaatGroupItemEx(1, 1)->GetAccoordItem(1);
            const int32_t from = held->GetNoteItem(1);
            const StaffBar bar = drawnStaffBar(w.Pages().Results(), 2, 1, w.PageWidth());
            // The rectangle is gripped at its middle; a note at the middle of its head's layer.
            const QPoint grip = shapeHeld ? pixelOf(w, 1150, 2100) : middleOfLayer(w, glyphLayerOf(w, held, from));
            const QPoint moved =
                shapeHeld ? grip + QPoint(40, 0) : QPoint(grip.x(), pixelOf(w, 0, bar.yOf(from - 2)).y());
            // Straight to the control, which finds the layers a press
            // reaches by the moves before it.
            QMouseEvent over(QEvent::MouseMove, grip, layrix.mapToGlobal(grip), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&layrix, &over);
            QTest::mousePress(&layrix, Qt::LeftButton, {}, grip);
            QTest::mouseMove(&layrix, moved);
            if (shapeHeld) {
                ASSERT_EQ(corner(), std::pair(1400.0, 2000.0)) << "the shape follows the pointer";
            } else {
                ASSERT_EQ(w.MouseEditor().EditCursor.SelectedAccoord, held);
            }
            // Every case starts from a drag that is still held.
            ASSERT_TRUE(w.MouseEditor().Editing().HoldsDrag());

            c.command(w, layrix);
            EXPECT_FALSE(w.MouseEditor().Editing().HoldsDrag()) << "the drag ended";
            // The rectangle is back at 1000, 2000 whichever was held, as it only moves when held.
            EXPECT_EQ(corner(), std::pair(1000.0, 2000.0));
            w.Timer1_Timer();
            const std::vector<uint8_t> afterCommand = written(w);
            // Undo and redo change the document themselves, so only the other commands must leave
            // it as it was before the hold.
            if (!c.history) {
                EXPECT_EQ(afterCommand, beforeHold) << "what was held is back where it was";
            }
            // Taken after the command, so the release is checked against what the command left.
            const int32_t snapshots = w.History().count();
            const bool canRedo = w.History().CanGoForward();

            QTest::mouseRelease(&layrix, Qt::LeftButton, {}, moved);
            w.Timer1_Timer();
            EXPECT_EQ(written(w), afterCommand) << "the release changed nothing";
            EXPECT_EQ(w.History().count(), snapshots);
            EXPECT_EQ(w.History().CanGoForward(), canRedo);

            const std::filesystem::path saved = folder / (name + " after.vl2");
            fileDialog->queueAnswer(saved.string());
            w.mnuSaveAs_Click();
            // Not shown, so that the frame stays the active window for the keys.
            frmTestVM reopened(*frame);
            ASSERT_NO_THROW(reopened.Constructor2(openReader(saved).get(), saved.string()));
            EXPECT_EQ(written(reopened), written(w));
            // Closed so the next pass again finds exactly one document window.
            ASSERT_TRUE(frame->closeDocumentWindow(&w));
        }
    }
}
// The chords P (position 7) and Q (position 5) in the first staff of bar 2,
// each entered as an edit of its own, with the select tool chosen.
std::pair<std::shared_ptr<clsAccoord>, std::shared_ptr<clsAccoord>> twoChordsToSelect(frmTestVM& window) {
    std::vector<std::shared_ptr<clsAccoord>> chords;
    for (const int32_t position : {7, 5}) {
        auto chord = std::make_shared<clsAccoord>();
        // AddAccoord appends, so P comes first and Q second, as returned.
        window.Score().GetSyncMaatItem(2)->GetMaatGroupItemEx(1, 1)->AddAccoord(chord);
        chord->Duration(384);
        chord->WunitsInMeasure(400);
        chord->AddNoteEx(position, 0);
        window.Timer1_Timer();
        chords.push_back(chord);
    }
    window.MouseEditor().Tools().mnuNote_Click(clsCursor::kSelect);
    return {chords[0], chords[1]};
}

// A move of no button to a point, straight to the control, which finds the
// layers a press there reaches by the moves before it.
void hover(QWidget& layrix, QPoint at) {
    QMouseEvent over(QEvent::MouseMove, at, layrix.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&layrix, &over);
}

// A release leaves the held note where it was unless it drops it where the
// preview showed it last: not above the staff's reach, out of every bar,
// nor beside the staff in the page's margin.
TEST_F(WindowMouse, AReleaseWhereNoDropIsShownLeavesTheDocumentAsItWas) {
    const std::unique_ptr<frmTestVM> window = newWindow();
    QWidget& layrix = *compositorOf(*window);
    const std::shared_ptr<clsAccoord> held = twoChordsToSelect(*window).first;
    const StaffBar bar = drawnStaffBar(window->Pages().Results(), 2, 1, window->PageWidth());
    const struct {
        const char* what;
        double shownX, shownY, awayX, awayY;
    } drags[] = {
        {"above the reach", bar.at(0.2), bar.yOf(-28), bar.at(0.2), bar.yOf(-40)},
        {"into the margin", bar.at(0.2), bar.yOf(-6), 50, bar.yOf(-6)},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.what);
        const std::vector<uint8_t> before = written(*window);
        const int32_t snapshots = window->History().count();
        const QPoint grip = middleOfLayer(*window, glyphLayerOf(*window, held, 7));
        hover(layrix, grip);
        QTest::mousePress(&layrix, Qt::LeftButton, {}, grip);
        ASSERT_EQ(window->MouseEditor().EditCursor.SelectedAccoord, held);
        QTest::mouseMove(&layrix, {grip.x(), pixelOf(*window, d.shownX, d.shownY).y()});
        const QPoint away = pixelOf(*window, d.awayX, d.awayY);
        QTest::mouseMove(&layrix, away);
        QTest::mouseRelease(&layrix, Qt::LeftButton, {}, away);
        window->Timer1_Timer();
        EXPECT_EQ(held->GetNoteItem(1), 7);
        EXPECT_EQ(written(*window), before);
        EXPECT_EQ(window->History().count(), snapshots);
    }
}

// The right button picks up one note, the left another while the right is
// still down; once both are up nothing has moved and both heads are drawn.
TEST_F(WindowMouse, TwoButtonsHoldingTwoNotesLeaveEveryHeadDrawn) {
    const std::unique_ptr<frmTestVM> window = newWindow();
    QWidget& layrix = *compositorOf(*window);
    // The zoom is set before the chords are added, so their timer ticks draw them at 0.25.
    window->DrawKit().Render(window->canvas(), 0.25f);
    const auto [first, second] = twoChordsToSelect(*window);
    const StaffBar bar = drawnStaffBar(window->Pages().Results(), 2, 1, window->PageWidth());
    // Scrolls so that the staff, from 10 steps above to 18 below, is in view.
    window->EnsureVisibleRect(bar.BarX, bar.yOf(-10), bar.BarX + bar.WUnits, bar.yOf(18));
    const QRect staff(layrix.mapTo(window->widget(), pixelOf(*window, bar.BarX, bar.yOf(-10))),
                      layrix.mapTo(window->widget(), pixelOf(*window, bar.BarX + bar.WUnits, bar.yOf(18))));
    const QPoint aside = pixelOf(*window, 50, bar.yOf(30));
    // The pointer rests in the margin below the staff, so no hover preview is in the before
    // picture.
    hover(layrix, aside);
    const QImage staffBefore = shown(*window).copy(staff);
    ASSERT_GT(inkOnPaper(staffBefore, staffBefore.rect()), 0) << "the staff is in view";
    const std::vector<uint8_t> before = written(*window);

    const QPoint firstHead = middleOfLayer(*window, glyphLayerOf(*window, first, 7));
    const QPoint secondHead = middleOfLayer(*window, glyphLayerOf(*window, second, 5));
    hover(layrix, firstHead);
    // The right button holds P while the left presses, and lets go, on Q.
    QTest::mousePress(&layrix, Qt::RightButton, {}, firstHead);
    ASSERT_EQ(window->MouseEditor().EditCursor.SelectedAccoord, first);
    QTest::mouseMove(&layrix, secondHead);
    QTest::mousePress(&layrix, Qt::LeftButton, {}, secondHead);
    QTest::mouseRelease(&layrix, Qt::LeftButton, {}, secondHead);
    QTest::mouseRelease(&layrix, Qt::RightButton, {}, secondHead);
    window->Timer1_Timer();
    // Back aside, so the after picture also has no preview.
    hover(layrix, aside);

    EXPECT_EQ(written(*window), before);
    const QImage staffAfter = shown(*window).copy(staff);
    saveScreenshot(staffAfter, "mouse-two-buttons-staff.png");
    // Both heads must be drawn again pixel for pixel, with the document unchanged.
    EXPECT_TRUE(staffAfter == staffBefore) << "every head is drawn again";
}

// The frame deletes a closed window's widget, with its menus and scroll
// bars, only later: what they do meanwhile reaches nothing of the window.
TEST_F(WindowMouse, NothingReachesAClosedWindowBeforeTheFrameDeletesItsWidget) {
    installScoreEditor();
    const std::filesystem::path file = folder / "closed.vl2";
    {
        const std::unique_ptr<frmTestVM> maker = newWindow();
        // The empty document is saved under closed.vl2, then opened back through the recent list's
        // first entry.
        fileDialog->queueAnswer(file.string());
        maker->mnuSaveAs_Click();
    }
    frame->mnuRecentFile_Click(1);
    ASSERT_EQ(frame->documentWindows().size(), 1u);
    vl::DocumentWindow* window = frame->documentWindows().front();
    auto& editor = dynamic_cast<frmTestVM&>(*window);
    // QPointer turns null when its object is deleted, so each use below checks first.
    const QPointer<QWidget> surface = editor.widget();
    const QPointer<QScrollBar> scroll = editor.HScroll1();
    std::vector<QPointer<QAction>> entries;
    std::vector<QPointer<QMenu>> menus;
    for (QMenu* menu : editor.documentMenus().menus) {
        menus.push_back(menu);
        for (QAction* entry : menu->actions())
            if (!entry->menu()) entries.push_back(entry);
    }
    // No is queued for a box the close may show about saving.
    messages.queueAnswer(platform::AnswerNo);
    ASSERT_TRUE(frame->closeDocumentWindow(window));
    // The count after the close: any box shown later comes from the leftover widgets.
    const size_t boxes = messages.count();

    ASSERT_TRUE(surface) << "not deleted yet";
    // The widget is resized and sent a resize event by hand, so a window still wired to it would
    // react.
    surface->resize(surface->size() + QSize(40, 30));
    QResizeEvent resized(surface->size(), surface->size() - QSize(40, 30));
    QApplication::sendEvent(surface.data(), &resized);
    // The scroll bar may be deleted already; if not, it gets a wheel turn and a value change.
    if (scroll) {
        QWheelEvent wheel(QPointF(5, 5), scroll->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll.data(), &wheel);
        scroll->setValue(scroll->value() + 1);
    }
    for (const QPointer<QMenu>& menu : menus)
        if (menu) Q_EMIT menu->aboutToShow();
    for (const QPointer<QAction>& entry : entries)
        if (entry) entry->trigger();
    // No window may come back, and no box is shown, whatever the menus, entries and scroll bar
    // did.
    EXPECT_EQ(frame->documentWindows().size(), 0u);
    EXPECT_EQ(messages.count(), boxes) << messages.last().text;
}

} // namespace
} // namespace vl::test
