/*
 * Checks how clsAllePaginas breaks a score's bars into lines and its lines into pages, and which
 * lines it hands the drawer for one page. Each test builds bars of chosen widths and redraws one
 * page through the fixture. It then compares the requested lines and the page records the layout
 * keeps. A last test checks the clsBlueFadeCol colour ramp.
 */
#include "LayoutFixture.h"

#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vl;
using namespace vl::test;

namespace {

// A score whose bars have the given widths (an empty bar is 100 wide; a
// chord makes up the rest).
std::unique_ptr<clsSyncMaatGroep> scoreOfWidths(const std::vector<int32_t>& widths, int32_t staves) {
    auto score = emptyBars(int32_t(widths.size()), staves);
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] > 100)
            addNotes(*score->GetSyncMaatItem(int32_t(i + 1))->GetMaatGroupItem(1), {4}, kQuarter, 0, widths[i] - 100);
    return score;
}

// One requested line: its first and last bar, its x span, its y and its stretch flag. The
// defaulted == lets whole vectors of lines be compared at once.
struct Line {
    int32_t first, last;
    double x1, x2, y;
    bool stretch;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "bars " << l.first << "-" << l.last << " x " << l.x1 << "-" << l.x2 << " y " << l.y
               << (l.stretch ? " stretched" : "");
}

// Draws nothing; remembers the lines asked for and answers a natural width
// of 1000 a bar.
class RecordingLines : public StaffLineDrawer {
public:
    int32_t drawLine(const StaffLineRequest& line) override {
        drawn.push_back({line.StartMaatNr, line.EndMaatNr, line.x1, line.x2, line.y, line.stretch});
        // This natural width is what GetMaxX later reports: a seven-bar line gives 7000, and all
        // 70 bars in the scroll view give 70000.
        return 1000 * (line.EndMaatNr - line.StartMaatNr + 1);
    }
    std::vector<Line> drawn;
};

struct Recorded {
    int32_t first, last, page;
    bool operator==(const Recorded&) const = default;
};

} // namespace

class PageLayout : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // The lines expected below put the first line of page 1 at y 1800 and the first line of
        // later pages at 750. The score's first line starts at x 1000 and the others at 500, and
        // every line ends at 7652.
        layout.SetPageLayout(1800, 750, 1000, 500, 7652, 10135);
    }

    void redraw(const clsSyncMaatGroep& score, int32_t staves, int32_t page) {
        lines.drawn.clear();
        layout.Redraw(sharedCanvas(), score, lines, kit(), kParent, score.GetSyncMaatCount(), staves, page);
    }

    // The first bar of every line and its page, from the measure records.
    std::vector<int32_t> pagesOfBars(int32_t bars) {
        // One entry per bar, starting from bar 1, each the page the measure records give that bar.
        std::vector<int32_t> pages;
        for (int32_t bar = 1; bar <= bars; ++bar) pages.push_back(layout.ResultsMeasure().GetPageNrByMeasure(bar));
        return pages;
    }

    clsAllePaginas layout;
    RecordingLines lines;
};

TEST_F(PageLayout, LinesFillPagesFourThenFiveToAPageForTwoStaves) {
    EXPECT_EQ(layout.GetMaxPageNr(), 100) << "before the first redraw";
    EXPECT_EQ(layout.GetMaxX(), 0);
    // Bars 1000 wide: six on the first line (from 1000), seven on every
    // other (from 500).
    auto score = scoreOfWidths(std::vector<int32_t>(70, 1000), 2);
    // Page 1 holds bars 1-6 and then bars 7-27 in three lines of seven. Page 2 holds five lines up
    // to bar 62, and page 3 the rest. With two staves the lines are 1820 apart.
    redraw(*score, 2, 2);
    EXPECT_EQ(layout.GetMaxPageNr(), 3);
    const std::vector<Line> page2 = {{28, 34, 500, 7652, 750, true},
                                     {35, 41, 500, 7652, 2570, true},
                                     {42, 48, 500, 7652, 4390, true},
                                     {49, 55, 500, 7652, 6210, true},
                                     {56, 62, 500, 7652, 8030, true}};
    EXPECT_EQ(lines.drawn, page2);
    EXPECT_EQ(layout.GetMaxX(), 7000) << "the last line drawn";

    redraw(*score, 2, 1);
    ASSERT_EQ(lines.drawn.size(), 4u);
    EXPECT_EQ(lines.drawn[0], (Line{1, 6, 1000, 7652, 1800, true})) << "only the score's first line starts further in";
    // Four lines start at 1800, 1820 apart, so the last sits at 1800 + 3 × 1820 = 7260.
    EXPECT_EQ(lines.drawn[3].y, 7260);

    // A record added by hand shows that the next redraw empties Results even though it draws
    // nothing.
    layout.Results().AddLine(0, 0, 100, 1, 1);
    redraw(*score, 2, 9);
    EXPECT_TRUE(lines.drawn.empty()) << "a page beyond the last draws nothing";
    EXPECT_EQ(layout.GetMaxX(), 7000) << "and keeps the width of the last line drawn";
    EXPECT_EQ(layout.Results().lineCount(), 0) << "yet the records are emptied";
    EXPECT_EQ(layout.ResultsMeasure().GetPageNrByMeasure(70), 3) << "and the line records complete";

    redraw(*score, 2, 0);
    ASSERT_EQ(lines.drawn.size(), 1u);
    EXPECT_EQ(lines.drawn[0], (Line{1, 70, 0, 6000, 0, false})) << "the scroll view: one unbroken line";
    EXPECT_EQ(layout.GetMaxX(), 70000);
    EXPECT_EQ(layout.ResultsMeasure().GetPageNrByMeasure(28), 2) << "pages as the page view lays them out";
}

