/*
 * Tests clsRecentFilesList, which keeps four recent paths that it loads from setting keys "1" to
 * "4". New paths go at the front, a removed path closes the gap, OnChange is raised before the
 * list is stored, and a failing store is reported by message boxes. It also tests that
 * RecentFileCaption doubles ampersands. The fixture records the stored keys at each event, so
 * tests can see the order of event and store.
 */
#include "velmora/services/SettingKeys.h"
#include "velmora/services/clsRecentFilesList.h"

#include "ShellTestSupport.h"
#include "platform/lang/MessageService.h"
#include "platform/sys/Settings.h"
#include "tests/support/ErrorNumberOf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using vl::clsRecentFilesList;

namespace {

std::vector<std::string> entries(const clsRecentFilesList& list) {
    std::vector<std::string> out;
    // RecentFilesItem is 1-based, so items 1 to 4 are the whole list.
    for (int i = 1; i <= 4; ++i) out.push_back(list.RecentFilesItem(i));
    return out;
}

std::vector<std::string> stored() {
    std::vector<std::string> out;
    for (int i = 1; i <= 4; ++i)
        out.push_back(platform::getSetting(vl::kRecentFilesApp, vl::kRecentFilesSection, std::to_string(i), "<none>"));
    return out;
}

void store(const std::vector<std::string>& paths) {
    // Keys are numbered from 1, and with fewer than four paths the remaining keys are left
    // unwritten.
    for (size_t i = 0; i < paths.size(); ++i)
        platform::saveSetting(vl::kRecentFilesApp, vl::kRecentFilesSection, std::to_string(i + 1), paths[i]);
}

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override { testsupport::useIsolatedConfigFolder(); }

    // Counts events and records what was stored when each was raised.
    void listen(clsRecentFilesList& list) {
        // Each event takes a snapshot of the stored keys, which shows whether the store has
        // happened yet.
        connection_ = list.OnChange().Connect([this] { storedAtEvent.push_back(stored()); });
    }

    std::vector<std::vector<std::string>> storedAtEvent;

private:
    vl::ChangeEvent<>::Connection connection_;
};

} // namespace

TEST_F(RecentFiles, AddingPutsNewestFirstAndDropsTheOldest) {
    store({"/s/a.vl2", "/s/b.vl2", "", ""});
    clsRecentFilesList list;
    EXPECT_EQ(entries(list), (std::vector<std::string>{"/s/a.vl2", "/s/b.vl2", "", ""}));
    listen(list);

    list.RecentFilesAdd("/s/c.vl2");
    list.RecentFilesAdd("/s/d.vl2");
    // The trace is [a,b,"",""] to [c,a,b,""] to [d,c,a,b] to [E,d,c,a], so b, the oldest entry, is
    // dropped.
    list.RecentFilesAdd("/s/E.vl2");
    const std::vector<std::string> full{"/s/E.vl2", "/s/d.vl2", "/s/c.vl2", "/s/a.vl2"};
    EXPECT_EQ(entries(list), full);
    EXPECT_EQ(stored(), full);
    ASSERT_EQ(storedAtEvent.size(), 3u);
    // The event comes before the list is stored.
    EXPECT_EQ(storedAtEvent[2], (std::vector<std::string>{"/s/d.vl2", "/s/c.vl2", "/s/a.vl2", "/s/b.vl2"}));
}

TEST_F(RecentFiles, APathAlreadyListedChangesNothingButOneDifferingInCaseIsAnotherFile) {
    store({"/s/one.vl2", "/s/two.vl2", "/s/a.vl2", ""});
    clsRecentFilesList list;
    listen(list);
    // Clearing the keys shows whether the next add writes anything.
    platform::deleteSetting(vl::kRecentFilesApp);

    // An already listed path is not moved to the front, raises no event and stores nothing.
    list.RecentFilesAdd("/s/a.vl2");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"/s/one.vl2", "/s/two.vl2", "/s/a.vl2", ""}));
    EXPECT_TRUE(storedAtEvent.empty());
    EXPECT_EQ(stored(), (std::vector<std::string>(4, "<none>"))); // nothing written

    // The comparison is case-sensitive, so "/s/A.vl2" is a new entry: it goes in front and fills
    // the empty slot without dropping anything.
    list.RecentFilesAdd("/s/A.vl2");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"/s/A.vl2", "/s/one.vl2", "/s/two.vl2", "/s/a.vl2"}));
    EXPECT_EQ(storedAtEvent.size(), 1u);
}

TEST_F(RecentFiles, RemovingMovesLaterEntriesUpAndAlwaysRaisesAndStores) {
    store({"/s/1.vl2", "/s/2.vl2", "/s/3.vl2", "/s/4.vl2"});
    clsRecentFilesList list;
    listen(list);

    list.RemoveItem("/s/2.vl2");
    const std::vector<std::string> after{"/s/1.vl2", "/s/3.vl2", "/s/4.vl2", ""};
    EXPECT_EQ(entries(list), after);
    EXPECT_EQ(stored(), after);

    // With the keys cleared, removing absent paths still raises an event and stores the unchanged
    // list. That makes three events in all.
    platform::deleteSetting(vl::kRecentFilesApp);
    list.RemoveItem("/s/not-there.vl2");
    list.RemoveItem("/S/1.VL2"); // exact comparison: not the same file
    EXPECT_EQ(entries(list), after);
    EXPECT_EQ(stored(), after);
    EXPECT_EQ(storedAtEvent.size(), 3u);

    // Removing the last entry leaves one more empty slot at the end.
    list.RemoveItem("/s/4.vl2");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"/s/1.vl2", "/s/3.vl2", "", ""}));
}

TEST_F(RecentFiles, ItemZeroIsEmptyAndOtherNumbersAreOutOfRange) {
    store({"/s/1.vl2"});
    const clsRecentFilesList list;
    EXPECT_EQ(list.RecentFilesItem(0), "");
    EXPECT_EQ(list.RecentFilesItem(1), "/s/1.vl2");
    // Numbers below 0 or above 4 raise the subscript-out-of-range error instead of returning text.
    for (int i : {-1, 5, 100})
        EXPECT_EQ(errorNumberOf([&] { list.RecentFilesItem(i); }), platform::ErrSubscriptOutOfRange) << i;
}

TEST_F(RecentFiles, ABrokenStoreIsReportedAndTheListGoesOnInMemory) {
    platform::RecordingMessageService boxes;
    shelltest::breakSettingsStore(vl::kRecentFilesApp);
    clsRecentFilesList list;
    // The constructor reads each of the four keys and reports each failure.
    EXPECT_EQ(boxes.count(), 4u); // one read per entry
    list.RecentFilesAdd("/s/new.vl2");
    EXPECT_EQ(list.RecentFilesItem(1), "/s/new.vl2");
    // Adding a path still updates the list in memory, and each of the four failed saves shows a
    // box.
    EXPECT_EQ(boxes.count(), 8u);
    EXPECT_EQ(boxes.last().text, "Can't save to registry.");
}

// Each "&" is doubled so that the caption shows a literal ampersand, which turns "&&" into "&&&&".
TEST(RecentFileCaption, AmpersandsShowAsThemselves) {
    const struct {
        const char* path;
        const char* caption;
    } cases[] = {
        {"/s/Rock & Roll.vl2", "/s/Rock && Roll.vl2"},
        {"/s/&&.vl2", "/s/&&&&.vl2"},
        {"/s/plain.vl2", "/s/plain.vl2"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(vl::RecentFileCaption(c.path), c.caption);
}
