// The compositor first: its headers use a name that Qt headers take as a keyword.
#include "CompositorFixture.h"

#include "layrix/LayrixConstants.h"

#include "tests/support/AnsweringPrintDialogs.h"
#include "tests/support/GreyPictureDevice.h"
#include "tests/support/PdfPages.h"

#include "platform/com/CallByName.h"
#include "platform/lang/RuntimeError.h"
#include "platform/process/HandleTable.h"
#include "sorvex/Printing.h"
#include "sorvex/PrintingControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

using namespace sorvex;

namespace {

constexpr std::int32_t kPaperWhite = 0xFFFFFF;
constexpr std::int32_t kInkBlack = 0x000000;
constexpr int kPictureDpi = 30;

// Prints into a PDF file of its own, drawing each page from a compositor
// scene the way the score editor does: white paper, black ink put on with
// mask bitmaps.
class PrintingToPdf : public CompositorFixture {
protected:
    void SetUp() override {
        CompositorFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        dialogs_.pdfPath = pdfPath();
    }

    QString pdfPath() const { return folder_.filePath("printed.pdf"); }

    // A page: paper over the printable area, a bar of ink at the top and
    // the page number as text, each ink an effect colour through a mask.
    void drawPage(std::int32_t page, std::int32_t width, std::int32_t height) {
        compositor().ClearLayers();
        const std::int32_t paper = compositor().AddLayerGroup();
        compositor().SetLayerSize(paper, width, height);
        compositor().SetLayerRenderMode(paper, layrix::LX_BLEND_FILL);
        compositor().SetLayerEffectColor(paper, kPaperWhite);
        addInk(filledBitmap(width / 2, height / 20, kPaperWhite), width / 4, height / 10);
        addInk(compositor().AddBitmapText("Page " + std::to_string(page), "Liberation Serif", 300, true, false, false),
               width / 4, height / 4);
    }

    void addInk(std::int32_t mask, std::int32_t x, std::int32_t y) {
        const std::int32_t layer = compositor().AddLayer(mask);
        compositor().SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
        compositor().SetLayerEffectColor(layer, kInkBlack);
        compositor().MoveLayer(layer, x, y);
    }

    // The editor's printing loop.
    void printPages(Printing& printing) {
        for (std::int32_t page = printing.FromPage(); page <= printing.ToPage(); ++page) {
            drawPage(page, printing.PrintingWidth(), printing.PrintingHeight());
            printing.StartPage();
            compositor().RenderToHDC(printing.printingHDC(), printing.PrintingWidth(), printing.PrintingHeight(), true);
        }
        printing.EndPrinting();
    }

    QTemporaryDir folder_;
    AnsweringPrintDialogs dialogs_;
};

} // namespace

TEST_F(PrintingToPdf, AllPagesPrintsFromMinPageToMaxPageIntoTheFile) {
    Printing printing;
    printing.MinPage(1);
    printing.MaxPage(3);
    ASSERT_TRUE(printing.StartPrinting("Velmora Music Pages", nullptr));
    EXPECT_EQ(printing.FromPage(), 1);
    EXPECT_EQ(printing.ToPage(), 3);
    // The printable area of an A6 page at the printing resolution.
    EXPECT_NEAR(printing.PrintingWidth(), 105 / 25.4 * Printing::kDotsPerInch, 300);
    EXPECT_NEAR(printing.PrintingHeight(), 148 / 25.4 * Printing::kDotsPerInch, 300);
    EXPECT_NE(printing.printingHDC(), 0);
    printPages(printing);
    EXPECT_EQ(printing.printingHDC(), 0);

    const PdfInfo info = readPdfInfo(pdfPath());
    EXPECT_EQ(info.pages, 3);
    EXPECT_EQ(info.title, "Velmora Music Pages");
    const std::vector<QImage> pages = pdfPagePictures(pdfPath(), kPictureDpi);
    ASSERT_EQ(pages.size(), 3u);
    for (const QImage& page : pages) {
        const int dark = darkPixels(page);
        EXPECT_GT(dark, page.width() * page.height() / 100); // ink is there
        EXPECT_LT(dark, page.width() * page.height() / 4); // on white paper
    }
    EXPECT_EQ(messages_.count(), 0u);
}

