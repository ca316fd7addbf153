/*
 * Checks the desktop registration of the document type and of the libraries. It covers the files
 * written under a data folder, and that a repeated registration writes nothing. It also checks
 * that outside validators accept the results when they are installed, that an unwritable folder
 * gives false without throwing, and that libraries are registered only while missing. filesUnder
 * snapshots a folder tree so that two runs can be compared whole, and run captures a shell
 * command's output for the validator tests.
 */
#include "velmora/shell/DocumentTypeRegistration.h"
#include "velmora/shell/LibraryRegistration.h"

#include "platform/com/ClassRegistry.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/RegistryStore.h"
#include "platform/ui/QtApplication.h"
#include "tests/support/IsolatedConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// Maps each regular file's path, relative to folder, to its bytes read in binary mode. Two
// snapshots are therefore equal only when the same files hold the same content. The iterator
// throws if folder does not exist.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = content.str();
    }
    return files;
}

// The command's output and exit status.
std::pair<int, std::string> run(const std::string& command) {
    std::string output;
    // Redirecting stderr into the pipe puts a tool's messages into the returned text, so a failing
    // expectation can print them.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    // A pipe that cannot be opened is reported as status -1 with no output, which the skip checks
    // treat like a missing tool.
    if (!pipe) return {-1, {}};
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose gives the wait status, which is 0 only when the command exited with 0; callers only
    // compare it against 0.
    return {::pclose(pipe), output};
}

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        platform::ui::ensureApplication();
        // data_ is a folder named data inside the folder XDG_CONFIG_HOME names, read only after
        // the isolated config folder is set up.
        data_ = std::string(std::getenv("XDG_CONFIG_HOME")) + "/data";
    }
    bool registerFor(const std::string& program) {
        // The result is true when registration wrote something; the repeat-run test expects false
        // when nothing differs.
        return vl::RegisterDocumentType(data_, program, platform::dataPath("images1", "doc.ico"));
    }
    std::string data_;
};

TEST(DesktopExecTest, ArgumentIsQuotedAndEscapedByTheDesktopEntryRules) {
    // Each path is wrapped in double quotes and % is doubled. A quote, $, backtick or backslash
    // gets a backslash, and every backslash is then doubled once more, so one backslash in the
    // path ends as four.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/velmora/velmora", R"("/opt/velmora/velmora")"},
        {"/opt/my music/velmora", R"("/opt/my music/velmora")"},
        {"/opt/100%/velmora", R"("/opt/100%%/velmora")"},
        {R"(/opt/a"b/velmora)", R"("/opt/a\\"b/velmora")"},
        {"/opt/$HOME/velmora", R"("/opt/\\$HOME/velmora")"},
        {"/opt/`id`/velmora", R"("/opt/\\`id\\`/velmora")"},
        {R"(/opt/back\slash/velmora)", R"("/opt/back\\\\slash/velmora")"},
    };
    for (const auto& [path, exec] : cases) EXPECT_EQ(vl::desktopExecArgument(path), exec) << path;
}

// Each start rewrites only what differs: a second run changes nothing.
TEST_F(RegistrationTest, SecondRunLeavesTheSameFiles) {
    // The quotes and the percent sign make the written entry depend on escaping, so the byte
    // comparison also covers escaped text.
    const std::string program = "/opt/my \"music\" 100%/velmora";
    EXPECT_TRUE(registerFor(program));
    const auto first = filesUnder(data_);
    EXPECT_TRUE(first.count("mime/packages/velmora.xml"));
    EXPECT_TRUE(first.count("applications/velmora.desktop"));
    EXPECT_TRUE(first.count("icons/hicolor/32x32/mimetypes/application-x-velmora2-document.png"));
    // Nothing differs on a second run, so it reports false and the tree stays byte for byte the
    // same. A new program path is a difference and is written again.
    EXPECT_FALSE(registerFor(program));
    EXPECT_EQ(filesUnder(data_), first);
    EXPECT_TRUE(registerFor("/opt/elsewhere/velmora"));
}

TEST_F(RegistrationTest, DesktopEntryIsValid) {
    // command -v exits non-zero when the tool is not found, and the test then skips rather than
    // fails.
    if (run("command -v desktop-file-validate").first != 0) GTEST_SKIP() << "desktop-file-validate is not installed";
    // The program path holds every character the quoting rules touch: $, backtick, %, backslash
    // and double quotes.
    registerFor("/opt/my $music `x`/100% \\ \"velmora\"");
    const auto [status, output] = run("desktop-file-validate '" + data_ + "/applications/velmora.desktop'");
    EXPECT_EQ(status, 0) << output;
    // Besides the exit status, any mention of error in the validator's output fails the test.
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST_F(RegistrationTest, MimeDatabaseGivesVl2FilesTheDocumentType) {
    if (run("command -v update-mime-database").first != 0) GTEST_SKIP() << "update-mime-database is not installed";
    registerFor("/opt/velmora/velmora");
    // globs2 is built by the mime database tool, so its presence shows the database was rebuilt
    // after registration. Its lines hold weight, type and pattern separated by colons, so the
    // search below ignores the weight.
    std::ifstream globs(data_ + "/mime/globs2");
    std::ostringstream content;
    content << globs.rdbuf();
    EXPECT_NE(content.str().find("application/x-velmora2-document:*.vl2"), std::string::npos) << content.str();
}

TEST_F(RegistrationTest, RegistrationThatCannotBeWrittenIsSilent) {
    fs::create_directories(fs::path(data_).parent_path());
    // A regular file takes the place of the data folder, so nothing can be created under it;
    // registration must return false and not throw.
    std::ofstream(data_ + "-file") << "x";
    EXPECT_FALSE(vl::RegisterDocumentType(data_ + "-file", "/opt/velmora", "/no/such/doc.ico"));
}

// The libraries beside the program are registered once; a class is then
// found by its entry.
TEST_F(RegistrationTest, MissingLibrariesAreRegisteredOnce) {
    // The first call reports at least four registered libraries; the second, with nothing missing,
    // reports none.
    const auto registered = vl::RegisterMissingLibraries();
    EXPECT_GE(registered.size(), 4u);
    EXPECT_TRUE(vl::RegisterMissingLibraries().empty());
    const auto store = platform::RegistryStore::load();
    // Keys are paths under the classes root joined with backslashes; a CLSID value under each prog
    // id shows the class can be found by name.
    EXPECT_TRUE(store.value(std::string(platform::kClassesRoot).append("\\LAYRIXLib.Layrix.1\\CLSID")).has_value());
    EXPECT_TRUE(store.value(std::string(platform::kClassesRoot).append("\\MIDI2.MIDI2.1\\CLSID")).has_value());
}

} // namespace
} // namespace shelltest
