/*
 * Checks PrintDocument against two fakes that write into one shared log, so each test compares the
 * exact order of printer calls and window changes. FakeTarget stands for the printer side: it
 * reports the pages to print and a printable area half the page's size, and it can refuse to start
 * or throw from EndPrinting. FakeView stands for the window: it starts on page 4, voice 2, zoom
 * 0.25 with a placement away from the origin, and it can throw while rendering one page. Each test
 * checks that the window comes back to those starting values, whether the job finished, printed
 * nothing, failed or was cancelled.
 */
#include "velmora/editor/PrintRun.h"

#include "velmora/editor/ViewState.h"

#include "platform/lang/RuntimeError.h"
#include "velmora/services/StatusText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vl {
namespace {

// Both sides write into one log, so the order of what the window and the
// printer do shows.
struct Log {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

class FakeTarget : public PrintTarget {
public:
    explicit FakeTarget(Log& log) : log_(log) {}
    void SetPageRange(int32_t minPage, int32_t maxPage) override {
        log_.add("range " + std::to_string(minPage) + "-" + std::to_string(maxPage));
    }
    void SetPaper(double widthInches, double heightInches) override {
        log_.add("paper " + std::to_string(widthInches) + " x " + std::to_string(heightInches));
    }
    bool StartPrinting(const std::string& jobName) override {
        log_.add("start " + jobName);
        // A false start is how the tests stand for the user cancelling the dialog;
        // CancelChangesNothing expects nothing further to be logged after it.
        return !cancel;
    }
    int32_t FromPage() override { return from; }
    int32_t ToPage() override { return to; }
    // Half of PageWidth, so the expected glyph scale is 4076 / 8152 = 0.5; the height 5275 is
    // likewise half of 10550.
    int32_t PrintingWidth() override { return 4076; }
    int32_t PrintingHeight() override { return 5275; }
    void StartPage() override { log_.add("printer page"); }
    void EndPrinting() override {
        log_.add("end");
        // std::exchange clears the flag, so only the first EndPrinting throws and a later one
        // would end quietly.
        if (std::exchange(failEnd, false))
            platform::raiseError(57, "The PDF file /gone/score.pdf could not be written whole.");
    }

    bool cancel = false;
    bool failEnd = false;
    // Pages 2 and 3 of the four, which is why the first test logs exactly two printer pages.
    int32_t from = 2, to = 3;

private:
    Log& log_;
};

// A window showing page 4 of four in voice 2 at zoom 0.25, scrolled, with
// the hover and playback groups showing.
class FakeView : public PrintView {
public:
    explicit FakeView(Log& log) : log_(log) {}
    int32_t CurrentPage() const override { return page; }
    void CurrentPage(int32_t value) override { page = value; }
    int32_t CurrentVoice() const override { return voice; }
    void CurrentVoice(int32_t value) override { voice = value; }
    float Zoom() const override { return zoom; }
    void RenderGlyphs(float value) override {
        zoom = value;
        log_.add("glyphs " + std::to_string(value));
    }
    int32_t PageCount() const override { return 4; }
    int32_t PageWidth() const override { return 8152; }
    int32_t PageHeight() const override { return 10550; }
    void RedrawWithoutSnapshot() override {
        log_.add("redraw page " + std::to_string(page) + " voice " + std::to_string(voice));
    }
    ScenePlacement Placement() const override { return placement; }
    void Place(const ScenePlacement& value) override { placement = value; }
    void RenderPage(PrintTarget&) override {
        // Anything but the all-zero placement with both flags false is logged as misplaced, so the
        // expected lines prove PrintDocument moves the scene before each page is rendered.
        const bool onlyThePageAtTheOrigin = placement == ScenePlacement{0, 0, 0, 0, false, false};
        log_.add("render page " + std::to_string(page) + (onlyThePageAtTheOrigin ? "" : " misplaced"));
        // The render line is logged before the throw, so the failing page still shows in the log.
        if (page == failingPage) platform::raiseError(platform::ErrInvalidCall, "the page failed");
    }

    int32_t page = 4, voice = 2;
    float zoom = 0.25f;
    // Starts away from the origin so that a missing reset during printing shows up as misplaced,
    // and a missing restore fails expectScreenAsBefore.
    ScenePlacement placement{5000, 0, 5000, 5000, true, true};
    // No page has the number -1, so no page fails unless a test sets one.
    int32_t failingPage = -1;

private:
    Log& log_;
};

class PrintRunTest : public ::testing::Test {
protected:
    void expectScreenAsBefore() {
        EXPECT_EQ(view.page, 4);
        EXPECT_EQ(view.voice, 2);
        EXPECT_EQ(view.zoom, 0.25f);
        // The starting placement, which printing replaces, must come back field for field.
        EXPECT_EQ(view.placement, (ScenePlacement{5000, 0, 5000, 5000, true, true}));
    }