TEST_F(PrintingToPdf, ChosenPageRangePrintsOnlyThosePages) {
    dialogs_.range = PrintRange::PageRange;
    dialogs_.chosenFrom = 2;
    dialogs_.chosenTo = 3;
    Printing printing;
    printing.MinPage(1);
    printing.MaxPage(4);
    ASSERT_TRUE(printing.StartPrinting("Velmora Music Pages", nullptr));
    EXPECT_EQ(printing.FromPage(), 2);
    EXPECT_EQ(printing.ToPage(), 3);
    printPages(printing);
    EXPECT_EQ(readPdfInfo(pdfPath()).pages, 2);
}

TEST_F(PrintingToPdf, EachDialogOpensWithWhatTheLastOneLeft) {
    Printing printing;
    printing.MaxPage(70000); // the low 16 bits: 4,464
    EXPECT_EQ(printing.MaxPage(), 4464);
    printing.MaxPage(10);
    printing.Copies(2);
    ASSERT_TRUE(printing.StartPrinting("first", nullptr));
    printing.EndPrinting();
    dialogs_.accept = false;
    EXPECT_FALSE(printing.StartPrinting("second", nullptr));

    ASSERT_EQ(dialogs_.offered.size(), 2u);
    const PrintPages& first = dialogs_.offered[0];
    EXPECT_EQ(first.fromPage, 1);
    EXPECT_EQ(first.toPage, 1);
    EXPECT_EQ(first.minPage, 0);
    EXPECT_EQ(first.maxPage, 10);
    EXPECT_EQ(first.copies, 2);
    const PrintPages& second = dialogs_.offered[1];
    EXPECT_EQ(second.fromPage, 0); // all pages of the first: MinPage
    EXPECT_EQ(second.toPage, 10); // to MaxPage
}

TEST_F(PrintingToPdf, CancelIsQuietAndAFailedDialogShowsItsError) {
    Printing printing;
    dialogs_.accept = false;
    EXPECT_FALSE(printing.StartPrinting("Velmora Music Pages", nullptr));
    EXPECT_EQ(messages_.count(), 0u);
    EXPECT_FALSE(printing.hasJob());

    dialogs_.extendedError = 4100;
    EXPECT_FALSE(printing.StartPrinting("Velmora Music Pages", nullptr));
    ASSERT_EQ(messages_.count(), 1u);
    EXPECT_EQ(messages_.last().text, "4100");
    EXPECT_EQ(messages_.last().caption, "C++ StartPrinting Error");
    EXPECT_EQ(messages_.last().style, platform::MbOk);
    EXPECT_FALSE(QFile::exists(pdfPath()));
}

// A file that cannot be written is a document that cannot start: the box
// names the system's error, and no device context stays behind.
TEST_F(PrintingToPdf, DocumentThatCannotStartHoldsNoDeviceContext) {
    dialogs_.pdfPath = folder_.filePath("no such folder/printed.pdf");
    Printing printing;
    EXPECT_FALSE(printing.StartPrinting("Velmora Music Pages", nullptr));
    ASSERT_EQ(messages_.count(), 1u);
    EXPECT_EQ(messages_.last().caption, "C++ StartPrinting Error");
    EXPECT_NE(messages_.last().text, "0");
    EXPECT_FALSE(printing.hasJob());
    EXPECT_EQ(printing.printingHDC(), 0);
    EXPECT_EQ(printing.PrintingWidth(), 0);
}

