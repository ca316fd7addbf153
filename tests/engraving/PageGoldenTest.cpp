#include "GoldenFile.h"
#include "LayoutFixture.h"
#include "RealKit.h"

#include "tools/page-render/DocumentPictures.h"
#include "tools/page-render/FixtureDocuments.h"
#include "velmora/engraving/ScorePageDrawing.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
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
    for (int32_t bar = 1; bar <= document.SyncMaatCount; ++bar) {
        out << "bar " << bar << " page " << pages.ResultsMeasure().GetPageNrByMeasure(bar);
        for (int32_t staff = 1; staff <= document.GroepCount; ++staff)
            out << " staff " << staff << " at " << pages.Results().GetBarYByMaatNrGroepNr(bar, staff);
        out << "\n";
    }
    out << "staff bars " << pages.Results().lineCount() << " chords " << pages.Results().chordCount() << "\n";
    return out.str();
}

std::string lookOf(const PageView& view) { return view.CurrentVoice == 0 ? "print" : "screen"; }

std::string screenshotPath(const std::string& name) {
    QDir().mkpath(VELMORA_SCREENSHOT_DIR);
    return std::string(VELMORA_SCREENSHOT_DIR) + "/" + name;
}

void expectGoldenPicture(const std::string& name, const QImage& image) {
    const std::string golden = std::string(VELMORA_ENGRAVING_GOLDEN_DIR) + "/" + name;
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) image.save(QString::fromStdString(golden));
    const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_BGR888);
    ASSERT_FALSE(expected.isNull()) << golden;
    EXPECT_TRUE(image == expected) << "the composed page differs from " << golden;
}

} // namespace

// Pages drawn on the recording canvas as the document window draws them:
// the score through the page layout, then the page's free shapes.
class PageStructure : public LayoutFixture {
protected:
    ShapeContext shapes() { return {canvas, kit(), pageGroup}; }

    std::string drawn(ScoreDocument& document, const PageView& view) {
        const int32_t from = canvas.mark();
        ScorePageDrawing::Redraw(pages, {sharedCanvas(), kit(), pageGroup},
                                 {document.Score, document.Instruments, document.SyncMaatCount, document.GroepCount},
                                 view);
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

TEST_F(PagePictures, TheRichDocumentsPagesPrintedAndOnScreen) {
    pagerender::PageKit kit(programPictures());
    pagerender::DocumentPictures pictures(kit);
    auto document = pagerender::richDocument(pictures.shapeContext());
    ASSERT_EQ(document->SyncMaatCount, 24);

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
