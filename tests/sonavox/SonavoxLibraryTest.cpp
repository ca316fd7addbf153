/*
 * Checks that registering the library writes its ProgID, version-independent ProgID and CLSID keys
 * and that unregistering removes them, then creates the control through the registry alone and
 * drives it by name, by DISPID and through its own interfaces. The fixture prepares the config
 * folder before each test and, after it, clears the program folder override and calls
 * freeUnusedLibraries.
 */
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/IMidiOutputState.h"

#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace com;

namespace {

// Registry keys are written as backslash-separated paths under this root.
const std::string kClasses = "HKEY_CLASSES_ROOT\\";

std::string libraryPath() { return platform::dataPath("libSonavox.so"); }

class SonavoxLibrary : public ::testing::Test {
protected:
    void SetUp() override { testsupport::useIsolatedConfigFolder(); }
    void TearDown() override {
        // Cleared here as well as in the test body, so a failed ASSERT that leaves the test early
        // does not carry the override into the next test.
        platform::setProgramFolderOverride("");
        freeUnusedLibraries();
    }
};

} // namespace

TEST_F(SonavoxLibrary, RegistersBothProgIdsAndUnregisters) {
    ASSERT_EQ(registerLibrary(libraryPath()), S_OK);
    const auto reg = platform::RegistryStore::load();
    const std::string clsid = formatGuid(sonavox::CLSID_MIDI2);
    const std::string clsidKey = kClasses + "CLSID\\" + clsid;
    EXPECT_EQ(reg.value(kClasses + sonavox::kMIDI2ProgId), "MIDI2 Class");
    EXPECT_EQ(reg.value(kClasses + sonavox::kMIDI2ProgId + "\\CLSID"), clsid);
    EXPECT_EQ(reg.value(kClasses + sonavox::kMIDI2VersionIndependentProgId), "MIDI2 Class");
    EXPECT_EQ(reg.value(kClasses + sonavox::kMIDI2VersionIndependentProgId + "\\CurVer"), sonavox::kMIDI2ProgId);
    EXPECT_EQ(reg.value(clsidKey), "MIDI2 Class");
    EXPECT_EQ(reg.value(clsidKey + "\\ProgID"), sonavox::kMIDI2ProgId);
    EXPECT_EQ(reg.value(clsidKey + "\\VersionIndependentProgID"), sonavox::kMIDI2VersionIndependentProgId);
    // The server path must equal the canonical path, so a relative or linked libraryPath has to
    // resolve to the same string.
    EXPECT_EQ(reg.value(clsidKey + "\\InprocServer32"), std::filesystem::canonical(libraryPath()).string());

    ASSERT_EQ(unregisterLibrary(libraryPath()), S_OK);
    const auto after = platform::RegistryStore::load();
    // Whole keys must be gone after unregistering, not just their values.
    for (const std::string& key :
         {kClasses + sonavox::kMIDI2ProgId, kClasses + sonavox::kMIDI2VersionIndependentProgId, clsidKey})
        EXPECT_FALSE(after.keyExists(key)) << key;
}

// Created through the registry alone (the program folder is elsewhere) and
// called by name, as the editor and the dialogs call it.
TEST_F(SonavoxLibrary, CreatedByProgIdAndCalledByName) {
    ASSERT_EQ(registerLibrary(libraryPath()), S_OK);
    // With the program folder elsewhere, the library can only be found through the registered
    // InprocServer32 path.
    platform::setProgramFolderOverride("/nonexistent");
    {
        ComPtr<IDispatch> midi = createInstance(sonavox::kMIDI2ProgId);
        ASSERT_TRUE(midi);
        testsupport::expectEveryListedMemberAnswers<sonavox::IMIDI2>(midi.get());
        EXPECT_EQ(std::size(sonavox::IMIDI2::dispatchMembers), 11u);
        // The lower-case name still finds DISPID 5, so name lookup here does not depend on case.
        EXPECT_EQ(dispidOfName(midi.get(), "timedoutaddnote"), 5);

        EXPECT_EQ(callByName(midi.get(), "OutSelected").toLong(), 1);
        putProperty(midi.get(), "OutSelected", Variant(int32_t{4}));
        EXPECT_EQ(getProperty(midi.get(), "OutSelected").toLong(), 4);
        putProperty(midi.get(), "PlayingTimeStamp", Variant(int32_t{768}));
        // A property put by name reads back the same through its DISPID.
        EXPECT_EQ(callByDispid(midi.get(), sonavox::IMIDI2::DISPID_PlayingTimeStamp).toLong(), 768);

        // Refused values succeed like every member; nothing is queued.
        callByName(midi.get(), "TimedOutAddNote", 0, 17, 60, 100);
        callByName(midi.get(), "TimedOutProgramChange", 0, 1, 200);
        callByName(midi.get(), "TimedOutClear");

        // The built-in synthesizer is always the last device. Where it cannot
        // sound either, the control plays silently, never fails, and says why.
        const int32_t count = callByName(midi.get(), "OutCount").toLong();
        ASSERT_GE(count, 1);
        EXPECT_EQ(callByName(midi.get(), "OutName", count).toString(), "Built-in GM synthesizer");
        // An index past the device count gives an empty name.
        EXPECT_EQ(callByName(midi.get(), "OutName", count + 1).toString(), "");
        if (!std::filesystem::exists("/dev/snd/seq")) {
            // With no sequencer device on the machine, the built-in synthesizer is the only
            // device.
            EXPECT_EQ(count, 1);
        }
        callByName(midi.get(), "Start", 0, 120);
        auto state = midi.as<sonavox::IMidiOutputState>();
        ASSERT_TRUE(state);
        int32_t problem = -1;
        EXPECT_EQ(state->GetOutputProblem(&problem), S_OK);
        EXPECT_TRUE(problem == sonavox::OutputOpened || problem == sonavox::OutputNoAudio) << problem;
        callByName(midi.get(), "End");
        EXPECT_EQ(callByName(midi.get(), "IsPlaying").toLong(), 0);
        // After End the timestamp reads 0 again, although 768 was put earlier.
        EXPECT_EQ(callByName(midi.get(), "PlayingTimeStamp").toLong(), 0);

        auto direct = midi.as<sonavox::IMIDI2>();
        ASSERT_TRUE(direct);
        int32_t selected = 0;
        EXPECT_EQ(direct->put_OutSelected(2), S_OK);
        EXPECT_EQ(direct->get_OutSelected(&selected), S_OK);
        EXPECT_EQ(selected, 2);
    }
    // The version-independent ProgID also resolves while the program folder still points
    // elsewhere.
    EXPECT_TRUE(createInstance(sonavox::kMIDI2VersionIndependentProgId));
    platform::setProgramFolderOverride("");
    EXPECT_EQ(unregisterLibrary(libraryPath()), S_OK);
}
