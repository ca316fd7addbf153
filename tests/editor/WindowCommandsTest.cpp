#include "RecordedMidiControl.h"
#include "WindowFixture.h"

#include "velmora/editor/DocumentCommands.h"
#include "velmora/services/clsRecentFilesList.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace vl::test {
namespace {

// The frame's MIDI control is Sonavox's own over recording devices.
class WindowCommands : public WindowFixture {
protected:
    void SetUp() override {
        control = std::make_unique<RecordedMidiControl>();
        WindowFixture::SetUp();
        window = newWindow();
        window->Timer1_Timer();
    }
    void TearDown() override {
        window.reset();
        WindowFixture::TearDown();
        control.reset();
    }

    void choose(const char* name, std::optional<int> index = {}) {
        QAction* entry = window->menuEntry(name, index);
        ASSERT_NE(entry, nullptr) << name;
        entry->trigger();
    }
    void addNote(int32_t bar, int32_t duration, int32_t position) {
        auto chord = std::make_shared<clsAccoord>();
        window->Score().GetSyncMaatItem(bar)->GetMaatGroupItemEx(1, 1)->AddAccoord(chord);
        chord->Duration(duration);
        chord->AddNoteEx(position, 0);
    }

    // The page point that the drawing area shows at its middle, from where
    // the control and the compositor's root layer actually stand.
    QPointF pageAtMiddle() const {
        const QPoint middle = QRect(QPoint(), window->picMain()->size()).center();
        const QWidget* drawing = window->picMain()->findChild<QWidget*>("Layrix1");
        const double zoom = window->DrawKit().GetZoomin();
        return {(middle.x() - drawing->x() - DocumentScene::kSceneOrigin - window->Layrix1()->GetLayerXpos(0)) / zoom,
                (middle.y() - drawing->y() - DocumentScene::kSceneOrigin - window->Layrix1()->GetLayerYpos(0)) / zoom};
    }
    int inkShown() const { return inkOnPaper(shown(*window), window->picMain()->geometry()); }
    // Where the page point at the middle of the drawing area stands, in
    // screen pixels from the page's corner.
    QPointF screenAtMiddle() const { return pageAtMiddle() * double(window->DrawKit().GetZoomin()); }

    // A zoom factor typed into the Zoom choice box.
    void zoomTo(float factor) {
        messages.queueInput(QString::number(double(factor)).toStdString());
        choose("mnuZoom", 7);
        ASSERT_FLOAT_EQ(window->DrawKit().GetZoomin(), factor);
    }
    // A turn of the wheel over the score (or over the control given): the
    // angle in eighths of a degree, a notch being 120, positive away from
    // the user or to the left; the pixels where the device tells them.
    void turnWheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* over = nullptr,
                   QPoint pixels = {}) {
        if (!over) over = window->picMain()->findChild<QWidget*>("Layrix1");
        const QPointF at = over->mapFrom(window->widget(), window->picMain()->geometry().center());
        QWheelEvent event(at, over->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }

    // Chooses a menu entry whose modal dialog `answer` answers once it shows.
    void chooseAnswering(const char* name, std::function<void(QDialog&)> answer) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || !answer) return;
            std::exchange(answer, nullptr)(*dialog);
        });
        poll.start(5);
        choose(name);
        EXPECT_FALSE(answer) << name << ": no dialog showed";
    }
    static void click(QDialog& dialog, const char* button) {
        QAbstractButton* found = dialog.findChild<QAbstractButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }

    std::unique_ptr<RecordedMidiControl> control;
    std::unique_ptr<frmTestVM> window;
};

TEST_F(WindowCommands, F2PlaysTheScoreAndTheCursorFollowsUntilStop) {
    for (int32_t bar = 1; bar <= 3; ++bar) {
        addNote(bar, 768, 4);
        addNote(bar, 768, 2);
    }
    window->Timer1_Timer();
    ASSERT_NE(frame->MIDI21(), nullptr);

    control->holdAtStart();
    choose("mnuStartPlayback");
    EXPECT_EQ(frame->MIDIPlayFormID, window->FormID());
    EXPECT_EQ(window->Playback().PlaybackHelp.MeasureCount(), 10);
    control->playUntil(frame->MIDI21(), 1100, 120); // the second chord of bar 1
    window->Timer1_Timer();
    ASSERT_NE(window->View().PlaybackCursorLayerID(), 0);
    layrix::ILayrix& lx = *window->Layrix1();
    clsRenderResults& results = window->Pages().Results();
    results.SelectAcc(window->Score().GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1)->GetAccoordItem(2));
    const float zoom = window->DrawKit().GetZoomin();
    EXPECT_NEAR(lx.GetLayerXpos(window->View().PlaybackCursorLayerID()), results.GetAccBarX1() * zoom, 1.0);
    saveScreenshot(shown(*window), "playback-cursor.png");

    // Ctrl+F2 stops whatever plays; the next tick takes the cursor away.
    choose("mnuEndPlayback");
    window->Timer1_Timer();
    EXPECT_EQ(window->View().PlaybackCursorLayerID(), 0);
    EXPECT_EQ(control->devices.sent().size(), 20u)
        << "16 programs, two notes on, the first off, and the second off at Stop";
}

