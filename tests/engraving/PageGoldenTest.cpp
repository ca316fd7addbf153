#include "GoldenFile.h"
#include "GoldenPicture.h"
#include "LayoutFixture.h"
#include "tests/support/RealKit.h"

#include "tools/page-render/DocumentPictures.h"
#include "tools/page-render/FixtureDocuments.h"
#include "velmora/engraving/ScorePageDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

using namespace vl;
using namespace vl::test;

namespace {

// What the records of a redraw say, in page units: the page count and the
// natural width, the page of every bar, the middle line of every staff of
// every drawn bar and the count of drawn chords.
std::string recordsOf(clsAllePaginas& pages, const ScoreDocument& document) {
    std::ostringstream out;
    out << "pages " << pages.GetMaxPageNr() << " natural width " << pages.GetMaxX() << "\n";
    for (int32_t bar = 1; bar <= document.SyncMaatCount(); ++bar) {
        out << "bar " << bar << " page " << pages.ResultsMeasure().GetPageNrByMeasure(bar);
        for (int32_t staff = 1; staff <= document.GroepCount(); ++staff)
            out << " staff " << staff << " at " << pages.Results().GetBarYByMaatNrGroepNr(bar, staff);
        out << "\n";
    }
    out << "staff bars " << pages.Results().lineCount() << " chords " << pages.Results().chordCount() << "\n";
    return out.str();
}

std::string lookOf(const PageView& view) { return view.CurrentVoice == 0 ? "print" : "screen"; }

// A new document whose bar 1 holds, in its upper staff, twenty sixteenths
// 400 units apart: wider than the first line.
std::unique_ptr<ScoreDocument> newDocumentWithOverfullFirstBar(const ShapeContext& shapes) {
    auto document = pagerender::newDocument(shapes);
    clsMaat& wide = *document->Score.GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1);
    for (int32_t i = 0; i < 20; ++i) addNotes(wide, {i % 9}, kSixteenth, 2, 400);
    return document;
}

} // namespace

// Pages drawn on the recording canvas as the document window draws them:
// the score through the page layout, then the page's free shapes.
class PageStructure : public LayoutFixture {
protected:
    ShapeContext shapes() { return {canvas, kit(), pageGroup}; }

    std::string drawn(ScoreDocument& document, const PageView& view) {
        const int32_t from = canvas.mark();
        ScorePageDrawing::Redraw(
            pages, {sharedCanvas(), kit(), pageGroup, pagerender::PageKit::kPaperBitmap},
            {document.Score, document.Instruments, document.SyncMaatCount(), document.GroepCount()}, view);
        document.Shapes.Cleared();
        document.Shapes.Draw(view.CurrentPage, view.CurrentVoice >= 1);
        return canvas.dump(from) + recordsOf(pages, document);
    }

    int32_t pageGroup = canvas.AddLayerGroup();
    clsAllePaginas pages;
};

TEST_F(PageStructure, TheNewDocumentsFirstPage) {
    renderedAt(0.1f);
    auto document = pagerender::newDocument(shapes());
    expectGolden("page-new-0.1.txt", drawn(*document, {8152, 10556, 1, 1}));
}

TEST_F(PageStructure, TheRichDocumentAtBothZoomsPrintedAndOnScreen) {
    struct Case {
        float zoom;
        PageView view;
    };
    const Case cases[] = {
        {1, {8152, 10556, 0, 1}},
        {1, {8152, 10556, 1, 2}},
        {0.1f, {8152, 10556, 1, 1}},
        {0.1f, {8152, 10556, 0, 2}},
    };
    auto document = pagerender::richDocument(shapes());
    for (const Case& c : cases) {
        renderedAt(c.zoom);
        std::ostringstream name;
        name << "page-rich-" << c.zoom << "-" << lookOf(c.view) << "-page" << c.view.CurrentPage << ".txt";
        expectGolden(name.str(), drawn(*document, c.view));
    }
}

