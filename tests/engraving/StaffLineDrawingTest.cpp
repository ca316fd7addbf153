/*
 * Tests StaffLineDrawing, which draws one line of bars across all of a score's staves and returns
 * the line's natural width. Scores are built from emptyBars with notes, repeats, voltas and key,
 * clef and time changes, then laid out by clsAllePaginas. Its Redraw hands each line to a
 * StaffLineDrawer. WatchedLines sits in that path and records each request, its natural width and
 * the x where the real drawing ended. The tests then redraw those lines alone, stretched or not,
 * and read back the canvas layers and the bar and text results that Select_ and TextResults
 * expose.
 */
#include "LayoutFixture.h"

#include "tools/page-render/FixtureDocuments.h"
#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/PaginaNotenbalkWidths2.h"
#include "velmora/engraving/StaffLineDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/clsInstrumentsDBase.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace vl;
using namespace vl::test;

namespace {

// A new document: ten empty bars of 4/4 without key on a piano's two staves.
std::unique_ptr<clsSyncMaatGroep> newDocument() {
    auto s = emptyBars(10, 2);
    // Item numbers are 1-based: the first bar, then its first and second staves.
    clsSyncMaat& first = *s->GetSyncMaatItem(1);
    first.SetTimeSignature(4, 4);
    first.KeySignatureNr(1);
    first.GetMaatGroupItem(1)->clef(1);
    first.GetMaatGroupItem(2)->clef(2);
    return s;
}

// Forty bars of two staves with music of uneven widths, repeats (a right
// repeat straight before a left one among them), a volta with its text,
// and key, clef and time changes, some falling on the first bar of a line.
std::unique_ptr<clsSyncMaatGroep> richScore() {
    auto s = newDocument();
    // The score grows to 40 bars, and every bar gets two staves' worth of voices before any notes
    // are added.
    s->WantSyncMaatCount(40);
    s->EverySyncMaatMustHaveMatenCount(2 * clsSyncMaat::kVoicesPerStaff);
    auto bar = [&](int32_t m) -> clsSyncMaat& { return *s->GetSyncMaatItem(m); };
    for (int32_t m = 1; m <= 40; ++m) {
        // Widths vary with m % 7 and m % 5, so bars are uneven and lines break after differing bar
        // counts.
        addNotes(*bar(m).GetMaatGroupItem(1), {4, 6}, kHalf, 0, 300 + 97 * (m % 7));
        addNotes(*bar(m).GetMaatGroupItem(2), {2}, kHalf, 0, 250 + 61 * (m % 5));
    }
    bar(4).RepeatLeft(1);
    bar(6).RepeatRight(1);
    bar(6).RepeatLineType(3);
    bar(6).RepeatText("1.");
    // Bar 6 closes a repeat with volta text "1.", and bar 7 opens another straight after it.
    bar(7).RepeatLeft(1);
    bar(7).RepeatLineType(1);
    bar(9).KeySignatureNr(4);
    bar(12).GetMaatGroupItem(2)->clef(1);
    bar(15).SetTimeSignature(3, 4);
    bar(16).RepeatRight(2);
    // Bars 18, 24, 30 and 36 change key: 24 and 36 take number 2, while 18 and 30 take number 5.
    for (int32_t m = 18; m <= 40; m += 6) bar(m).KeySignatureNr(m % 4 == 0 ? 2 : 5);
    bar(23).SetTimeSignature(6, 8);
    bar(40).RepeatRight(1);
    return s;
}

// One call seen by WatchedLines: the request, the width drawLine returned, and the end x read
// right after the call.
struct DrawnLine {
    StaffLineRequest request;
    int32_t natural;
    double end;
};

// Draws through the real drawing and keeps what each line asked for, its
// natural width and where it ended.
class WatchedLines : public StaffLineDrawer {
public:
    explicit WatchedLines(StaffLineDrawing& drawing) : drawing_(drawing) {}
    int32_t drawLine(const StaffLineRequest& line) override {
        // Delegates first, so lastLineEnd already reflects this line when it is stored.
        const int32_t natural = drawing_.drawLine(line);
        drawn.push_back({line, natural, drawing_.lastLineEnd()});
        return natural;
    }
    std::vector<DrawnLine> drawn;

private:
    StaffLineDrawing& drawing_;
};

} // namespace

