#include "tests/support/PlayerSources.h"

#include "ravelle/RavelleControls.h"
#include "ravelle/RavelleGuids.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/QtApplication.h"

#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/IsolatedConfig.h"
#include "tests/support/Patience.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

// The player as a host meets it: made by ProgID from libRavelle.so, with the
// real MIDI output control from libSonavox.so (silent without a device).
TEST(PlayerLibrary, PlaysThroughTheRealMidiControlAndShowsWhereItIs) {
    platform::ui::ensureApplication();
    testsupport::useIsolatedConfigFolder();
    ASSERT_EQ(com::registerLibrary(platform::dataPath("libRavelle.so")), com::S_OK);
    ASSERT_EQ(com::registerLibrary(platform::dataPath("libSonavox.so")), com::S_OK);

    com::ComPtr<com::IDispatch> player = com::createInstance(ravelle::kUCPlayMusicVersionIndependentProgId);
    testsupport::expectEveryListedMemberAnswers<ravelle::_UCPlayMusic>(player.get());
    QWidget* window = platform::ui::controlWindow(player.get());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->findChild<QWidget*>("MIDI2")); // the MIDI output control sits on it
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    auto voice = com::makeObject<MusicSource>(std::vector<SourceNote>{{7, 1, 0, 10}, {7, 1, 384, 9}});
    auto sync = com::makeObject<SyncSource>();
    auto vtable = player.as<ravelle::_UCPlayMusic>();
    vtable->ClearAll();
    vtable->Add(voice.get(), 1);
    // Two quarter notes at 240 a minute: half a second. A loaded machine may
    // keep this thread waiting past their end, so a player that no longer
    // plays must already have reached the end of the piece.
    vtable->RenderMusic(sync.get(), 240);
    const bool playing = com::callByName(player.get(), "IsPlaying").toBool();
    EXPECT_TRUE(playing || vtable->get_PlayingTimeStamp() >= 768);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vtable->IsPlaying(); }, testsupport::kPatienceMs));
    com::callByName(player.get(), "Update");
    EXPECT_EQ(vtable->get_MeasureNr(), 1);
    EXPECT_GE(vtable->get_PlayingTimeStamp(), 768);
    EXPECT_EQ(window->findChild<QLabel*>("labTime")->text(), "Time: 1 0");

    const char* folder = std::getenv("VELMORA_SCREENSHOTS");
    ASSERT_TRUE(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grab().save(QString(folder) + "/player.png"));
    com::callByName(player.get(), "RenderMusicStop");
}