    // Declared before the two fakes, which keep a reference to it.
    Log log;
    FakeTarget target{log};
    FakeView view{log};
    // Never handed to PrintDocument, yet the tests expect its status messages to land here.
    RecordingStatusText status;
};

TEST_F(PrintRunTest, PrintsTheChosenPagesThenShowsTheScreenAsBefore) {
    EXPECT_TRUE(PrintDocument(view, target));
    // The expected paper height is 8.5 × 10550 / 8152 ≈ 11.000368, keeping the page's proportions
    // at a width of 8.5; during the pages the voice is 0, then the zoom and page 4 voice 2 are
    // restored after end.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "range 1-4",
                  "paper 8.500000 x 11.000368", // the document's Letter page
                  "start Velmora Music Pages",
                  "glyphs 0.500000", // 4076 pixels over 8152 page units
                  "redraw page 2 voice 0",
                  "printer page",
                  "render page 2",
                  "redraw page 3 voice 0",
                  "printer page",
                  "render page 3",
                  "end",
                  "glyphs 0.250000",
                  "redraw page 4 voice 2",
              }));
    expectScreenAsBefore();
    EXPECT_EQ(status.texts(),
              (std::vector<std::string>{"Opening print-dialog box.", "Starting to print.", "Printing done."}));
}

TEST_F(PrintRunTest, AScrollViewAndAnEmptyRangeComeBackToo) {
    view.page = ViewState::kScrollView;
    target.from = 3;
    target.to = 2;
    // With from 3 and to 2 the range is empty, so no page is rendered, yet end and the restore
    // still run and the job still counts as printed.
    EXPECT_TRUE(PrintDocument(view, target));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"range 1-4", "paper 8.500000 x 11.000368", "start Velmora Music Pages",
                                        "glyphs 0.500000", "end", "glyphs 0.250000", "redraw page 0 voice 2"}));
    // The page is expected back as 0 rather than the value it was set to.
    EXPECT_EQ(view.page, 0);
}

TEST_F(PrintRunTest, AFailingPageEndsTheJobAndRestoresTheScreen) {
    view.failingPage = 3;
    try {
        PrintDocument(view, target);
        ADD_FAILURE() << "the page's failure goes on to the caller";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::ErrInvalidCall);
    }
    // Only the tail is compared: after the failing render, end still runs and the screen is
    // restored before the error leaves PrintDocument.
    EXPECT_EQ(std::vector<std::string>(log.lines.end() - 4, log.lines.end()),
              (std::vector<std::string>{"render page 3", "end", "glyphs 0.250000", "redraw page 4 voice 2"}));
    expectScreenAsBefore();
}

// A job whose file did not get written whole is a failure, named for the
// caller to show; the screen comes back all the same.
TEST_F(PrintRunTest, AJobThatEndsInAFailedWriteIsNoPrintingDone) {
    target.failEnd = true;
    try {
        PrintDocument(view, target);
        ADD_FAILURE() << "the failed write goes on to the caller";
    } catch (const platform::RuntimeError& error) {
        EXPECT_EQ(error.number(), 57);
        EXPECT_NE(error.description().find("/gone/score.pdf"), std::string::npos);
    }
    EXPECT_EQ(std::vector<std::string>(log.lines.end() - 3, log.lines.end()),
              (std::vector<std::string>{"end", "glyphs 0.250000", "redraw page 4 voice 2"}));
    expectScreenAsBefore();
    // No "Printing done." when the write fails, unlike the first test.
    EXPECT_EQ(status.texts(), (std::vector<std::string>{"Opening print-dialog box.", "Starting to print."}));
}

TEST_F(PrintRunTest, CancelChangesNothing) {
    target.cancel = true;
    EXPECT_FALSE(PrintDocument(view, target));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"range 1-4", "paper 8.500000 x 11.000368", "start Velmora Music Pages"}));
    expectScreenAsBefore();
    // Only the last status is checked here, not the full sequence.
    EXPECT_EQ(status.current(), "Cancelled printing.");
}

} // namespace
} // namespace vl
