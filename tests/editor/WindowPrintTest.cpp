#include "FixtureFiles.h"
#include "FourPageScore.h"
#include "WindowFixture.h"
#include "tests/support/AnsweringPrintDialogs.h"
#include "tests/support/GreyPictureDevice.h"
#include "tests/support/PdfPages.h"

#include "sorvex/Printing.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/WindowPrintView.h"
#include "velmora/services/StatusText.h"

#include "layrix/LayrixConstants.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/RavelleControls.h"

#include <QAction>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>
#include <ostream>
#include <set>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFourPages = fs::path(VELMORA_EDITOR_FIXTURES) / "four-pages.vl2";

// Pictures of printed pages: fine enough to tell notes apart, small enough
// to compare quickly.
constexpr int kPictureDpi = 100;

using WindowPrinting = WindowFixture;

// The fixture of the printing tests and of the program's end-to-end runs is
// the generated score; after a deliberate change, VELMORA_UPDATE_GOLDENS
// writes it anew.
TEST_F(WindowPrinting, TheFourPageFixtureIsTheGeneratedScoreAndOpensOnFourPages) {
    auto made = newWindow();
    FillFourPageScore(made->Document());
    made->Timer1_Timer();
    EXPECT_EQ(made->Pages().GetMaxPageNr(), 4);
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) writeFile(kFourPages, written(*made));
    EXPECT_EQ(readFile(kFourPages), written(*made)) << kFourPages;

    auto opened = newWindow();
    opened->Constructor2(openReader(kFourPages).get(), kFourPages.string());
    opened->Timer1_Timer();
    EXPECT_EQ(opened->Pages().GetMaxPageNr(), 4);
    EXPECT_EQ(opened->PageWidth(), 8152);
    EXPECT_EQ(opened->PageHeight(), 10556);
    EXPECT_EQ(written(*opened), written(*made));
}

// Everything of a window that printing borrows and must give back.
struct ScreenState {
    int32_t page, voice;
    float zoom;
    int32_t hScroll, vScroll, hMaximum, vMaximum;
    int32_t viewportX, viewportY, pageGroupX, pageGroupY;
    int32_t hoverVisibility, playbackVisibility;
    int32_t snapshots, snapshotPosition;
    bool atSaved;
    std::vector<uint8_t> document;
    bool operator==(const ScreenState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScreenState& s) {
    return out << "page " << s.page << " voice " << s.voice << " zoom " << s.zoom << " scroll " << s.hScroll << ","
               << s.vScroll << " of " << s.hMaximum << "," << s.vMaximum << " viewport " << s.viewportX << ","
               << s.viewportY << " page group " << s.pageGroupX << "," << s.pageGroupY << " hover " << s.hoverVisibility
               << " playback " << s.playbackVisibility << " snapshots " << s.snapshots << " at " << s.snapshotPosition
               << (s.atSaved ? " saved" : " changed") << ", " << s.document.size() << " document bytes";
}

// The four-page score opened in a window, printed through the print service
// answered by the test into a PDF file of the test's folder.
class WindowPrintingPages : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        status = std::make_unique<RecordingStatusText>(); // after the frame's own
        window = newWindow();
        window->Constructor2(openReader(kFourPages).get(), kFourPages.string());
        window->Timer1_Timer();
        dialogs.range = sorvex::PrintRange::PageRange;
        dialogs.chosenFrom = 2;
        dialogs.chosenTo = 3;
        dialogs.pdfPath = pdfPath("printed.pdf");
    }

    void TearDown() override {
        window.reset();
        status.reset();
        WindowFixture::TearDown();
    }

    QString pdfPath(const char* name) const { return QString::fromStdString((folder / name).string()); }

    // Page 4 at zoom 25% in voice 2, scrolled: nothing of it is what
    // printing uses.
    void showPageFourInVoiceTwoScrolled() {
        window->mnuZoom_Click(3);
        window->mnuVoice_Click(2);
        window->UCFormChoice()->put_PageNr(4);
        window->HScroll1()->setValue(300);
        window->VScroll1()->setValue(200);
        ASSERT_EQ(window->View().CurrentPage(), 4);
        ASSERT_EQ(window->DrawKit().GetZoomin(), 0.25f);
    }

    ScreenState screen() const {
        layrix::ILayrix& layrix = *window->Layrix1();
        const clsHistory& history = window->History();
        return {window->View().CurrentPage(),
                window->View().CurrentVoice(),
                window->DrawKit().GetZoomin(),
                window->HScroll1()->value(),
                window->VScroll1()->value(),
                window->HScroll1()->maximum(),
                window->VScroll1()->maximum(),
                -layrix.GetLayerXpos(0),
                -layrix.GetLayerYpos(0),
                layrix.GetLayerXpos(window->PageGroupID()),
                layrix.GetLayerYpos(window->PageGroupID()),
                layrix.GetLayerVisibility(window->HoverGroupID()),
                layrix.GetLayerVisibility(window->PlaybackGroupID()),
                history.count(),
                history.StateNr(),
                history.AtSavedPosition(),
                written(*window)};
    }

    // The pages of a printed file as pictures, each also written as a
    // screenshot named after the test and the file.
    std::vector<QImage> printedPages(const char* file) {
        std::vector<QImage> pages = pdfPagePictures(pdfPath(file), kPictureDpi);
        const std::string stem = fs::path(file).stem().string();
        for (size_t i = 0; i < pages.size(); ++i)
            saveScreenshot(pages[i], "print-" + testName() + "-" + stem + "-" + std::to_string(i + 1) + ".png");
        return pages;
    }

    // The status texts of printing, in the order shown, among the many of
    // drawing and writing.
    std::vector<std::string> printingTexts() const {
        static const std::set<std::string> printing{"Opening print-dialog box.", "Cancelled printing.",
                                                    "Starting to print.", "Printing done."};
        std::vector<std::string> texts;
        for (const std::string& text : status->texts())
            if (printing.contains(text)) texts.push_back(text);
        return texts;
    }

    std::unique_ptr<RecordingStatusText> status;
    std::unique_ptr<frmTestVM> window;
    AnsweringPrintDialogs dialogs;
};

