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
        const double zoom = window->DrawKit->GetZoomin();
        return {(middle.x() - drawing->x() - frmTestVM::kSceneOrigin - window->Layrix1()->GetLayerXpos(0)) / zoom,
                (middle.y() - drawing->y() - frmTestVM::kSceneOrigin - window->Layrix1()->GetLayerYpos(0)) / zoom};
    }
    int inkShown() const { return inkIn(shown(*window), window->picMain()->geometry()); }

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
    EXPECT_EQ(frame->MIDIPlayFormID, window->FormID);
    EXPECT_EQ(window->Playback.PlaybackHelp.MeasureCount(), 10);
    control->playUntil(frame->MIDI21(), 1100, 120); // the second chord of bar 1
    window->Timer1_Timer();
    ASSERT_NE(window->View().PlaybackCursorLayerID(), 0);
    layrix::ILayrix& lx = *window->Layrix1();
    clsRenderResults& results = window->Pages.Results();
    results.SelectAcc(window->Score().GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1)->GetAccoordItem(2));
    const float zoom = window->DrawKit->GetZoomin();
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
    EXPECT_FLOAT_EQ(window->DrawKit->GetZoomin(), 0.5f);
    EXPECT_TRUE(window->menuEntry("mnuZoom", 5)->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuZoom", 2)->isChecked());
    EXPECT_EQ(window->History().count(), snapshots + 1);
    choose("mnuZoom", 5);
    EXPECT_EQ(window->History().count(), snapshots + 1) << "the same factor again draws nothing";

    messages.queueInput("abc");
    choose("mnuZoom", 7);
    EXPECT_FLOAT_EQ(window->DrawKit->GetZoomin(), 0.5f);
    EXPECT_TRUE(window->menuEntry("mnuZoom", 5)->isChecked()) << "no factor: the check marks stay";
    EXPECT_FALSE(window->menuEntry("mnuZoom", 7)->isChecked());
    messages.queueInput("0,75");
    choose("mnuZoom", 7);
    EXPECT_FLOAT_EQ(window->DrawKit->GetZoomin(), 0.75f);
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
    EXPECT_EQ(window->Layrix1()->GetLayerYpos(0), -frmTestVM::kSceneOrigin);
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

// The wheel over the score moves the vertical scroll bar, with Shift the
// horizontal one, by the bars' own steps, as over any scroll area.
TEST_F(WindowCommands, TheWheelOverTheScoreScrollsDownAndWithShiftSideways) {
    QWidget* score = window->picMain()->findChild<QWidget*>("Layrix1");
    ASSERT_NE(score, nullptr);
    auto turn = [&](int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at(frmTestVM::kSceneOrigin + 100, frmTestVM::kSceneOrigin + 100);
        QWheelEvent event(at, score->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(score, &event);
    };
    const int lines = QApplication::wheelScrollLines();
    turn(2, Qt::NoModifier);
    EXPECT_EQ(window->VScroll1()->value(), 2 * lines * window->VScroll1()->singleStep());
    EXPECT_EQ(window->HScroll1()->value(), 0);
    turn(-1, Qt::NoModifier);
    EXPECT_EQ(window->VScroll1()->value(), lines * window->VScroll1()->singleStep());
    turn(1, Qt::ShiftModifier);
    EXPECT_EQ(window->HScroll1()->value(), lines * window->HScroll1()->singleStep());
    EXPECT_EQ(window->VScroll1()->value(), lines * window->VScroll1()->singleStep());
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
    const int topLineRow = int(-down.value() * 10 * double(window->DrawKit->GetZoomin()));
    EXPECT_GT(inkIn(shown(*window), QRect(area.left(), area.top(), area.width(), topLineRow - 2)), 100)
        << "what stands above the top staff line is in view";
    saveScreenshot(shown(*window), "scroll-view-start.png");

    clsRenderResults& results = window->Pages.Results();
    auto recordedBarAt = [&](int32_t bar) {
        const std::optional<double> x = window->Pages.ScrollViewBarX(bar);
        if (!x) return -1;
        results.Select_(*x + 150, 140);
        return results.GetMaatNr();
    };
    EXPECT_EQ(recordedBarAt(1), 1);
    EXPECT_EQ(recordedBarAt(200), 0) << "the end of the line is far out of view";
    across.setValue(int(*window->Pages.ScrollViewBarX(200) / 10) - 20);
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
    EXPECT_EQ(frame->MIDIPlayFormID, shown.FormID);
}

} // namespace
} // namespace vl::test