TEST_F(PrintingToPdf, PagesFollowStartPage) {
    Printing printing;
    // Without a job nothing happens.
    printing.StartPage();
    printing.EndPrinting();
    EXPECT_FALSE(printing.isPageOpen());
    EXPECT_EQ(printing.PrintingHeight(), 0);

    // StartPage twice: the first page ends, the second opens.
    ASSERT_TRUE(printing.StartPrinting("two", nullptr));
    printing.StartPage();
    printing.StartPage();
    EXPECT_TRUE(printing.isPageOpen());
    printing.EndPrinting();
    EXPECT_EQ(readPdfInfo(pdfPath()).pages, 2);
}

// Starting a job while one is held finishes the held one: its pages come
// out and its device context is gone.
TEST_F(PrintingToPdf, NewJobFinishesTheOneStillHeld) {
    Printing printing;
    ASSERT_TRUE(printing.StartPrinting("first", nullptr));
    printing.StartPage();
    const std::int32_t firstContext = printing.printingHDC();
    dialogs_.pdfPath = folder_.filePath("second.pdf");
    ASSERT_TRUE(printing.StartPrinting("second", nullptr));
    EXPECT_EQ(readPdfInfo(pdfPath()).pages, 1);
    EXPECT_EQ(platform::HandleTable::global().find(std::uint32_t(firstContext), platform::HandleKind::DeviceContext),
              nullptr);
    EXPECT_FALSE(printing.isPageOpen());
    printing.EndPrinting();
}

// A printed page as the user would see it on paper.
TEST_F(PrintingToPdf, PrintedPageScreenshot) {
    Printing printing;
    printing.MinPage(1);
    printing.MaxPage(1);
    ASSERT_TRUE(printing.StartPrinting("Velmora Music Pages", nullptr));
    printPages(printing);
    const std::vector<QImage> pages = pdfPagePictures(pdfPath(), 100);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_TRUE(QDir().mkpath(SORVEX_SCREENSHOTS));
    EXPECT_TRUE(pages.front().save(QString(SORVEX_SCREENSHOTS) + "/printed-page.png"));
}

// The score editor's order of calls, by DISPID on the control as it sits on
// the document window: pages 1 to 4 offered, the user chooses 2 to 3.
TEST_F(PrintingToPdf, ControlPrintsTheChosenPagesInTheEditorsOrder) {
    dialogs_.range = PrintRange::PageRange;
    dialogs_.chosenFrom = 2;
    dialogs_.chosenTo = 3;
    com::ComPtr<PrintingControl> control = com::makeObject<PrintingControl>();
    com::IDispatch* printing = static_cast<IPrinting*>(control.get());
    com::putProperty(printing, "MinPage", com::Variant(std::int32_t{1}));
    com::putProperty(printing, "MaxPage", com::Variant(std::int32_t{4}));
    ASSERT_EQ(com::callByDispid(printing, IPrinting::DISPID_StartPrinting, "Velmora Music Pages").boolVal,
              com::VARIANT_TRUE);
    const std::int32_t width = com::getProperty(printing, "PrintingWidth").toLong();
    const std::int32_t toPage = com::callByDispid(printing, IPrinting::DISPID_ToPage).toLong();
    const std::int32_t fromPage = com::callByDispid(printing, IPrinting::DISPID_FromPage).toLong();
    EXPECT_EQ(fromPage, 2);
    EXPECT_EQ(toPage, 3);
    for (std::int32_t page = fromPage; page <= toPage; ++page) {
        const std::int32_t height = com::callByDispid(printing, IPrinting::DISPID_PrintingHeight).toLong();
        drawPage(page, width, height);
        com::callByDispid(printing, IPrinting::DISPID_StartPage);
        const std::int32_t context = com::callByDispid(printing, IPrinting::DISPID_printingHDC).toLong();
        compositor().RenderToHDC(context, width, height, true);
    }
    com::callByDispid(printing, IPrinting::DISPID_EndPrinting);
    EXPECT_EQ(com::callByDispid(printing, IPrinting::DISPID_printingHDC).toLong(), 0);

    EXPECT_EQ(readPdfInfo(pdfPath()).pages, 2);
    for (const QImage& page : pdfPagePictures(pdfPath(), kPictureDpi)) EXPECT_GT(darkPixels(page), 0);

    // A cancelled dialog answers False.
    dialogs_.accept = false;
    EXPECT_EQ(com::callByName(printing, "StartPrinting", "again").boolVal, com::VARIANT_FALSE);
}

