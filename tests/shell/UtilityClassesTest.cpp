/*
 * Checks three utility classes. It covers VMSort's ordering and one-based lookup, and
 * VMDebugging's caller report. It also covers UCGetFiles' walk of a folder tree, with its trailing
 * slashes, depth-first order and handling of linked and missing folders.
 */
#include "velmora/shell/UCGetFiles.h"
#include "velmora/shell/VMDebugging.h"

#include "platform/lang/RuntimeError.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace shelltest {
namespace {

namespace fs = std::filesystem;

TEST(VMSortTest, KeepsTextsInCharacterCodeOrder) {
    vl::VMSort list;
    // Character code order puts every capital before every small letter, so B comes before a. Item
    // counts from 1 and throws past Count.
    for (const char* text : {"b", "a", "B"}) list.Add(text);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1), "B");
    EXPECT_EQ(list.Item(2), "a");
    EXPECT_EQ(list.Item(3), "b");
    EXPECT_THROW(list.Item(4), platform::RuntimeError);
}

TEST(VMDebuggingTest, ReportListsEachCallerOnceWithItsCalleesSorted) {
    vl::VMDebugging recorder;
    // A line without a bar is ignored, the repeated a|b is listed once, and callers sort with 0
    // before a. Each report line ends in CRLF.
    for (const char* line : {"a|b", "a|c", "a|b", "no bar here", "0|x"}) recorder.Process(line);
    EXPECT_EQ(recorder.Results(), "0 -> x\r\na -> b c\r\n");
}

TEST(UCGetFilesTest, WalksTheTreeDepthFirstWithoutFollowingLinkedFolders) {
    testsupport::useIsolatedConfigFolder();
    const fs::path root = fs::path(std::getenv("XDG_CONFIG_HOME")) / "tree";
    fs::create_directories(root / "b" / "deep");
    fs::create_directories(root / "a");
    for (const fs::path& file : {root / "top.txt", root / "a" / "one.vl2", root / "b" / "deep" / "two.vl2"})
        std::ofstream(file) << "x";
    // The link points back at the root, so a walker that followed linked folders would never end;
    // loop appears in neither list.
    fs::create_directory_symlink(root, root / "loop");

    vl::UCGetFiles walker;
    const std::string r = root.string() + "/";
    // Folder names end in a slash, and the root comes first, then each child before its own
    // children and a before b.
    EXPECT_EQ(walker.GetDirectories(root.string()), (std::vector<std::string>{r, r + "a/", r + "b/", r + "b/deep/"}));
    EXPECT_EQ(walker.GetFiles(root.string()),
              (std::vector<std::string>{r + "top.txt", r + "a/one.vl2", r + "b/deep/two.vl2"}));
    EXPECT_EQ(walker.GetDirectories(r + "a"), std::vector<std::string>{r + "a/"});

    // A missing folder gives no files but makes GetDirectories throw.
    EXPECT_TRUE(walker.GetFiles(r + "missing").empty());
    EXPECT_THROW(walker.GetDirectories(r + "missing"), platform::RuntimeError);
}

} // namespace
} // namespace shelltest