// Printed ink is black on white: no pixel with a colour of its own, as the
// voices have on screen.
bool blackAndWhite(const QImage& picture) {
    constexpr int kTolerance = 16;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qGreen(p)) > kTolerance || std::abs(qGreen(p) - qBlue(p)) > kTolerance) return false;
        }
    return true;
}

TEST_F(WindowPrintingPages, PrintsPagesTwoAndThreeThenShowsTheScreenAsBefore) {
    showPageFourInVoiceTwoScrolled();
    const ScreenState before = screen();

    window->mnuPrint_Click();

    EXPECT_EQ(screen(), before);
    EXPECT_EQ(printingTexts(),
              (std::vector<std::string>{"Opening print-dialog box.", "Starting to print.", "Printing done."}));
    EXPECT_EQ(messages.count(), 0u);
    ASSERT_EQ(dialogs.offered.size(), 1u);
    EXPECT_EQ(dialogs.offered[0].minPage, 1);
    EXPECT_EQ(dialogs.offered[0].maxPage, 4);
    EXPECT_EQ(readPdfInfo(pdfPath("printed.pdf")).title, "Velmora Music Pages");
    const std::vector<QImage> printed = printedPages("printed.pdf");
    ASSERT_EQ(printed.size(), 2u);

    // Each printed page is that page of the score: the same as it comes
    // out when every page is printed, and unlike the others.
    dialogs.range = sorvex::PrintRange::AllPages;
    dialogs.pdfPath = pdfPath("all.pdf");
    window->mnuPrint_Click();
    const std::vector<QImage> all = printedPages("all.pdf");
    ASSERT_EQ(all.size(), 4u);
    for (size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE("printed page " + std::to_string(i + 1));
        EXPECT_GT(darkPixels(printed[i]), 2000) << "a page of music, not a blank sheet";
        EXPECT_TRUE(blackAndWhite(printed[i]));
        EXPECT_EQ(printed[i], all[i + 1]);
        EXPECT_NE(printed[i], all[i == 0 ? 2 : 1]);
    }
    EXPECT_NE(all[0], all[3]);
    EXPECT_EQ(screen(), before);
}

