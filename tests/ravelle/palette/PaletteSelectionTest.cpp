/*
 * Tests which item cells get a highlight as SelectItem calls and ticks of UpdateSelected follow
 * each other. A Step is either a SelectItem call or, when naam is null, one tick. The cells are
 * read from the items whose HighlightLayerID is nonzero. The cases cover the rule each menu name
 * follows: one tool at a time, toggling, one of three, or no group at all. Two further tests check
 * that removed highlights delete their compositor layers and that the running timer applies a
 * choice within one period.
 */
#include "PaletteFixture.h"
#include "tests/support/Patience.h"

#include <QTimer>

using Cells = std::set<Cell>;

namespace {

// A call of SelectItem, or "tick" for a run of UpdateSelected.
struct Step {
    const char* naam;
    std::int32_t index;
};
// The null naam is what marks this step as a tick.
constexpr Step kTick{nullptr, 0};

struct SelectionCase {
    const char* title;
    std::vector<Step> steps;
    Cells highlighted; // after the steps
};

// The highlighted cells after the first tick of a fresh palette.
const Cells kInitial{{2, 0}, {7, 2}}; // the whole note and "Periods: 0"

} // namespace

class PaletteSelection : public PaletteFixture {};

// A second tick with no choice in between leaves the same cells.
TEST_F(PaletteSelection, NothingIsHighlightedBeforeTheFirstTickThenTheInitialTools) {
    EXPECT_TRUE(highlightedCells().empty());
    palette_->UpdateSelected();
    EXPECT_EQ(highlightedCells(), kInitial);
    palette_->UpdateSelected();
    EXPECT_EQ(highlightedCells(), kInitial);
}

TEST_F(PaletteSelection, ChoicesFollowTheRuleOfTheirMenuName) {
    const SelectionCase cases[] = {
        {"Select lights all three tabs and clears the other tools",
         {{"mnuNote", 420}, kTick},
         {{0, 0}, {0, 3}, {0, 6}, {7, 2}}},
        {"a shape, then an accidental: one mnuNote tool at a time",
         {{"mnuNote", 504}, kTick, {"mnuNote", 411}, kTick},
         {{0, 2}, {7, 2}}},
        {"the tuplet switches on", {{"mnuTuplet", 1}, kTick}, {{2, 0}, {7, 2}, {6, 2}}},
        {"and off again after a tick", {{"mnuTuplet", 1}, kTick, {"mnuTuplet", 1}, kTick}, kInitial},
        {"twice within one period act as once", {{"mnuTuplet", 1}, {"mnuTuplet", 1}, kTick}, {{2, 0}, {7, 2}, {6, 2}}},
        {"two tools chosen within one period both light until the next choice",
         {{"mnuNote", 4}, {"mnuNote", 7}, kTick},
         {{3, 0}, {4, 0}, {7, 2}}},
        {"dots are one of three", {{"mnuPeriods", 2}, kTick}, {{2, 0}, {9, 2}}},
        {"a name without a group lights nothing", {{"mnuChangeInstrumentsAndBars", 1}, kTick}, kInitial},
        {"no item bears mnuCrossMole", {{"mnuCrossMole", 1}, {"mnuCrossMole", 0}, kTick}, kInitial},
        {"names compare with their letter case", {{"MNUNOTE", 420}, {"mnunote", 420}, kTick}, kInitial},
        {"an index no item bears clears its name's tools", {{"mnuNote", 2}, kTick}, {{7, 2}}},
    };
    // Each case gets its own palette with its timer stopped, so no earlier case's choices carry
    // over and only the listed ticks run.
    for (const SelectionCase& c : cases) {
        auto palette = com::makeObject<ravelle::UCFormChoice>();
        palette->window()->findChild<QTimer*>("Timer1")->stop();
        // This first tick lights kInitial, so every case starts from the same cells.
        palette->UpdateSelected();
        for (const Step& step : c.steps) {
            if (step.naam)
                palette->SelectItem(step.naam, step.index);
            else
                palette->UpdateSelected();
        }
        // Read directly from this palette's items, because highlightedCells works on the fixture's
        // palette.
        Cells cells;
        for (const ravelle::PaletteItem& item : palette->selection().Items())
            if (item.HighlightLayerID != 0) cells.insert({item.Column, item.Row});
        EXPECT_EQ(cells, c.highlighted) << c.title;
    }
}

// The whole-note Select lights three cells where one was lit, adding two layers. Choosing mnuNote
// 1 restores kInitial, and the layer count falls back, which shows the removed layers left the
// compositor.
TEST_F(PaletteSelection, RemovedHighlightsLeaveTheCompositor) {
    palette_->UpdateSelected();
    const std::int32_t layers = lx().StatisticsGetLayerCount();
    palette_->SelectItem("mnuNote", 420);
    palette_->UpdateSelected();
    EXPECT_EQ(lx().StatisticsGetLayerCount(), layers + 2); // three Select cells for one whole note
    palette_->SelectItem("mnuNote", 1);
    palette_->UpdateSelected();
    EXPECT_EQ(lx().StatisticsGetLayerCount(), layers);
    EXPECT_EQ(highlightedCells(), kInitial);
}

// With the timer running, each expected set must appear within testsupport::kPatienceMs.
TEST_F(PaletteSelection, TheTimerBringsTheHighlightsWithinAPeriod) {
    window_->findChild<QTimer*>("Timer1")->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlightedCells() == kInitial; }, testsupport::kPatienceMs));
    palette_->SelectItem("mnuPeriods", 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlightedCells() == Cells{{2, 0}, {8, 2}}; }, testsupport::kPatienceMs));
}