TEST_F(PageLayout, BarsBreakOnlyPastTheRightLimit) {
    struct Case {
        const char* what;
        std::vector<int32_t> widths;
        std::vector<Recorded> lines;
    };
    // With one staff the first line runs from 1000 to 7652. 3000 + 3652 ends exactly on 7652 and
    // stays, while 3653 passes it and breaks. A bar that passes the limit on its own still takes a
    // line, and the next bar opens another.
    const Case cases[] = {
        {"a bar that ends on the limit stays", {3000, 3652, 100}, {{1, 2, 1}, {3, 3, 1}}},
        {"one unit more breaks", {3000, 3653, 100}, {{1, 1, 1}, {2, 3, 1}}},
        {"a first bar wider than the line stays on it", {7000, 100}, {{1, 1, 1}, {2, 2, 1}}},
        {"and one wider than any line", {9000, 100, 100}, {{1, 1, 1}, {2, 3, 1}}},
        {"a bar wider than any line gets one of its own", {200, 9000, 200}, {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}}},
    };
    for (const Case& test : cases) {
        auto score = scoreOfWidths(test.widths, 1);
        redraw(*score, 1, 1);
        std::vector<Recorded> drawn;
        for (const Line& line : lines.drawn) drawn.push_back({line.first, line.last, 1});
        EXPECT_EQ(drawn, test.lines) << test.what;
    }
}

TEST_F(PageLayout, ASystemTallerThanAPageTakesAPageForEachLine) {
    // Ten staves fit below 750 but not below 1800: page 1 holds no line.
    auto ten = scoreOfWidths(std::vector<int32_t>(14, 1000), 10);
    redraw(*ten, 10, 1);
    EXPECT_TRUE(lines.drawn.empty());
    // Lines still break by width, six bars then seven, but each line takes a page of its own,
    // starting at page 2.
    EXPECT_EQ(pagesOfBars(14), (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4}));

    // Eleven staves fit nowhere: each line still takes one page, not one a
    // bar.
    auto eleven = scoreOfWidths(std::vector<int32_t>(14, 1000), 11);
    redraw(*eleven, 11, 3);
    EXPECT_EQ(layout.GetMaxPageNr(), 4);
    EXPECT_EQ(pagesOfBars(14), (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4}));
    // Page 3 holds just the second line, placed at the top y of a later page.
    EXPECT_EQ(lines.drawn, (std::vector<Line>{{7, 13, 500, 7652, 750, true}}));
}

TEST(BlueFade, TheRampRisesThroughBlueAndCyanAndFallsBack) {
    // Steps past 1023 repeat the ramp: 1324 gives what 300 does, which is 0xFF0000 plus 44 (300 -
    // 256) in the middle byte. Negative steps give 0.
    const std::pair<int32_t, int32_t> steps[] = {
        {0, 0},          {255, 0xFF0000},  {256, 0xFF0000}, {511, 0xFFFF00}, {512, 0xFFFF00},
        {767, 0xFF0000}, {768, 0xFF0000},  {1023, 0},       {1024, 0},       {1024 + 300, 0xFF0000 + 44 * 256},
        {-5, 0},         {-1024 - 100, 0},
    };
    for (auto [step, colour] : steps) EXPECT_EQ(clsBlueFadeCol::BlueFadeCol(step), colour) << step;
}
