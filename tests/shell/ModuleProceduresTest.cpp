/*
 * Tests the shell helper procedures. These cover path helpers that accept both separators, min and
 * max over spans, FileExists, the form id counter, status text and error window calls routed
 * through replaceable services, and fatal errors. They also cover guarded setting reads and writes
 * that report failures in the current language, and storing the program's own path.
 */
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/ErrorWindow.h"
#include "velmora/services/SettingKeys.h"
#include "velmora/services/StatusText.h"
#include "velmora/services/clsLanguageChange.h"

#include "ShellTestSupport.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

// AddBackslash appends a backslash only to a path whose only separators are backslashes:
// "C:\\data" gets '\\', while "song.vl2" and a mixed path get '/', and a path already ending in a
// separator is unchanged. GetFileNameFromPath returns the text after the last separator of either
// kind, which is empty when the path ends in one.
TEST(ModuleProcedures, PathProceduresAcceptBothSeparators) {
    const struct {
        const char* path;
        const char* withBackslash;
        const char* stripped; // StripTrailingChar with the path's own separator
        const char* fileName;
    } cases[] = {
        {"C:\\data", "C:\\data\\", "C:\\data", "data"},
        {"C:\\data\\", "C:\\data\\", "C:\\data", ""},
        {"C:\\scores\\song.vl2", "C:\\scores\\song.vl2\\", "C:\\scores\\song.vl2", "song.vl2"},
        {"/home/anna/scores", "/home/anna/scores/", "/home/anna/scores", "scores"},
        {"/home/anna/scores/", "/home/anna/scores/", "/home/anna/scores", ""},
        {"/home/anna/song.vl2", "/home/anna/song.vl2/", "/home/anna/song.vl2", "song.vl2"},
        {"/mixed\\old/song.vl2", "/mixed\\old/song.vl2/", "/mixed\\old/song.vl2", "song.vl2"},
        {"song.vl2", "song.vl2/", "song.vl2", "song.vl2"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vl::AddBackslash(c.path), c.withBackslash);
        const std::string_view p = c.path;
        // A path with no '/' is stripped with '\\', so "song.vl2" comes back unchanged.
        const char separator = p.find('/') != std::string_view::npos ? '/' : '\\';
        EXPECT_EQ(vl::StripTrailingChar(c.path, separator), c.stripped);
        EXPECT_EQ(vl::GetFileNameFromPath(c.path), c.fileName);
    }
    // Only a trailing character is removed, so a matching 'b' in the middle is left alone.
    EXPECT_EQ(vl::StripTrailingChar("abc", 'b'), "abc");
}

TEST(ModuleProcedures, ArrayMinAndMaxKeepTheFirstOfEqualElements) {
    const struct {
        std::vector<double> list;
        double min;
        double max;
    } cases[] = {
        {{3, 7, 7, 2}, 2, 7},
        {{5}, 5, 5},
        {{-1.5, -3, 4.25}, -3, 4.25},
        {{1e300, -1e300}, -1e300, 1e300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vl::GetArrayMin(std::span<const double>(c.list)), c.min);
        EXPECT_EQ(vl::GetArrayMax(std::span<const double>(c.list)), c.max);
    }
    // 0 and -0 are equal: the earlier one stays.
    EXPECT_FALSE(std::signbit(*vl::GetArrayMin({0.0, -0.0})));
    EXPECT_TRUE(std::signbit(*vl::GetArrayMax({-0.0, 0.0})));
    // Callers pass literal lists of whole numbers too.
    EXPECT_EQ(vl::GetArrayMin<int32_t>({120, -4, 7}), -4);
    EXPECT_EQ(vl::GetArrayMax<int32_t>({120, -4, 7}), 120);
    // An empty span gives an empty optional rather than a value.
    EXPECT_FALSE(vl::GetArrayMin(std::span<const int32_t>()).has_value());
    EXPECT_FALSE(vl::GetArrayMax(std::span<const int32_t>()).has_value());
}

