/*
 * Checks that help and error page paths point into the html subfolder of the program folder and
 * that the error window caption follows the current language. The fixture points the program
 * folder at a fresh temporary folder for each process. It writes page files on demand and sets the
 * language back to English on tear-down, so later tests start from English.
 */
#include "velmora/services/HtmlPages.h"
#include "velmora/services/clsLanguageChange.h"

#include "ShellTestSupport.h"
#include "platform/sys/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class HtmlPages : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        // The process id in the folder name keeps concurrent test processes from sharing or
        // deleting each other's pages.
        folder_ = fs::temp_directory_path() / ("vl-html-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "html");
        platform::setProgramFolderOverride(folder_.string());
    }
    void TearDown() override {
        platform::setProgramFolderOverride("");
        fs::remove_all(folder_);
        // The error page test switches the program-wide language to Dutch, so it is reset here.
        vl::gclsLanguageChange().Change("ENG");
    }
    // Only the file's existence matters to these tests, so the content is minimal.
    void page(const std::string& name) { std::ofstream(folder_ / "html" / name) << "<html></html>"; }
    std::string path(const std::string& name) const { return (folder_ / "html" / name).string(); }

    fs::path folder_;
};

} // namespace

TEST_F(HtmlPages, HelpPageOfTheLanguageElseTheEnglishOne) {
    page("HelpENG.htm");
    // Before HelpNL.htm exists, a Dutch request resolves to the English help page.
    EXPECT_EQ(vl::HelpPagePath("NL"), path("HelpENG.htm")); // no Dutch page
    page("HelpNL.htm");
    // With both pages present, an empty code and a code made of path parts still resolve to the
    // English page.
    const struct {
        const char* language;
        const char* page;
    } cases[] = {
        {"NL", "HelpNL.htm"},
        {"ENG", "HelpENG.htm"},
        {"", "HelpENG.htm"},
        {"../../etc/passwd", "HelpENG.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(vl::HelpPagePath(c.language), path(c.page)) << c.language;
}

// No page file is created here, so the error page path is expected even when the file is absent.
// Number 12 under NL gives Error12NL.htm, and the caption's "Error" becomes "Fout".
TEST_F(HtmlPages, ErrorPageAndCaptionFollowTheCurrentLanguage) {
    vl::gclsLanguageChange().Change("ENG");
    EXPECT_EQ(vl::ErrorPagePath(4), path("Error4ENG.htm"));
    EXPECT_EQ(vl::ErrorWindowCaption(4), "Error #4");
    vl::gclsLanguageChange().Change("NL");
    EXPECT_EQ(vl::ErrorPagePath(12), path("Error12NL.htm"));
    EXPECT_EQ(vl::ErrorWindowCaption(12), "Fout #12");
}