class StaffLines : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        // Two staff entries, matching the two staves of every score here.
        staffTable.Add("Piano", "Pno.", 1, 1, 1, 0);
        staffTable.Add("", "", -1, 1, 1, 0);
        // Text results are cleared against the shared canvas, so name and bar-number bitmaps are
        // counted per test.
        layout.TextResults().Clear(sharedCanvas(), kit(), kParent);
    }

    // mode and staves go straight into the drawing; staves defaults to the piano's two.
    StaffLineDrawing drawing(const clsSyncMaatGroep& s, int32_t mode, int32_t staves = 2) {
        return StaffLineDrawing(
            {sharedCanvas(), s, staffTable, kit(), layout.Results(), layout.TextResults(), kParent, mode, staves});
    }

    clsInstrumentsDBase staffTable;
    clsAllePaginas layout;
};

TEST_F(StaffLines, StretchedLinesEndAtTheRightLimitAndNaturalLinesAtTheirMeasuredWidth) {
    const std::unique_ptr<clsSyncMaatGroep> scores[] = {newDocument(), richScore()};
    // The rich document the page goldens draw, with its shown accidentals
    // and whole-bar rests as a redraw makes them.
    auto document = pagerender::richDocument({canvas, kit(), kParent});
    for (int32_t bar = 1; bar <= document->SyncMaatCount(); ++bar)
        document->Score.GetSyncMaatItem(bar)->HandleFakeRests();
    layOutChangedBars(document->Score);
    const clsSyncMaatGroep* fixtures[] = {scores[0].get(), scores[1].get(), &document->Score};
    int32_t linesSeen = 0;
    for (const clsSyncMaatGroep* s : fixtures) {
        const int32_t bars = s->GetSyncMaatCount();
        StaffLineDrawing lines = drawing(*s, 1);
        WatchedLines watched(lines);
        // Page 1 is drawn first and GetMaxPageNr is read afterwards. The remaining pages then feed
        // more lines into the same watcher.
        layout.Redraw(sharedCanvas(), *s, watched, kit(), kParent, bars, 2, 1);
        const int32_t pages = layout.GetMaxPageNr();
        for (int32_t page = 2; page <= pages; ++page)
            layout.Redraw(sharedCanvas(), *s, watched, kit(), kParent, bars, 2, page);
        if (bars >= 24) {
            EXPECT_GE(pages, 2) << "the rich scores run onto a second page";
        }

        for (const DrawnLine& line : watched.drawn) {
            const StaffLineRequest& l = line.request;
            const std::string what = "bars " + std::to_string(l.StartMaatNr) + "-" + std::to_string(l.EndMaatNr);
            // Stretched lines, as Redraw draws them, end exactly at their right limit x2.
            EXPECT_NEAR(line.end, l.x2, 1e-6) << what;

            PaginaNotenbalkWidths2 widths;
            widths.RedrawEx(*s, kit(), l.StartMaatNr, l.EndMaatNr, bars, 2);
            // A positive measures scale for the line's width means the bars fit in it.
            EXPECT_GT(widths.GetMeasuresScale(int32_t(l.x2 - l.x1)), 0) << what << " is a fixture of no clamp";

            // Results are cleared so that the lookup below sees only this line's bars.
            layout.Results().Clear();
            lines.RedrawEx(l.StartMaatNr, l.EndMaatNr, bars, l.x1, l.x2, l.y, true);
            // A point one unit inside the line start and 140 below its top must select the first
            // bar, whose recorded x equals x1.
            layout.Results().Select_(l.x1 + 1, l.y + 140);
            EXPECT_EQ(layout.Results().GetMaatNr(), l.StartMaatNr)
                << what << ": the line's beginning selects its first bar";
            EXPECT_EQ(layout.Results().GetBarX(), l.x1) << what;

            // Drawn unstretched, the same bars return the natural width Redraw saw, and the line
            // ends at x1 plus that width.
            EXPECT_EQ(lines.RedrawEx(l.StartMaatNr, l.EndMaatNr, bars, l.x1, l.x2, l.y, false), line.natural) << what;
            EXPECT_NEAR(lines.lastLineEnd() - l.x1, line.natural, 1e-6) << what << " unstretched";
            ++linesSeen;
        }
    }
    // Requiring at least 13 lines across the three scores keeps the loop from passing with nothing
    // checked.
    EXPECT_GE(linesSeen, 13);
}