// What one page drew goes when another is drawn: paging through a score
// holds the bitmaps of one page, not of every page seen.
TEST_F(PageStructure, PagingBackAndForthLeavesNoBitmapsBehind) {
    renderedAt(0.1f);
    auto document = pagerender::richDocument(shapes());
    drawn(*document, {8152, 10556, 1, 1});
    const int32_t live = canvas.liveBitmapCount();
    for (int32_t page : {2, 1, 2, 1}) drawn(*document, {8152, 10556, 1, page});
    EXPECT_EQ(canvas.liveBitmapCount(), live);
}

// What the engraving keeps with the voice-measures of a drawn page goes
// when another page is drawn: only the page shown holds any.
TEST_F(PageStructure, PagingKeepsEngravingStateForTheShownPageOnly) {
    renderedAt(0.1f);
    auto document = pagerender::richDocument(shapes());
    auto measuresHoldingState = [&] {
        std::set<int32_t> pagesHolding;
        int32_t holding = 0;
        for (int32_t bar = 1; bar <= document->SyncMaatCount(); ++bar) {
            clsSyncMaat& syncMaat = *document->Score.GetSyncMaatItem(bar);
            for (int32_t m = 1; m <= syncMaat.GetMaatCount(); ++m)
                if (syncMaat.GetMaatItem(m)->Engraving().get()) {
                    ++holding;
                    pagesHolding.insert(pages.ResultsMeasure().GetPageNrByMeasure(bar));
                }
        }
        return std::pair{holding, pagesHolding};
    };
    drawn(*document, {8152, 10556, 1, 1});
    const auto firstDrawing = measuresHoldingState();
    EXPECT_GT(firstDrawing.first, 0);
    EXPECT_EQ(firstDrawing.second, std::set<int32_t>{1});
    for (int32_t page : {2, 1, 2, 1}) {
        drawn(*document, {8152, 10556, 1, page});
        EXPECT_EQ(measuresHoldingState().second, std::set<int32_t>{page}) << "page " << page;
    }
    EXPECT_EQ(measuresHoldingState(), firstDrawing);
}

// The same pages composed through the real compositor with the real
// glyph pictures, and written as pictures to look at.
class PagePictures : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};

TEST_F(PagePictures, TheNewDocumentsFirstPageAtTheWindowsZoom) {
    pagerender::PageKit kit(programPictures());
    pagerender::DocumentPictures pictures(kit);
    pictures.setZoom(0.1f);
    auto document = pagerender::newDocument(pictures.shapeContext());
    for (int32_t voice : {0, 1}) {
        const PageView view{8152, 10556, voice, 1};
        pictures.draw(*document, view);
        const QImage page = pictures.picture(*document, view);
        const std::string name = "page-new-0.1-" + lookOf(view) + ".png";
        EXPECT_TRUE(page.save(QString::fromStdString(screenshotPath(name))));
        // The paper's grain makes a large file of the screen's look, which
        // the structural golden pins down instead.
        if (voice == 0) expectGoldenPicture(name, page);
    }
}

TEST_F(PagePictures, ABarWiderThanTheFirstLine) {
    pagerender::PageKit kit(programPictures());
    pagerender::DocumentPictures pictures(kit);
    pictures.setZoom(0.1f);
    auto document = newDocumentWithOverfullFirstBar(pictures.shapeContext());
    const PageView view{8152, 10556, 1, 1};
    pictures.draw(*document, view);
    EXPECT_EQ(pictures.Pages.ResultsMeasure().lineCount(), 2);
    EXPECT_TRUE(
        pictures.picture(*document, view).save(QString::fromStdString(screenshotPath("page-overfull-0.1-screen.png"))));
}