// The page reaches the PDF file as the compositor drew it: read back at the
// printing resolution, it differs from the compositor's own picture of it in
// at most one pixel in a thousand, and nowhere by more than two grey levels.
// The paper stays white.
TEST_F(PrintingToPdf, APageReachesTheFileWithoutLoss) {
    dialogs_.paper = QPageSize(QPageSize::Letter);
    Printing printing;
    printing.MinPage(1);
    printing.MaxPage(1);
    ASSERT_TRUE(printing.StartPrinting("Velmora Music Pages", nullptr));
    const std::int32_t width = printing.PrintingWidth(), height = printing.PrintingHeight();
    drawPage(1, width, height);
    GreyPictureDevice own(width, height);
    compositor().RenderToHDC(own.handle(), width, height, true);
    printPages(printing);

    const std::vector<QImage> pages = pdfPageGreyPictures(pdfPath(), Printing::kDotsPerInch);
    ASSERT_EQ(pages.size(), 1u);
    const QPoint corner = dialogs_.chosenLayout.paintRectPixels(Printing::kDotsPerInch).topLeft();
    const GreyDifference d = greyDifference(pages.front(), corner, own.picture());
    EXPECT_EQ(d.compared, (long long)width * height) << "the printable area lies on the paper";
    EXPECT_LE(d.differing, d.compared / 1000);
    EXPECT_LE(d.largest, 2);
    EXPECT_EQ(pages.front().pixelColor(corner + QPoint(width - 1, height - 1)).red(), 255) << "white paper";
}

// The print dialog opens with the paper the caller asks for; the user who
// keeps it gets a file of that paper, lying as the page lies.
TEST_F(PrintingToPdf, TheDialogOpensWithTheCallersPaper) {
    struct Case {
        double widthInches, heightInches;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QSizeF points;
    };
    const Case cases[] = {
        {8.5, 11.000368, QPageSize::Letter, QPageLayout::Portrait, {612, 792}},
        {11693 / 1000.0, 8268 / 1000.0, QPageSize::A4, QPageLayout::Landscape, {841.89, 595.28}},
    };
    dialogs_.paper.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(QPageSize::name(c.size).toStdString());
        Printing printing;
        printing.SetPaper(c.widthInches, c.heightInches);
        ASSERT_TRUE(printing.StartPrinting("Velmora Music Pages", nullptr));
        EXPECT_EQ(dialogs_.offeredLayouts.back().pageSize().id(), c.size);
        EXPECT_EQ(dialogs_.offeredLayouts.back().orientation(), c.orientation);
        printing.StartPage();
        printing.EndPrinting();
        const QSizeF points = readPdfInfo(pdfPath()).pageSizePoints;
        EXPECT_NEAR(points.width(), c.points.width(), 0.5);
        EXPECT_NEAR(points.height(), c.points.height(), 0.5);
    }
}

// A file that could not be written whole is no printed document: ending the
// job says so, naming the file, and the job is over all the same.
TEST_F(PrintingToPdf, AFileThatCouldNotBeWrittenWholeIsReportedWithItsName) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    dialogs_.pdfPath = "/dev/full";
    Printing printing;
    ASSERT_TRUE(printing.StartPrinting("Velmora Music Pages", nullptr));
    printing.StartPage();
    try {
        printing.EndPrinting();
        ADD_FAILURE() << "a full disk is reported";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), 57);
        EXPECT_NE(error.description().find("/dev/full"), std::string::npos) << error.description();
    }
    EXPECT_FALSE(printing.hasJob());
    EXPECT_EQ(printing.printingHDC(), 0);
}
