#include "RecordedMidiControl.h"
#include "WindowFixture.h"

#include <QAction>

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
    ASSERT_NE(window->PlaybackCursorLayerID, 0);
    layrix::ILayrix& lx = *window->Layrix1();
    clsRenderResults& results = window->Pages.Results();
    results.SelectAcc(window->Score().GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1)->GetAccoordItem(2));
    const float zoom = window->DrawKit->GetZoomin();
    EXPECT_NEAR(lx.GetLayerXpos(window->PlaybackCursorLayerID), results.GetAccBarX1() * zoom, 1.0);
    saveScreenshot(shown(*window), "playback-cursor.png");

    // Ctrl+F2 stops whatever plays; the next tick takes the cursor away.
    choose("mnuEndPlayback");
    window->Timer1_Timer();
    EXPECT_EQ(window->PlaybackCursorLayerID, 0);
    EXPECT_EQ(control->devices.sent().size(), 20u)
        << "16 programs, two notes on, the first off, and the second off at Stop";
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
    saveScreenshot(shown(*window), "zoom-50.png");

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
    EXPECT_EQ(window->CurrentVoice, 2);
    EXPECT_TRUE(window->menuEntry("mnuVoice", 2)->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuVoice", 1)->isChecked());

    choose("mnuScrollView");
    EXPECT_EQ(window->CurrentPage, 0);
    EXPECT_TRUE(window->menuEntry("mnuScrollView")->isChecked());
    EXPECT_FALSE(window->menuEntry("mnuPageView")->isChecked());
    choose("mnuPageView");
    EXPECT_EQ(window->CurrentPage, 1);

    messages.queueInput("-5");
    choose("mnuChangeMatenCount");
    window->Timer1_Timer();
    EXPECT_EQ(window->SyncMaatCount(), 1);
    EXPECT_EQ(window->Score().GetSyncMaatCount(), 1);
}

} // namespace
} // namespace vl::test
