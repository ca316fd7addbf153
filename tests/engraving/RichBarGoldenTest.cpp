#include "GoldenFile.h"
#include "GoldenPicture.h"
#include "LayoutFixture.h"
#include "tests/support/RealKit.h"

#include "tools/page-render/FixtureDocuments.h"

#include "velmora/engraving/BarDrawing.h"
#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace vl;
using namespace vl::test;

namespace {

struct ChordSpec {
    std::initializer_list<int32_t> notes; // empty for a rest
    int32_t duration;
    int32_t flags = 0;
    std::initializer_list<std::pair<int32_t, int32_t>> accidentals = {}; // entered: NoteNr, CrossCode
    int32_t restSign = -1;
    bool tuplet = false;
    int32_t dots = 0;
};

using pagerender::widthOf;

void fill(clsMaat& maat, std::initializer_list<ChordSpec> chords) {
    for (const ChordSpec& spec : chords) {
        auto chord = spec.restSign >= 0 ? addRest(maat, spec.restSign, spec.duration, widthOf(spec.duration))
                                        : addNotes(maat, spec.notes, spec.duration, spec.flags, widthOf(spec.duration));
        for (auto [noteNr, code] : spec.accidentals) chord->SetNoteCrosses(noteNr, code);
        chord->IsTuplet(spec.tuplet);
        chord->PeriodCount(spec.dots);
        if (spec.duration >= kHalf) chord->NoteOpen(true);
        if (spec.duration >= kWhole) chord->UseStick(false);
    }
}

// One bar of one G-clef staff in 4/4 without key, every voice in use:
// voice 1 sixteenths under one beam, beamed triplet eighths, a chord with a
// second and an accidental cluster, a dotted eighth with a sixteenth;
// voice 2 a rest, a flat and a dotted half below the staff; voice 3
// triplet quarters under a bracket and a half rest; voice 4 a whole note
// above the staff. The shown accidentals and the layout come as a redraw
// makes them.
void buildRichBar(clsSyncMaatGroep& score) {
    score.Constructor(std::make_shared<clsCalcMaatSync>());
    score.WantSyncMaatCount(1);
    score.EverySyncMaatMustHaveMatenCount(4);
    clsSyncMaat& bar = *score.GetSyncMaatItem(1);
    bar.KeySignatureNr(1);
    bar.GetMaatGroupItemEx(1, 1)->clef(1);
    fill(*bar.GetMaatGroupItemEx(1, 1),
         {{{1}, kSixteenth, 2},
          {{2}, kSixteenth, 2, {{2, 1}}},
          {{3}, kSixteenth, 2},
          {{4}, kSixteenth, 2},
          {{4}, kTripletEighth, 1, {}, -1, true},
          {{3}, kTripletEighth, 1, {}, -1, true},
          {{2}, kTripletEighth, 1, {}, -1, true},
          {{2, 3, 5}, kQuarter, 0, {{2, 1}, {3, 3}, {5, 1}}},
          {{4}, 288, 1, {}, -1, false, 1},
          {{3}, kSixteenth, 2}});
    fill(*bar.GetMaatGroupItemEx(1, 2),
         {{{}, kQuarter, 0, {}, sign::kQuarterRest}, {{8}, kQuarter, 0, {{8, 3}}}, {{11}, kHalf, 0, {}, -1, false, 1}});
    fill(*bar.GetMaatGroupItemEx(1, 3),
         {{{-1}, kTripletQuarter, 0, {}, -1, true},
          {{0}, kTripletQuarter, 0, {}, -1, true},
          {{1}, kTripletQuarter, 0, {}, -1, true},
          {{}, kHalf, 0, {}, sign::kHalfRest}});
    fill(*bar.GetMaatGroupItemEx(1, 4), {{{-3}, kWhole}});
    layOutChangedBars(score);
}

constexpr double kBarX = 400, kStaffY = 500;
constexpr int32_t kTint = 0xE0F0FF;

// The staff, its opening bar line and the bar, drawn in a page group.
void drawRichBar(clsSyncMaat& bar, clsLYXNoot& kit, const std::shared_ptr<Canvas>& canvas, ChordResults* results,
                 int32_t mode) {
    const int32_t page = canvas->AddLayerGroup();
    const double width = bar.WUnits();
    kit.DrawBar(page, kBarX - 200, kStaffY, width + 200);
    kit.DrawMeasureEnd(page, kBarX - 200, kStaffY, 280, 0, false);
    kit.DrawMeasureEnd(page, kBarX + width, kStaffY, 280, 0, true);
    BarDrawing(bar).RenderTo(canvas, kit, results, nullptr, page, 1, kBarX, kStaffY, 1, mode, width, kWhole, kTint,
                             kQuarter);
}

std::string resultRecordsOf(const RecordingResults& results) {
    std::ostringstream out;
    for (const auto& r : results.chords)
        out << "chord at " << r.chord.lock()->XunitsInMeasure() << " spans " << r.xL << " to " << r.xR << "\n";
    for (const auto& r : results.notes) out << "note " << r.noteNr << " layer L" << r.layer << "\n";
    return out.str();
}

} // namespace

