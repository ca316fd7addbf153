#include "FixtureFiles.h"
#include "FourPageScore.h"
#include "WindowFixture.h"

#include <cstdlib>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFourPages = fs::path(VELMORA_EDITOR_FIXTURES) / "four-pages.vl2";

using WindowPrinting = WindowFixture;

// The fixture of the printing tests and of the program's end-to-end runs is
// the generated score; after a deliberate change, VELMORA_UPDATE_GOLDENS
// writes it anew.
TEST_F(WindowPrinting, TheFourPageFixtureIsTheGeneratedScoreAndOpensOnFourPages) {
    auto made = newWindow();
    FillFourPageScore(made->Document());
    made->Timer1_Timer();
    EXPECT_EQ(made->Pages.GetMaxPageNr(), 4);
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) writeFile(kFourPages, written(*made));
    EXPECT_EQ(readFile(kFourPages), written(*made)) << kFourPages;

    auto opened = newWindow();
    opened->Constructor2(openReader(kFourPages).get(), kFourPages.string());
    opened->Timer1_Timer();
    EXPECT_EQ(opened->Pages.GetMaxPageNr(), 4);
    EXPECT_EQ(opened->PageWidth(), 8152);
    EXPECT_EQ(opened->PageHeight(), 10556);
    EXPECT_EQ(written(*opened), written(*made));
}

} // namespace
} // namespace vl::test