TEST_F(WindowCommands, F2WithNothingToSoundOnSaysWhyOnceAndStillFollows) {
    addNote(1, 768, 4);
    window->Timer1_Timer();
    control->devices.setOpenFails(true, platform::midi::MidiOutputProblem::NoAudioOutput);
    const std::string status = "No sound: the audio output could not be opened.";

    control->holdAtStart();
    choose("mnuStartPlayback");
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().caption, "Playback");
    EXPECT_NE(messages.last().text.find("audio output"), std::string::npos) << messages.last().text;
    EXPECT_EQ(frame->StatusBar1()->currentMessage().toStdString(), status);
    control->playUntil(frame->MIDI21(), 100, 120);
    window->Timer1_Timer();
    EXPECT_NE(window->View().PlaybackCursorLayerID(), 0) << "the cursor follows the silent music";

    // Again: the status bar says it again, but no second box.
    frame->StatusBar1()->clearMessage();
    control->holdAtStart();
    choose("mnuStartPlayback");
    EXPECT_EQ(messages.count(), 1u);
    EXPECT_EQ(frame->StatusBar1()->currentMessage().toStdString(), status);
    choose("mnuEndPlayback");
}

TEST_F(WindowCommands, TempoAnswerIsStoredAndRedrawnIntoTheHistory) {
    const int32_t snapshots = window->History().count();
    messages.queueInput("90");
    choose("mnuPlaybackTempo");
    EXPECT_EQ(window->Tempo(), 90);
    EXPECT_EQ(window->History().count(), snapshots + 1);

    messages.queueInput("0");
    choose("mnuPlaybackTempo");
    EXPECT_EQ(window->Tempo(), 90);
    EXPECT_EQ(messages.last().text, "Tempo must be a number.");
    EXPECT_EQ(window->History().count(), snapshots + 1);
}