// The layers drawn since a mark, each as it shows (without its numbers),
// so that two drawings can be compared.
std::multiset<std::string> layersSince(const RecordingCanvas& canvas, int32_t mark) {
    // Strips the leading "L<id> <- L<id> " layer and parent ids, so equal drawings at different
    // ids compare equal; only the first dump line of each layer is kept.
    static const std::regex numbers("^L[0-9]+ <- L[0-9]+ ");
    // A multiset keeps duplicates, since several layers can look alike.
    std::multiset<std::string> layers;
    for (int32_t id = mark; id < canvas.layerCount(); ++id) {
        const std::string line = canvas.dump(id);
        layers.insert(std::regex_replace(line.substr(0, line.find('\n')), numbers, ""));
    }
    return layers;
}

// The scroll view draws a long line only where it is seen: a part of the
// line draws its bars exactly as the whole line does, keeps every bar's
// place, and records only the bars it draws.
TEST_F(StaffLines, APartOfALineDrawsItsBarsAsTheWholeLineDoesAndNoOthers) {
    auto s = richScore();
    StaffLineDrawing lines = drawing(*s, 1);
    std::vector<double> wholeStarts, partStarts;
    int32_t mark = canvas.mark();
    // The span ±1e300 makes every bar visible, and wholeStarts receives each bar's start x.
    const int32_t natural = lines.drawLine({1, 40, 40, 0, 6000, 0, false, -1e300, 1e300, &wholeStarts});
    const std::multiset<std::string> whole = layersSince(canvas, mark);
    ASSERT_EQ(wholeStarts.size(), 40u);
    EXPECT_TRUE(std::is_sorted(wholeStarts.begin(), wholeStarts.end()));

    // From the middle of bar 12 to the middle of bar 20.
    const double left = (wholeStarts[11] + wholeStarts[12]) / 2, right = (wholeStarts[19] + wholeStarts[20]) / 2;
    layout.Results().Clear();
    mark = canvas.mark();
    // Narrowing the span changes neither the natural width nor any bar start.
    EXPECT_EQ(lines.drawLine({1, 40, 40, 0, 6000, 0, false, left, right, &partStarts}), natural);
    const std::multiset<std::string> part = layersSince(canvas, mark);
    EXPECT_EQ(partStarts, wholeStarts);
    // Fewer than half the layers are drawn, and each layer of the part occurs in the whole at
    // least as often.
    EXPECT_LT(part.size() * 2, whole.size()) << "the bars outside are not drawn";
    for (const std::string& layer : part) EXPECT_GE(whole.count(layer), part.count(layer)) << layer;

    for (int32_t bar = 1; bar <= 40; ++bar) {
        // 150 past each bar's start, at row 140, hits that bar only if it was recorded; unrecorded
        // bars give 0.
        layout.Results().Select_(wholeStarts[size_t(bar - 1)] + 150, 140);
        const bool drawn = bar >= 12 && bar <= 20;
        EXPECT_EQ(layout.Results().GetMaatNr(), drawn ? bar : 0) << "bar " << bar;
    }
}

TEST_F(StaffLines, ALineWithNoRoomForItsBarsKeepsTheirWidths) {
    auto s = richScore();
    StaffLineDrawing lines = drawing(*s, 1);
    PaginaNotenbalkWidths2 widths;
    // Bars 8–9 measured on their own: the fixed part, made up of the line start and bar 9's key
    // change, already exceeds the 400 units between 1000 and 1400.
    widths.RedrawEx(*s, kit(), 8, 9, 40, 2);
    ASSERT_GT(widths.GetConstWidth(), 400) << "a key change and the line's beginning";
    const int32_t natural = lines.RedrawEx(8, 9, 40, 1000, 1400, 1800, true);
    // With no room left, the bars keep their natural widths, so the result is the fixed width plus
    // the measures width.
    EXPECT_EQ(natural, widths.GetConstWidth() + widths.GetMeasuresWidth());
    EXPECT_NEAR(lines.lastLineEnd() - 1000, natural, 1e-6) << "the line runs past its limit instead of mirroring";
    // Squeezing leaves no layer with a negative width.
    for (int32_t id = 1; id < canvas.layerCount(); ++id) EXPECT_GE(canvas.layer(id).width, 0) << canvas.dump(id);
}

