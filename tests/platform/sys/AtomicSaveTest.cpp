#include "platform/sys/AtomicFile.h"
#include "platform/sys/FileErrors.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"
#include "platform/sys/Settings.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/ErrorNumberOf.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A fresh, empty folder of the test's own.
std::string testFolder() {
    testsupport::useIsolatedConfigFolder();
    const std::string folder = configFolder() + "/files";
    fs::create_directories(folder);
    return folder;
}

// The number of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// Settings kept under version control elsewhere and linked into place stay
// linked; the file behind the link gets the change.
TEST(AtomicSave, SettingsSavedThroughALinkKeepTheLink) {
    const std::string folder = testFolder();
    const std::string real = folder + "/real.ini";
    writeFileAtomically(real, "[Options]\nOld=1\n");
    fs::create_symlink(real, settingsFilePath("Linked"));
    saveSetting("Linked", "Options", "Language", "NL");
    EXPECT_TRUE(fs::is_symlink(settingsFilePath("Linked")));
    EXPECT_EQ(getSetting("Linked", "Options", "Language"), "NL");
    EXPECT_EQ(getSetting("Linked", "Options", "Old"), "1");
    EXPECT_NE(readWholeFile(real)->find("Language=NL"), std::string::npos);

    // A link to a file not made yet: the file is made where the link points.
    fs::create_symlink(folder + "/later.ini", settingsFilePath("Dangling"));
    saveSetting("Dangling", "Options", "Key", "v");
    EXPECT_TRUE(fs::is_symlink(settingsFilePath("Dangling")));
    EXPECT_EQ(readWholeFile(folder + "/later.ini"), "[Options]\nKey=v\n\n");
}

TEST(AtomicSave, SettingsOfANameAtTheLengthLimitSave) {
    testsupport::useIsolatedConfigFolder();
    const std::string app(251, 'a'); // "<251 characters>.ini" is the longest file name
    saveSetting(app, "Options", "Key", "value");
    EXPECT_EQ(getSetting(app, "Options", "Key"), "value");
    EXPECT_EQ(namesIn(configFolder()), (std::set<std::string>{app + ".ini", "settings.lock"}));
}

// A save killed half-way leaves the old file and nothing beside it: the
// temporary file has no name until the save is committed.
TEST(AtomicSave, KilledSaveLeavesNothingBehind) {
    const std::string folder = testFolder();
    const std::string target = folder + "/score.vl2";
    writeFileAtomically(target, "old");
    const int killed = testsupport::runInChild([&] {
        AtomicFileWriter writer;
        writer.open(target);
        const std::string block(1 << 20, 'x');
        writer.write(block.data(), block.size());
        ::raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(killed, 128 + SIGKILL);
    EXPECT_EQ(readWholeFile(target), "old");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"score.vl2"});
}

// Where a save had to name its temporary file (a file system without
// unnamed files, or a kill between naming and renaming), the next save of
// the same file removes what an ended process left; a save still running
// keeps its file, and files of other names stay.
TEST(AtomicSave, NextSaveRemovesLeftoversOfEndedSaves) {
    const std::string folder = testFolder();
    const std::string target = folder + "/score.vl2";
    const std::string ended = ".score.vl2." + std::to_string(endedProcess()) + "-7.tmp";
    const std::string running = ".score.vl2." + std::to_string(::getppid()) + "-1.tmp";
    const std::set<std::string> others{".other.vl2." + std::to_string(endedProcess()) + "-1.tmp", ".score.vl2.tmp",
                                       ".score.vl2.12x-1.tmp", "score.vl2.1-1.tmp"};
    for (const std::string& name : others) writeFileAtomically(folder + "/" + name, "keep");
    writeFileAtomically(folder + "/" + ended, "left over");
    writeFileAtomically(folder + "/" + running, "in progress");
    writeFileAtomically(target, "new");
    std::set<std::string> expected = others;
    expected.insert({"score.vl2", running});
    EXPECT_EQ(namesIn(folder), expected);
}

TEST(AtomicSave, FullDiskIsReportedAsSuchAndKeepsTheOldFile) {
    const std::string folder = testFolder();
    const std::optional<int> result = testsupport::onSmallFileSystem(folder, "64k", [&] {
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        saveSetting("Full", "Options", "Small", "kept");
        const int error = errorNumberOf([] { saveSetting("Full", "Options", "Big", std::string(200'000, 'x')); });
        if (getSetting("Full", "Options", "Small") != "kept" || getSetting("Full", "Options", "Big") != "") return 1;
        return error;
    });
    if (!result) GTEST_SKIP() << "no mount namespace for a small file system here";
    EXPECT_EQ(*result, ErrDiskFull);
}

// Two programs (or windows) saving settings at one moment: each reads, changes
// and writes the file, and neither may write over the other's change.
TEST(AtomicSave, WritersAtTheSameMomentLoseNoChange) {
    testsupport::useIsolatedConfigFolder();
    constexpr int kWriters = 6, kChanges = 15;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            for (int k = 0; k < kChanges; ++k) {
                const std::string key = std::to_string(w) + "-" + std::to_string(k);
                saveSetting("Shared", "Keys", key, "v");
                const auto lock = RegistryStore::lockForChange();
                RegistryStore store = RegistryStore::load();
                store.setValue("HKEY_CLASSES_ROOT\\Key" + key, "", "v");
                store.save();
            }
        });
    }
    for (auto& writer : writers) writer.join();
    const RegistryStore store = RegistryStore::load();
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kChanges; ++k) {
            const std::string key = std::to_string(w) + "-" + std::to_string(k);
            EXPECT_EQ(getSetting("Shared", "Keys", key), "v") << key;
            EXPECT_TRUE(store.keyExists("HKEY_CLASSES_ROOT\\Key" + key)) << key;
        }
    }
}