TEST_F(WindowCommands, ZoomVoiceViewsAndBarsFromTheMenus) {
    const int32_t snapshots = window->History().count();
    choose("mnuZoom", 5);
    EXPECT_FLOAT_EQ(window->DrawKit().GetZoomin(), 0.5f);
    EXPECT_TRUE(window->menuEntry("mnuZoom", 5)->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuZoom", 2)->isChecked());
    EXPECT_EQ(window->History().count(), snapshots + 1);
    choose("mnuZoom", 5);
    EXPECT_EQ(window->History().count(), snapshots + 1) << "the same factor again draws nothing";

    messages.queueInput("abc");
    choose("mnuZoom", 7);
    EXPECT_FLOAT_EQ(window->DrawKit().GetZoomin(), 0.5f);
    EXPECT_TRUE(window->menuEntry("mnuZoom", 5)->isChecked()) << "no factor: the check marks stay";
    EXPECT_FALSE(window->menuEntry("mnuZoom", 7)->isChecked());
    messages.queueInput("0,75");
    choose("mnuZoom", 7);
    EXPECT_FLOAT_EQ(window->DrawKit().GetZoomin(), 0.75f);
    EXPECT_TRUE(window->menuEntry("mnuZoom", 7)->isChecked());

    choose("mnuVoice", 2);
    EXPECT_EQ(window->View().CurrentVoice(), 2);
    EXPECT_TRUE(window->menuEntry("mnuVoice", 2)->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuVoice", 1)->isChecked());

    choose("mnuScrollView");
    EXPECT_EQ(window->View().CurrentPage(), 0);
    EXPECT_TRUE(window->menuEntry("mnuScrollView")->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuPageView")->isChecked());
    choose("mnuPageView");
    EXPECT_EQ(window->View().CurrentPage(), 1);

    messages.queueInput("-5");
    choose("mnuChangeMatenCount");
    window->Timer1_Timer();
    EXPECT_EQ(window->SyncMaatCount(), 1);
    EXPECT_EQ(window->Score().GetSyncMaatCount(), 1);
}

// What was in the middle of the page in view stays in the middle when the
// zoom changes, also where the scroll values cannot move (a scroll value
// counts page units, so the control must move for the new zoom); zooming
// out far shows the page from its top-left corner.
TEST_F(WindowCommands, AZoomChangeKeepsWhatWasInTheMiddleOfTheViewInView) {
    window->Constructor();
    window->Timer1_Timer();
    QPointF middle = pageAtMiddle();
    choose("mnuZoom", 5);
    EXPECT_NEAR(pageAtMiddle().x(), window->PageWidth() / 2.0, 10) << "the whole width of the page was in view";
    EXPECT_NEAR(pageAtMiddle().y(), middle.y(), 10);
    EXPECT_GT(inkShown(), 3000) << "staves and notes of the first system";
    saveScreenshot(shown(*window), "zoom-50.png");

    window->VScroll1()->setValue(window->VScroll1()->value() + 180); // the second system
    middle = pageAtMiddle();
    choose("mnuZoom", 6);
    EXPECT_NEAR(pageAtMiddle().x(), middle.x(), 5);
    EXPECT_NEAR(pageAtMiddle().y(), middle.y(), 5);
    EXPECT_GT(inkShown(), 1000);

    choose("mnuZoom", 1);
    EXPECT_EQ(window->HScroll1()->value(), 0);
    EXPECT_EQ(window->VScroll1()->value(), 0);
    EXPECT_EQ(window->picMain()->findChild<QWidget*>("Layrix1")->pos(), QPoint(0, 0));
    EXPECT_EQ(window->Layrix1()->GetLayerYpos(0), -DocumentScene::kSceneOrigin);
    EXPECT_GT(inkShown(), 300);
}

// Scroll view draws the score in one line at the top, page view on its
// page: a switch shows the other view from its top-left, wherever the
// view before was scrolled to.
TEST_F(WindowCommands, SwitchingBetweenScrollViewAndPageViewShowsTheScore) {
    window->Constructor();
    window->Timer1_Timer();
    window->VScroll1()->setValue(window->VScroll1()->maximum());
    choose("mnuScrollView");
    EXPECT_GT(inkShown(), 2000);
    window->HScroll1()->setValue(window->HScroll1()->maximum());
    choose("mnuPageView");
    EXPECT_GT(inkShown(), 2000);
    window->HScroll1()->setValue(100);
    choose("mnuPageView");
    EXPECT_EQ(window->HScroll1()->value(), 100) << "the view shown already stays as it is";
}

// A notch of the wheel over the score scrolls as over any scroll area: the
// desktop's wheel lines of 20 screen pixels each, down, or across with
// Shift, over the horizontal scroll bar or with a sideways wheel, at every
// zoom. The scroll bars count tens of page units, so the view moves in
// whole steps of 10 × zoom pixels: what falls short of a step waits for the
// next notch, and the view is within a step of where the wheel has taken it.
TEST_F(WindowCommands, AWheelNotchScrollsThreeLinesOfTwentyPixelsAtEveryZoom) {
    const double notch = QApplication::wheelScrollLines() * 20.0;
    for (const float zoom : {0.05f, 0.1f, 0.33f, 0.5f, 1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(zoom);
        zoomTo(zoom);
        window->HScroll1()->setValue(200);
        window->VScroll1()->setValue(200);
        const double step = std::max(1.0, 10.0 * zoom);
        const QPointF start = screenAtMiddle();
        auto movedBy = [&](QPointF expected, const char* what, double within) {
            const QPointF moved = screenAtMiddle() - start;
            EXPECT_NEAR(moved.x(), expected.x(), within) << what;
            EXPECT_NEAR(moved.y(), expected.y(), within) << what;
        };
        turnWheel({0, -120});
        movedBy({0, notch}, "one notch down", step);
        turnWheel({0, -120});
        turnWheel({0, -120});
        turnWheel({0, -120});
        movedBy({0, 4 * notch}, "four notches down", step);
        turnWheel({0, 4 * 120});
        movedBy({0, 0}, "four notches up in one turn", 0);

        turnWheel({0, -120}, Qt::ShiftModifier);
        movedBy({notch, 0}, "Shift: across", step);
        turnWheel({-120, 0});
        movedBy({2 * notch, 0}, "a sideways wheel", step);
        turnWheel({0, -120}, Qt::NoModifier, window->HScroll1());
        movedBy({3 * notch, 0}, "over the horizontal scroll bar", step);
        turnWheel({0, 3 * 120}, Qt::ShiftModifier);
        movedBy({0, 0}, "back across", 0);
    }
}

// A wheel of finer steps than notches, or a touchpad that tells pixels,
// scrolls in proportion: eight turns of an eighth of a notch scroll as one
// notch does, however small each is beside a step of the scroll bars.
TEST_F(WindowCommands, AFineWheelScrollsInProportion) {
    const double notch = QApplication::wheelScrollLines() * 20.0;
    // From the same place each time, after a turn the other way, so that
    // nothing is left over from the turns before.
    auto scrolled = [&](QPoint angle, QPoint pixels, int turns) {
        window->VScroll1()->setValue(200);
        turnWheel(-angle, Qt::NoModifier, nullptr, -pixels);
        window->VScroll1()->setValue(200);
        const QPointF start = screenAtMiddle();
        for (int turn = 0; turn < turns; ++turn) turnWheel(angle, Qt::NoModifier, nullptr, pixels);
        return screenAtMiddle() - start;
    };
    const struct {
        float zoom;
        QPoint angle, pixels; // of each turn
        int turns;
        double expected; // screen pixels down
    } cases[] = {
        {0.1f, {0, -15}, {}, 8, notch}, {0.33f, {0, -15}, {}, 8, notch}, {1.0f, {0, -15}, {}, 8, notch},
        {4.0f, {0, -15}, {}, 8, notch}, {1.0f, {0, -1}, {}, 120, notch}, {0.5f, {0, 40}, {}, 3, -notch},
        {1.0f, {}, {0, -6}, 10, 60},    {0.1f, {}, {0, -1}, 45, 45},     {4.0f, {}, {0, -4}, 20, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", " << c.turns << " turns of " << c.angle.y()
                                        << " eighths of a degree / " << c.pixels.y() << " pixels");
        zoomTo(c.zoom);
        window->HScroll1()->setValue(200);
        const QPointF moved = scrolled(c.angle, c.pixels, c.turns);
        EXPECT_NEAR(moved.y(), c.expected, std::max(1.0, 10.0 * c.zoom));
        EXPECT_EQ(moved.x(), 0);
        if (c.pixels.isNull()) {
            EXPECT_EQ(moved.y(), scrolled(c.angle * c.turns, {}, 1).y()) << "as one turn of them all";
        }
    }
}

// The scroll view starts at the top-left of all it draws: above its first
// staff's top line stand the key signature, high notes, names and brace,
// left of its start the names. Only the part of the line in and near view
// is drawn and recorded for hit tests; scrolling draws the rest.
TEST_F(WindowCommands, TheScrollViewReachesAllItDrawsAndDrawsWhereItIsSeen) {
    window->Constructor();
    ChangeMeasures(window->Document(), 200);
    window->Timer1_Timer();
    const int32_t snapshots = window->History().count();
    choose("mnuScrollView");
    QScrollBar& across = *window->HScroll1();
    QScrollBar& down = *window->VScroll1();
    EXPECT_EQ(across.value(), across.minimum());
    EXPECT_EQ(down.value(), down.minimum());
    EXPECT_EQ(across.minimum(), -150);
    EXPECT_EQ(down.minimum(), -70);
    const QRect area = window->picMain()->geometry();
    const int topLineRow = int(-down.value() * 10 * double(window->DrawKit().GetZoomin()));
    EXPECT_GT(inkOnPaper(shown(*window), QRect(area.left(), area.top(), area.width(), topLineRow - 2)), 100)
        << "what stands above the top staff line is in view";
    saveScreenshot(shown(*window), "scroll-view-start.png");

    clsRenderResults& results = window->Pages().Results();
    auto recordedBarAt = [&](int32_t bar) {
        const std::optional<double> x = window->Pages().ScrollViewBarX(bar);
        if (!x) return -1;
        results.Select_(*x + 150, 140);
        return results.GetMaatNr();
    };
    EXPECT_EQ(recordedBarAt(1), 1);
    EXPECT_EQ(recordedBarAt(200), 0) << "the end of the line is far out of view";
    across.setValue(int(*window->Pages().ScrollViewBarX(200) / 10) - 20);
    EXPECT_EQ(recordedBarAt(200), 200) << "scrolled into view, it is drawn";
    EXPECT_EQ(recordedBarAt(1), 0);
    EXPECT_GT(inkShown(), 500);
    window->Timer1_Timer();
    EXPECT_EQ(window->History().count(), snapshots) << "drawing where the view goes is no step of the history";
}

// The dialogs of page setup and of the staves, through the window: OK takes
// the answer and draws it into the history; Cancel changes nothing.
TEST_F(WindowCommands, PageSetupAndStaffDialogsChangeTheDocumentOnlyOnOk) {
    const int32_t snapshots = window->History().count();
    const std::vector<uint8_t> before = written(*window);
    chooseAnswering("mnuPrintSetup", [](QDialog& d) { click(d, "btnCancel"); });
    chooseAnswering("mnuChangeInstrumentsAndBars", [](QDialog& d) { click(d, "btnCancel"); });
    window->Timer1_Timer();
    EXPECT_EQ(written(*window), before);
    EXPECT_EQ(window->History().count(), snapshots);

    chooseAnswering("mnuPrintSetup", [](QDialog& d) {
        auto* sizes = d.findChild<QComboBox*>("cmbPageSizes");
        ASSERT_NE(sizes, nullptr);
        sizes->setCurrentIndex(sizes->findText("Letter (8,5 x 11)"));
        click(d, "optLigging_1");
        click(d, "btnOK");
    });
    EXPECT_EQ(window->PageWidth(), 10550) << "landscape: width and height swap";
    EXPECT_EQ(window->PageHeight(), 8152);
    EXPECT_FALSE(window->Document().IsPortrait);
    EXPECT_EQ(window->History().count(), snapshots + 1);
    EXPECT_EQ(window->HScroll1()->maximum(), 1055) << "the page drawn anew on its new size";
}

// Scroll view at full size: the one line of a long score goes on far past
// what 16 bits of pixels hold, and the view follows it to its end.
TEST_F(WindowCommands, AWideScoreInScrollViewAtFullSizeScrollsPast32767Pixels) {
    messages.queueInput("300");
    choose("mnuChangeMatenCount");
    window->Timer1_Timer();
    choose("mnuScrollView");
    choose("mnuZoom", 6);
    EXPECT_GT(inkShown(), 1000) << "the staves of the line";
    window->HScroll1()->setValue(window->HScroll1()->maximum() - 100);
    EXPECT_LT(window->Layrix1()->GetLayerXpos(0), -32767) << "the viewport's origin";
    EXPECT_GT(inkShown(), 1000) << "the last bars";
}

// The hidden Project menu answers no key: its entries stay for the pop-up
// and the staff count, but what a shortcut of it would do never happens.
TEST_F(WindowCommands, ShortcutsOfTheHiddenProjectMenuDoNothing) {
    installScoreEditor();
    gclsRecentFilesList().RecentFilesAdd(std::string(VELMORA_EDITOR_FIXTURES) + "/demonstration.vl2");
    frame->mnuRecentFile_Click(1);
    ASSERT_EQ(frame->documentWindows().size(), 1u);
    auto& shown = dynamic_cast<frmTestVM&>(*frame->documentWindows().front());
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    shown.Timer1_Timer();
    const int32_t snapshots = shown.History().count();
    const int32_t bars = shown.SyncMaatCount();
    const std::vector<uint8_t> before = written(shown);

    QTest::keyClick(frame.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(frame.get(), Qt::Key_T, Qt::ControlModifier);
    shown.Timer1_Timer();
    EXPECT_EQ(shown.History().count(), snapshots) << "no redraw stored a snapshot";
    EXPECT_EQ(shown.SyncMaatCount(), bars);
    EXPECT_EQ(written(shown), before) << "no test chord was appended";

    // Whatever the platform does with the keys of a hidden menu.
    QList<QAction*> hidden = window->documentMenus().menus.front()->actions();
    for (qsizetype i = 0; i < hidden.size(); ++i) {
        if (const QMenu* sub = hidden[i]->menu()) hidden += sub->actions();
        EXPECT_TRUE(hidden[i]->shortcut().isEmpty()) << hidden[i]->objectName().toStdString();
    }
    EXPECT_EQ(hidden.size(), 4) << "Redraw, the staff count, ShapeMenu and its Edit";

    // The keys of the shown menus do reach the window.
    QTest::keyClick(frame.get(), Qt::Key_F2);
    EXPECT_EQ(frame->MIDIPlayFormID, shown.FormID());
}

} // namespace
} // namespace vl::test
