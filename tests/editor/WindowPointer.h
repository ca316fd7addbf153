#pragma once
#include "tests/support/DocumentDrawing.h"

#include "velmora/editor/frmTestVM.h"
#include "velmora/engraving/clsRenderResults.h"

#include "platform/lang/Numeric.h"
#include "tests/support/Patience.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace vl::test {

inline QWidget* compositorOf(frmTestVM& window) { return window.widget()->findChild<QWidget*>("Layrix1"); }

// The pixel of the compositor's window that shows a point of the page:
// the layer groups lie 5000 pixels into the scene, which the root layer
// carries where the viewport puts it.
inline QPoint pixelOf(frmTestVM& window, double x, double y) {
    const float zoom = window.DrawKit().GetZoomin();
    return {DocumentScene::kSceneOrigin + platform::toLong(x * zoom) + window.Layrix1()->GetLayerXpos(0),
            DocumentScene::kSceneOrigin + platform::toLong(y * zoom) + window.Layrix1()->GetLayerYpos(0)};
}

// The middle of a drawn layer, in the compositor's window.
inline QPoint middleOfLayer(frmTestVM& window, int32_t layer) {
    layrix::ILayrix& layrix = *window.Layrix1();
    return {layrix.GetLayerXposWithinControl(layer) + layrix.GetLayerWidth(layer) / 2,
            layrix.GetLayerYposWithinControl(layer) + layrix.GetLayerHeight(layer) / 2};
}

inline int32_t glyphLayerOf(frmTestVM& window, const std::shared_ptr<clsAccoord>& chord, int32_t NoteNr) {
    clsRenderResultsNotes& notes = window.Pages().Results().ResultNotes();
    for (int32_t layer = 1; layer < 200000; ++layer) {
        notes.SelectNothing();
        notes.Select_(layer);
        if (notes.GetAcc() == chord && notes.GetNoteNr() == NoteNr) return layer;
    }
    return 0;
}

// Pointer input as the window system delivers it: through the top-level
// window, to whichever widget lies under the point, with the enter and
// leave events that moving between widgets brings. Points are given in a
// widget's own pixels.
class WindowPointer {
public:
    explicit WindowPointer(QWidget& topLevel) : top_(topLevel) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top_.windowHandle()));
    }

    // The window system drops a move to where the pointer already is, so
    // each move comes from a pixel beside the point. A control that
    // captured the pointer at a press lets it go at its next look at the
    // pointer once the pointer is elsewhere; the move is made again for the
    // widget under the pointer then.
    void moveTo(const QWidget& over, QPoint at) {
        const auto capturedElsewhere = [&] {
            const QWidget* grabber = QWidget::mouseGrabber();
            return grabber && grabber != &over && !over.isAncestorOf(grabber);
        };
        QTest::mouseMove(top_.windowHandle(), inWindow(over, at + QPoint(1, 0)));
        if (capturedElsewhere()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !capturedElsewhere(); }, testsupport::kPatienceMs))
                << "the pointer stays captured";
            QTest::mouseMove(top_.windowHandle(), inWindow(over, at + QPoint(0, 1)));
        }
        QTest::mouseMove(top_.windowHandle(), inWindow(over, at));
    }
    void press(const QWidget& over, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        moveTo(over, at);
        QTest::mousePress(top_.windowHandle(), button, {}, inWindow(over, at));
    }
    void release(const QWidget& over, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(top_.windowHandle(), button, {}, inWindow(over, at));
    }
    // A control captures the pointer at the first move after a press; the
    // click ends with a move, so that the capture starts now and not at the
    // control's next tick, while a later move is under way.
    void click(const QWidget& over, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        press(over, at, button);
        release(over, at, button);
        QTest::mouseMove(top_.windowHandle(), inWindow(over, at + QPoint(1, 0)));
    }

private:
    QPoint inWindow(const QWidget& over, QPoint at) const { return over.mapTo(&top_, at); }

    QWidget& top_;
};

} // namespace vl::test