class RichBar : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        buildRichBar(score);
    }
    clsSyncMaat& bar() { return *score.GetSyncMaatItem(1); }

    clsSyncMaatGroep score;
};

TEST_F(RichBar, StructureWithAllVoicesShown) {
    const int32_t from = canvas.mark();
    drawRichBar(bar(), kit(), sharedCanvas(), nullptr, 0);
    expectGolden("rich-bar-1.txt", "width " + std::to_string(bar().WUnits()) + "\n" + canvas.dump(from));
}

TEST_F(RichBar, StructureWhileVoiceThreeIsEdited) {
    renderedAt(0.1f);
    RecordingResults results;
    const int32_t from = canvas.mark();
    drawRichBar(bar(), kit(), sharedCanvas(), &results, 3);
    expectGolden("rich-bar-edit-0.1.txt", canvas.dump(from) + resultRecordsOf(results));
}

TEST(RichBarPixels, TheRealArtworkDrawsTheBarExactly) {
    // The kits first: the bar's beam groups keep using their canvas until
    // the score goes.
    RealKit real(programPictures());
    RealKit synthetic(std::make_unique<SyntheticPictures>());
    clsSyncMaatGroep score;
    buildRichBar(score);
    clsSyncMaat& bar = *score.GetSyncMaatItem(1);
    const double pageWidth = kBarX + bar.WUnits() + 200, pageHeight = 1200;

    real.kit.Render(real.canvas, 0.5f);
    const std::shared_ptr<Canvas> canvas(std::shared_ptr<Canvas>{}, &real.canvas);
    const int32_t paper = real.canvas.AddLayerGroup();
    real.kit.DrawColorRect(paper, 0xFFFFFF, 0, 0, pageWidth, pageHeight);
    drawRichBar(bar, real.kit, canvas, nullptr, 0);
    const QImage print = real.image(int(pageWidth * 0.5), int(pageHeight * 0.5));
    expectGoldenPicture("rich-bar-0.5.png", print);
    EXPECT_TRUE(print.save(QString::fromStdString(screenshotPath("rich-bar-0.5.png"))));

    real.canvas.RemoveAllSubLayers(0);
    const int32_t page = real.canvas.AddLayerGroup();
    real.kit.DrawColorRect(page, 0xFFFFFF, 0, 0, pageWidth, pageHeight);
    drawRichBar(bar, real.kit, canvas, nullptr, 3);
    EXPECT_TRUE(real.image(int(pageWidth * 0.5), int(pageHeight * 0.5))
                    .save(QString::fromStdString(screenshotPath("rich-bar-edit-0.5.png"))));

    // The same bar with the test's synthetic glyphs: every glyph a framed
    // box, so the placement shows plainly.
    synthetic.kit.Render(synthetic.canvas, 0.5f);
    const std::shared_ptr<Canvas> syntheticCanvas(std::shared_ptr<Canvas>{}, &synthetic.canvas);
    synthetic.kit.DrawColorRect(synthetic.canvas.AddLayerGroup(), 0xFFFFFF, 0, 0, pageWidth, pageHeight);
    drawRichBar(bar, synthetic.kit, syntheticCanvas, nullptr, 0);
    EXPECT_TRUE(synthetic.image(int(pageWidth * 0.5), int(pageHeight * 0.5))
                    .save(QString::fromStdString(screenshotPath("rich-bar-synthetic-0.5.png"))));
}