TEST_F(PagePictures, TheRichDocumentsPagesPrintedAndOnScreen) {
    pagerender::PageKit kit(programPictures());
    pagerender::DocumentPictures pictures(kit);
    auto document = pagerender::richDocument(pictures.shapeContext());
    ASSERT_EQ(document->SyncMaatCount(), 24);

    pictures.setZoom(0.1f);
    for (int32_t page : {1, 2})
        for (int32_t voice : {0, 1}) {
            const PageView view{8152, 10556, voice, page};
            pictures.draw(*document, view);
            ASSERT_EQ(pictures.Pages.GetMaxPageNr(), 2);
            const std::string name = "page-rich-0.1-" + lookOf(view) + "-page" + std::to_string(page) + ".png";
            const QImage image = pictures.picture(*document, view);
            EXPECT_TRUE(image.save(QString::fromStdString(screenshotPath(name))));
            if (voice == 0) expectGoldenPicture(name, image);
        }

    // At the printer's size, the first line of each page.
    pictures.setZoom(1);
    for (int32_t page : {1, 2}) {
        const PageView view{8152, 10556, page == 1 ? 0 : 1, page};
        pictures.draw(*document, view);
        const double top = page == 1 ? 1250 : 200;
        const QImage image = pictures.picture(pagerender::PageRegion{0, top, 8152, 1850});
        EXPECT_TRUE(image.save(QString::fromStdString(
            screenshotPath("page-rich-1-" + lookOf(view) + "-page" + std::to_string(page) + "-top.png"))));
    }
}

namespace {

// Names every chord of the document by where it stands: bar, staff, voice
// and place in its voice-measure ("b2 s1 v1 #3"); "none" for no chord.
class ChordNames {
public:
    explicit ChordNames(const ScoreDocument& document) {
        for (int32_t bar = 1; bar <= document.SyncMaatCount(); ++bar)
            for (int32_t staff = 1; staff <= document.GroepCount(); ++staff)
                for (int32_t voice = 1; voice <= clsSyncMaat::kVoicesPerStaff; ++voice) {
                    const clsMaat& maat = *document.Score.GetSyncMaatItem(bar)->GetMaatGroupItemEx(staff, voice);
                    for (int32_t i = 1; i <= maat.GetAccoordCount(); ++i)
                        names_[maat.GetAccoordItem(i).get()] = "b" + std::to_string(bar) + " s" +
                            std::to_string(staff) + " v" + std::to_string(voice) + " #" + std::to_string(i);
                }
    }
    std::string operator()(const std::shared_ptr<clsAccoord>& chord) const {
        if (!chord) return "none";
        const auto found = names_.find(chord.get());
        return found == names_.end() ? "unknown" : found->second;
    }

private:
    std::map<const clsAccoord*, std::string> names_;
};

std::string selection(const clsRenderResults& results, const ChordNames& name) {
    std::ostringstream out;
    out << "bar " << results.GetMaatNr() << " staff " << results.GetGroepNr() << " x " << results.GetBarX() << " y "
        << results.GetBarY() << " w " << results.GetWUnits() << " chord " << name(results.GetAcc()) << " ("
        << results.GetAccBarX1() << "-" << results.GetAccBarX2() << ") near " << name(results.GetAccNear());
    return out.str();
}

} // namespace

