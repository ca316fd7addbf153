/*
 * Counts what the palette repaints when its tick is run by hand. SetUp attaches a PaintCounter to
 * the window and runs one tick, so the initial choice is already shown before any test counts.
 * tick fires Timer1 at once and then delivers the paints it caused. countFromNow first delivers
 * paints left over from earlier actions and then resets the counter, so only paints from later
 * ticks are counted.
 */
#include "PaletteFixture.h"

#include "tests/support/PaintCounter.h"

#include <functional>
#include <memory>

using testsupport::PaintCounter;

// The palette's tick, run by hand: the fixture's timer is stopped, so no
// other tick comes between.
class PaletteTick : public PaletteFixture {
protected:
    void SetUp() override {
        PaletteFixture::SetUp();
        paints_ = std::make_unique<PaintCounter>(*window_);
        tick();
    }
    void tick() {
        testsupport::tickNow(*window_->findChild<QTimer*>("Timer1"));
        PaintCounter::deliverPendingPaints();
    }
    // What the ticks from now paint.
    void countFromNow() {
        PaintCounter::deliverPendingPaints();
        paints_->reset();
    }

    std::unique_ptr<PaintCounter> paints_;
};

TEST_F(PaletteTick, TicksWithoutAChangePaintNothing) {
    ASSERT_EQ(highlightedCells(), (std::set<Cell>{{2, 0}, {7, 2}})) << "the first tick shows the initial choice";
    countFromNow();
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(paints_->total(), 0);
}

// Each change makes the next tick repaint the three navigator controls and the tick after that
// paint nothing. Even putting back the same maximum counts as a change.
TEST_F(PaletteTick, TheTickAfterAChangeRepaintsTheNavigatorAndTheNextNothing) {
    const struct {
        const char* change;
        std::function<void(ravelle::UCFormChoice&)> make;
    } changes[] = {
        {"page", [](auto& p) { p.put_PageNr(3); }},
        {"page without event", [](auto& p) { p.SetPageNrNoEvent(2); }},
        {"page count of a new drawing", [](auto& p) { p.put_MaxPageNr(p.get_MaxPageNr()); }},
        {"tool", [](auto& p) { p.SelectItem("mnuPeriods", 1); }},
        {"language", [](auto& p) { p.put_language("NL"); }},
    };
    for (const auto& [change, make] : changes) {
        make(*palette_);
        countFromNow();
        tick();
        for (const char* control : {"btnPageDown", "txtPageNr", "btnPageUp"})
            EXPECT_GE(paints_->of(control), 1) << change << ": " << control;
        countFromNow();
        tick();
        EXPECT_EQ(paints_->total(), 0) << change;
    }
    // After the run, mnuPeriods 1 has moved the dots highlight from (7,2) to (8,2).
    EXPECT_EQ(highlightedCells(), (std::set<Cell>{{2, 0}, {8, 2}})) << "the tool's tick placed its highlight";
}