TEST_F(StaffLines, ALineOfNoBarsDrawsOnlyItsBeginning) {
    auto s = newDocument();
    StaffLineDrawing lines = drawing(*s, 0);
    // End bar 0 before start bar 1 gives a line with no bars; mode 0 here.
    const int32_t natural = lines.RedrawEx(1, 0, 10, 1000, 7652, 1800, true);
    // Only the line beginning counts: 20 + 230 + key width + 140, and key number 1 has width 0.
    EXPECT_EQ(natural, 20 + 230 + kit().GetKeySignatureWidth(1) + 140);
    EXPECT_NEAR(lines.lastLineEnd(), 1000 + natural, 1e-6);
    // With no bars, nothing is recorded for lookup.
    EXPECT_EQ(layout.Results().lineCount(), 0);

    auto empty = emptyBars(0, 2);
    StaffLineDrawing none = drawing(*empty, 0);
    const int32_t mark = canvas.mark();
    // A score of zero bars returns 0 and adds no layer.
    EXPECT_EQ(none.RedrawEx(1, 0, 0, 1000, 7652, 1800, true), 0);
    EXPECT_EQ(canvas.mark(), mark) << "a score without bars draws nothing";
}

TEST_F(StaffLines, TheLastBarClosesTheScoreThenEveryBarEndsWithABarLine) {
    struct Case {
        int32_t repeatRight;
        std::vector<std::string> closing;
    };
    // Layers after the last "measure tint" are the closing ones. RepeatRight 1 adds two sign 24
    // layers, at 1800 and 2710, between signs 28 and 104. RepeatRight 2 replaces them with sign
    // 104 at 2942 and 2992.
    const Case cases[] = {
        {0, {"sign 28 at 2815,1800 size 40x1190 colour 0xFF0000", "sign 104 at 2992,1800 size 8x1190 colour 0xFF0000"}},
        {1,
         {"sign 28 at 2815,1800 size 40x1190 colour 0xFF0000", "sign 24 at 2815,1800 size 40x60 colour 0xFF0000",
          "sign 24 at 2815,2710 size 40x60 colour 0xFF0000", "sign 104 at 2992,1800 size 8x1190 colour 0xFF0000"}},
        {2, {"sign 104 at 2942,1800 size 8x1190 colour 0xFF0000", "sign 104 at 2992,1800 size 8x1190 colour 0xFF0000"}},
    };
    for (const Case& test : cases) {
        auto s = newDocument();
        s->GetSyncMaatItem(10)->RepeatRight(test.repeatRight);
        StaffLineDrawing lines = drawing(*s, 1);
        const int32_t mark = canvas.mark();
        // Bars 9–10 of 10, stretched between 500 and 3000, so bar 10 is the score's last bar.
        lines.RedrawEx(9, 10, 10, 500, 3000, 1800, true);
        std::vector<std::string> drawn = drawnSince(mark);
        size_t lastTint = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].starts_with("measure tint")) lastTint = i;
        EXPECT_EQ(std::vector<std::string>(drawn.begin() + std::ptrdiff_t(lastTint + 1), drawn.end()), test.closing)
            << "RepeatRight " << test.repeatRight;
    }
}

TEST_F(StaffLines, OnlyTheFirstLineShowsFullNamesAndLaterLinesTheirFirstBarNumber) {
    auto s = newDocument();
    StaffLineDrawing lines = drawing(*s, 0);
    const int32_t mark = canvas.mark();
    // Bars 1–4 start the score. The later line, bars 5–10 at x 500 and y 2710, is drawn afterwards
    // on the same text results.
    lines.RedrawEx(1, 4, 10, 1000, 7652, 1800, true);
    EXPECT_EQ(layout.TextResults().bitmaps().size(), 1u) << "one name for the braced piano staves";
    lines.RedrawEx(5, 10, 10, 500, 7652, 2710, true);
    // Two more text bitmaps: the short name and bar 5's number.
    EXPECT_EQ(layout.TextResults().bitmaps().size(), 3u) << "a short name and the bar number";
    const std::vector<std::string> drawn = drawnSince(mark);
    // Exactly one layer sits at (550, 2500): 50 past the line start and 210 above the line's top.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const std::string& layer) { return layer.find(" at 550,2500 ") != std::string::npos; }),
              1)
        << "the bar number above the top staff";
    for (const std::string& layer : drawn)
        EXPECT_NE(layer.find("colour 0x000000"), std::string::npos)
            << layer << ": everything is black while all voices show";
}