TEST_F(WindowPrintingPages, AScrollViewPrintsPagesAsThePageViewAndComesBackToTheScrollView) {
    dialogs.pdfPath = pdfPath("from-pages.pdf");
    window->mnuPrint_Click();
    const std::vector<QImage> fromPageView = printedPages("from-pages.pdf");

    window->mnuScrollView_Click();
    window->HScroll1()->setValue(window->HScroll1()->maximum() - 50);
    ASSERT_EQ(window->View().CurrentPage(), 0);
    ASSERT_GT(window->HScroll1()->value(), 8152 / 10) << "scrolled past the width of a page";
    const ScreenState before = screen();
    dialogs.pdfPath = pdfPath("from-scroll.pdf");
    window->mnuPrint_Click();

    EXPECT_EQ(screen(), before);
    const std::vector<QImage> fromScrollView = printedPages("from-scroll.pdf");
    ASSERT_EQ(fromScrollView.size(), 2u);
    EXPECT_EQ(fromScrollView, fromPageView);
    EXPECT_TRUE(window->menuEntry("mnuScrollView")->isChecked());
}

// The window's print view with a page that fails as it goes to the printer.
class FailingPage : public WindowPrintView {
public:
    FailingPage(frmTestVM& window, sorvex::IPrinting& printing, int32_t page)
        : WindowPrintView(window.printViewWindow(), printing), failing_(page) {}
    void RenderPage(PrintTarget& target) override {
        if (CurrentPage() == failing_) platform::raiseError(platform::ErrInvalidCall, "the printer went away");
        WindowPrintView::RenderPage(target);
    }

private:
    int32_t failing_;
};

TEST_F(WindowPrintingPages, AFailingPageGivesTheScreenBackAndItsErrorToTheCaller) {
    showPageFourInVoiceTwoScrolled();
    const ScreenState before = screen();
    {
        FailingPage view(*window, *window->Printing1(), 3);
        PrintingControlTarget target(*window->Printing1());
        try {
            PrintDocument(view, target);
            ADD_FAILURE() << "the failure goes on to the caller";
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), platform::ErrInvalidCall);
        }
    }
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(printingTexts(), (std::vector<std::string>{"Opening print-dialog box.", "Starting to print."}));
    // The job was ended: the next one starts and ends as usual.
    window->mnuPrint_Click();
    EXPECT_EQ(printingTexts().back(), "Printing done.");
    EXPECT_EQ(screen(), before);
}

// The window's print view that, before each page goes to the printer, has
// the compositor draw it into a picture of its own as well.
class KeepingPages : public WindowPrintView {
public:
    KeepingPages(frmTestVM& window, sorvex::IPrinting& printing)
        : WindowPrintView(window.printViewWindow(), printing), window_(window) {}
    void RenderPage(PrintTarget& target) override {
        GreyPictureDevice own(target.PrintingWidth(), target.PrintingHeight());
        window_.Layrix1()->RenderToHDC(own.handle(), target.PrintingWidth(), target.PrintingHeight(), true);
        pictures.push_back(own.picture());
        WindowPrintView::RenderPage(target);
    }
    std::vector<QImage> pictures;

private:
    frmTestVM& window_;
};

// A page of music reaches the file as the compositor drew it: read back at
// the printing resolution it differs from the compositor's own picture in at
// most one pixel in a thousand, and nowhere by more than two grey levels.
TEST_F(WindowPrintingPages, APrintedPageIsTheCompositorsPictureWithoutLoss) {
    dialogs.chosenTo = 2;
    KeepingPages view(*window, *window->Printing1());
    PrintingControlTarget target(*window->Printing1());
    ASSERT_TRUE(PrintDocument(view, target));
    ASSERT_EQ(view.pictures.size(), 1u);
    const QImage& own = view.pictures.front();

    const std::vector<QImage> pages = pdfPageGreyPictures(pdfPath("printed.pdf"), sorvex::Printing::kDotsPerInch);
    ASSERT_EQ(pages.size(), 1u);
    const QPoint corner = dialogs.chosenLayout.paintRectPixels(sorvex::Printing::kDotsPerInch).topLeft();
    const GreyDifference d = greyDifference(pages.front(), corner, own);
    EXPECT_EQ(d.compared, (long long)own.width() * own.height());
    EXPECT_LE(d.differing, d.compared / 1000);
    EXPECT_LE(d.largest, 2);
    EXPECT_GT(darkPixels(own), 20000) << "a page of music";
}