// FileExists follows symlinks and accepts only regular files. A link to a file counts, but a
// dangling link, a folder, a FIFO, /dev/null and an empty path do not.
TEST(ModuleProcedures, FileExistsOnlyForRegularFiles) {
    const fs::path dir = fs::temp_directory_path() / ("vl-file-exists-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "song.vl2") << "x";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0); // opening it would block
    fs::create_symlink(dir / "song.vl2", dir / "link.vl2");
    fs::create_symlink(dir / "gone.vl2", dir / "dangling.vl2");

    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {(dir / "song.vl2").string(), true},
        {(dir / "link.vl2").string(), true},
        {(dir / "folder").string(), false},
        {(dir / "pipe").string(), false},
        {(dir / "missing.vl2").string(), false},
        {(dir / "dangling.vl2").string(), false},
        {"/dev/null", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(vl::FileExists(c.path), c.exists) << c.path;
    fs::remove_all(dir);
}

TEST(ModuleProcedures, FormIdsCountFromZero) {
    // The counter is process-wide and starts at 0, so this expects no earlier call in the same
    // process.
    EXPECT_EQ(vl::GetNextFormID(), 0);
    EXPECT_EQ(vl::GetNextFormID(), 1);
}

TEST(ModuleProcedures, StatusTextAndErrorWindowGoThroughTheirServices) {
    platform::RecordingMessageService boxes;
    {
        // The recording services stay installed only for this block, and the headless service is
        // in place again after it.
        vl::RecordingStatusText status;
        vl::SetStatusText("Drawing everything.");
        vl::SetStatusText("Rendering Done");
        EXPECT_EQ(status.texts(), (std::vector<std::string>{"Drawing everything.", "Rendering Done"}));

        vl::RecordingErrorWindow errors;
        vl::ShowError("Drawing a Sign that doesn't exist.", 4);
        // ShowError hands only the number to the error window; the message text is not recorded.
        EXPECT_EQ(errors.numbers(), std::vector<int16_t>{4});
    }
    // Without a frame the last status text is kept quietly.
    vl::SetStatusText("headless");
    auto* headless = dynamic_cast<vl::HeadlessStatusText*>(&vl::statusTextService());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->text(), "headless");
    EXPECT_EQ(boxes.count(), 0u); // the error message is never a message box
}

TEST(ModuleProceduresDeathTest, AFatalErrorShowsTheErrorWindowThenEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Under English the child must write "Error #12" followed by the page name Error12ENG.htm to
    // stderr, and then exit with EXIT_FAILURE.
    EXPECT_EXIT(vl::ShowFatalError("unused", 12), ::testing::ExitedWithCode(EXIT_FAILURE), "Error #12.*Error12ENG.htm");
}

TEST(ModuleProcedures, GuardedSettingsReportFailuresInTheCurrentLanguage) {
    testsupport::useIsolatedConfigFolder();
    platform::RecordingMessageService boxes;
    // Dutch is set before the store breaks, so the Change itself stores without a box.
    vl::gclsLanguageChange().Change("NL");
    ASSERT_EQ(boxes.count(), 0u);

    // A missing key gives the caller's default.
    EXPECT_EQ(vl::GetSettingSafe("Velmora2", "First Time", "v1", "dflt"), "dflt");
    vl::SaveSettingSafe("Velmora2", "First Time", "v1", "TRUE");
    EXPECT_EQ(vl::GetSettingSafe("Velmora2", "First Time", "v1", "dflt"), "TRUE");
    EXPECT_EQ(boxes.count(), 0u);

    shelltest::breakSettingsStore("Velmora2");
    // A failed read gives an empty string and a Dutch "can't read" box.
    EXPECT_EQ(vl::GetSettingSafe("Velmora2", "First Time", "v1", "dflt"), ""); // not the default
    vl::SaveSettingSafe("Velmora2", "First Time", "v1", "TRUE");
    // Each failing call shows one box, with a Dutch caption and a plain OK button.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Kan niet lezen uit register.");
    EXPECT_EQ(boxes.boxes()[1].text, "Kan niet schrijven naar het register.");
    EXPECT_EQ(boxes.boxes()[1].caption, "Fout");
    EXPECT_EQ(boxes.boxes()[1].style, platform::MbOk);

    // Restore the store and English so later tests start clean.
    shelltest::repairSettingsStore("Velmora2");
    vl::gclsLanguageChange().Change("ENG");
}

TEST(ModuleProcedures, TheProgramPathIsTheRealExecutable) {
    testsupport::useIsolatedConfigFolder();
    vl::SaveProgramPath();
    const std::string stored =
        platform::getSetting(vl::kExePathSetting.app, vl::kExePathSetting.section, vl::kExePathSetting.key);
    // The stored path must equal the target of /proc/self/exe, the running binary itself.
    EXPECT_EQ(stored, fs::read_symlink("/proc/self/exe").string());
    EXPECT_TRUE(vl::FileExists(stored));
}