// What the records of a drawn page answer: every point along the middle
// line of each staff (written where the answer changes), the chord steps
// of lyric typing, and the note heads a click names by their layer.
TEST_F(PageStructure, TheRichDocumentsFirstPageAnswersPointsStepsAndClicks) {
    renderedAt(0.1f);
    auto document = pagerender::richDocument(shapes());
    const int32_t from = canvas.mark();
    drawn(*document, {8152, 10556, 1, 1});
    const ChordNames name(*document);
    clsRenderResults& results = pages.Results();
    std::ostringstream out;

    std::set<double> middleLines;
    for (int32_t bar = 1; bar <= document->SyncMaatCount(); ++bar)
        for (int32_t staff = 1; staff <= 2; ++staff)
            if (const double y = results.GetBarYByMaatNrGroepNr(bar, staff); y != 0) middleLines.insert(y);
    ASSERT_EQ(middleLines.size(), 8u) << "four lines of two staves on page 1";
    for (double y : middleLines) {
        std::string last;
        for (double x = 0; x <= 8152; x += 25) {
            results.Select_(x, y);
            const std::string answer = selection(results, name);
            if (answer != last) out << "point " << x << "," << y << ": " << answer << "\n";
            last = answer;
        }
    }

    // Where two bars meet the left one answers; halfway between two
    // staves the upper one.
    const double staff1 = *middleLines.begin(), staff2 = *std::next(middleLines.begin());
    results.Select_(1001, staff1);
    ASSERT_EQ(results.GetMaatNr(), 1);
    const double boundary = results.GetBarX() + results.GetWUnits();
    results.Select_(boundary, staff1);
    EXPECT_EQ(results.GetMaatNr(), 1) << "the boundary of bars 1 and 2";
    results.Select_(boundary + 0.5, staff1);
    EXPECT_EQ(results.GetMaatNr(), 2);
    results.Select_(boundary, (staff1 + staff2) / 2);
    EXPECT_EQ(results.GetGroepNr(), 1) << "halfway between the staves";
    EXPECT_EQ(results.GetMaatNr(), 1);

    // Lyric typing steps from chord to chord of a staff across the bars of
    // the page and ends after the last.
    clsMaat& firstVoice = *document->Score.GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1);
    results.SelectAcc(firstVoice.GetAccoordItem(1));
    int32_t steps = 0;
    for (; results.GetAcc() && steps < 200; ++steps) {
        out << "step " << steps << ": " << selection(results, name) << "\n";
        results.SelectNextAcc();
    }
    out << "after the last step: " << selection(results, name) << "\n";
    EXPECT_GT(steps, 30);

    // A click on a note head's layer names its note; on a staff strip none.
    clsRenderResultsNotes& notes = results.ResultNotes();
    int32_t clicks = 0;
    for (int32_t layer = from; layer < canvas.layerCount(); ++layer) {
        notes.SelectNothing();
        notes.Select_(layer);
        if (notes.GetLID() == 0) continue;
        ++clicks;
        out << "click L" << layer << ": bar " << notes.GetMaatNr() << " staff " << notes.GetGroepNr() << " chord "
            << name(notes.GetAcc()) << " note " << notes.GetNoteNr() << "\n";
    }
    EXPECT_EQ(clicks, notes.count()) << "every recorded head answers its own layer";
    expectGolden("hits-rich-0.1-screen-page1.txt", out.str());
}

TEST_F(PageStructure, TheTextsOfARedrawGoAtTheNextAndNoOthers) {
    renderedAt(0.1f);
    auto document = pagerender::richDocument(shapes());
    drawn(*document, {8152, 10556, 1, 1});
    const std::vector<int32_t> first = pages.TextResults().bitmaps();
    // The name, three short names with their bar numbers, two volta texts
    // and the lyrics of voice 1 on page 1.
    EXPECT_GE(first.size(), 9u);
    drawn(*document, {8152, 10556, 1, 2});
    for (int32_t id : first) EXPECT_TRUE(canvas.bitmap(id).removed) << "text bitmap " << id;
    for (int32_t id : pages.TextResults().bitmaps()) EXPECT_FALSE(canvas.bitmap(id).removed) << "text bitmap " << id;
}

TEST_F(PageStructure, ABarWiderThanTheFirstLineStaysOnIt) {
    renderedAt(0.1f);
    auto document = newDocumentWithOverfullFirstBar(shapes());
    drawn(*document, {8152, 10556, 1, 1});
    clsRenderResultsMeasure& lines = pages.ResultsMeasure();
    EXPECT_EQ(lines.lineCount(), 2) << "bar 1 alone, bars 2 to 10";
    EXPECT_EQ(lines.GetPageNrByMeasure(1), 1);
    clsRenderResults& results = pages.Results();
    const double firstStaff = 1800 + 140;
    EXPECT_EQ(results.GetBarYByMaatNrGroepNr(1, 1), firstStaff) << "bar 1 drawn on the first line";
    EXPECT_EQ(results.GetBarYByMaatNrGroepNr(2, 1), firstStaff + 2 * 910) << "bar 2 begins the second line";
    // Squeezed to the line, it ends where the line ends.
    results.Select_(7652 - 1, firstStaff);
    EXPECT_EQ(results.GetMaatNr(), 1);
    EXPECT_NEAR(results.GetBarX() + results.GetWUnits(), 7652, 1);
}