// The print dialog opens with the document's paper, turned as its page is:
// a user who keeps it prints a Letter document on Letter paper and a
// landscape A4 one across A4.
TEST_F(WindowPrintingPages, TheDocumentsPaperIsWhatTheDialogOffers) {
    dialogs.paper.reset();
    dialogs.chosenTo = 2;
    window->mnuPrint_Click();
    ASSERT_EQ(dialogs.offeredLayouts.size(), 1u);
    EXPECT_EQ(dialogs.offeredLayouts[0].pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(dialogs.offeredLayouts[0].orientation(), QPageLayout::Portrait);
    const QSizeF letter = readPdfInfo(pdfPath("printed.pdf")).pageSizePoints;
    EXPECT_NEAR(letter.width(), 8.5 * 72, 0.5);
    EXPECT_NEAR(letter.height(), 11 * 72, 0.5);

    ASSERT_TRUE(ApplyPageSetup(window->Document(), {210 / 25.4, 297 / 25.4, "A4", false}));
    window->Redraw();
    dialogs.pdfPath = pdfPath("landscape.pdf");
    window->mnuPrint_Click();
    EXPECT_EQ(dialogs.offeredLayouts.back().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(dialogs.offeredLayouts.back().orientation(), QPageLayout::Landscape);
    const QSizeF a4 = readPdfInfo(pdfPath("landscape.pdf")).pageSizePoints;
    EXPECT_NEAR(a4.width(), 297 / 25.4 * 72, 0.5);
    EXPECT_NEAR(a4.height(), 210 / 25.4 * 72, 0.5);
    EXPECT_EQ(messages.count(), 0u);
}

// The window's print view with the folder of the file taken away while the
// job runs.
class VanishingFolder : public WindowPrintView {
public:
    VanishingFolder(frmTestVM& window, sorvex::IPrinting& printing, fs::path folder)
        : WindowPrintView(window.printViewWindow(), printing), folder_(std::move(folder)) {}
    void RenderPage(PrintTarget& target) override {
        WindowPrintView::RenderPage(target);
        fs::remove_all(folder_);
    }

private:
    fs::path folder_;
};

// A file that is not there whole when the job ends is a failure that names
// the file, never "Printing done."; the screen comes back as it was.
TEST_F(WindowPrintingPages, AFileThatWasNotWrittenIsAFailureNamingIt) {
    showPageFourInVoiceTwoScrolled();
    const ScreenState before = screen();
    const fs::path away = folder / "away";
    fs::create_directories(away);
    dialogs.pdfPath = QString::fromStdString((away / "score.pdf").string());
    {
        VanishingFolder view(*window, *window->Printing1(), away);
        PrintingControlTarget target(*window->Printing1());
        try {
            PrintDocument(view, target);
            ADD_FAILURE() << "the failure goes on to the caller";
        } catch (const platform::RuntimeError& error) {
            EXPECT_NE(error.description().find((away / "score.pdf").string()), std::string::npos)
                << error.description();
        }
    }
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(printingTexts(), (std::vector<std::string>{"Opening print-dialog box.", "Starting to print."}));
}

// A printed page beside the page on screen, to look at.
TEST_F(WindowPrintingPages, PrintedPageBesideTheScreenPage) {
    dialogs.paper.reset();
    dialogs.chosenFrom = dialogs.chosenTo = 1;
    window->mnuPrint_Click();
    const std::vector<QImage> printed = pdfPagePictures(pdfPath("printed.pdf"), 96);
    ASSERT_EQ(printed.size(), 1u);
    const QImage screenPage = window->picMain()->grab().toImage();
    QImage both(printed[0].width() + 20 + screenPage.width(), std::max(printed[0].height(), screenPage.height()),
                QImage::Format_RGB32);
    both.fill(Qt::darkGray);
    QPainter painter(&both);
    painter.drawImage(0, 0, printed[0]);
    painter.drawImage(printed[0].width() + 20, 0, screenPage);
    painter.end();
    saveScreenshot(both, "printed-page-beside-screen.png");
    EXPECT_GT(darkPixels(printed[0]), 2000);
}

// Through the File menu's entry, as Ctrl+P reaches it.
TEST_F(WindowPrintingPages, CancelChangesNothing) {
    showPageFourInVoiceTwoScrolled();
    const ScreenState before = screen();
    dialogs.accept = false;
    QAction* print = window->menuEntry("mnuPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->shortcut(), QKeySequence("Ctrl+P"));

    print->trigger();

    EXPECT_EQ(dialogs.offered.size(), 1u);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(printingTexts(), (std::vector<std::string>{"Opening print-dialog box.", "Cancelled printing."}));
    EXPECT_EQ(messages.count(), 0u) << "cancelling is quiet";
    EXPECT_FALSE(QFile::exists(pdfPath("printed.pdf")));
}

} // namespace
} // namespace vl::test
