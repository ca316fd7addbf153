#include "tests/support/LargeScore.h"
#include "tests/support/WideBarScore.h"
#include "velmora/editor/frmTestVM.h"
#include "velmora/shell/frmMain.h"

#include "platform/ui/QtApplication.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

// The 1,000-bar benchmark score (7.45 MB as a file) in a shown window with the real
// compositor, as the user meets it: the switch to the scroll view, a tick
// with nothing new, and memory while every page is drawn one after another.
namespace {

vl::frmMain& frame() {
    static std::unique_ptr<vl::frmMain> made = [] {
        platform::ui::ensureApplication();
        ::setenv("XDG_CONFIG_HOME", "/tmp/velmora-bench-editor", 1);
        return std::make_unique<vl::frmMain>();
    }();
    return *made;
}

// The 1,000-bar score of the document benchmarks, laid out and page 1 shown.
void showLargeScore(vl::frmTestVM& window) {
    vl::test::fillLargeScore(window.Document());
    window.widget()->show();
    window.Timer1_Timer();
    QApplication::processEvents();
}

// View > Scroll View from page 1 until the window has painted the line;
// goal: within a second. Back to page view is paused.
void BM_EnterScrollView(benchmark::State& state) {
    vl::frmTestVM window(frame());
    showLargeScore(window);
    for (auto _ : state) {
        window.mnuScrollView_Click();
        window.widget()->repaint();
        state.PauseTiming();
        window.mnuPageView_Click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("goal: under 1 s");
}
BENCHMARK(BM_EnterScrollView)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Scrolling the scroll view a view's width at a time along the line: what
// the window does while the user drags the thumb.
void BM_ScrollViewStepRight(benchmark::State& state) {
    vl::frmTestVM window(frame());
    showLargeScore(window);
    window.mnuScrollView_Click();
    const int32_t step = int32_t(window.DrawKit().GetXUnits(window.picMain()->width()) / 10);
    for (auto _ : state) {
        int32_t next = window.HScroll1()->value() + step;
        if (next > window.HScroll1()->maximum()) next = window.HScroll1()->minimum();
        window.HScroll1()->setValue(next);
        window.widget()->repaint();
    }
    state.SetLabel("a view's width to the right, drawn and painted");
}
BENCHMARK(BM_ScrollViewStepRight)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tick of the window's 10 ms timer and one of its palette's 100 ms timer
// with nothing new, on the new window's document or the 1,000-bar score, in
// page view or scroll view, with what the ticks ask to paint painted. The
// timers tick for as long as the window is open; goal: the program rests
// at under 1% of a core, so a tick costs a few microseconds, whatever the
// score.
void BM_IdleTick(benchmark::State& state) {
    vl::frmTestVM window(frame());
    if (state.range(0) != 0) vl::test::fillLargeScore(window.Document());
    window.widget()->show();
    window.Timer1_Timer();
    if (state.range(1) != 0) window.mnuScrollView_Click();
    QTimer& paletteTimer = *window.widget()->findChild<QWidget*>("UCFormChoice")->findChild<QTimer*>("Timer1");
    paletteTimer.stop();
    QMetaObject::invokeMethod(&paletteTimer, "timeout");
    QApplication::processEvents();
    for (auto _ : state) {
        window.Timer1_Timer();
        QMetaObject::invokeMethod(&paletteTimer, "timeout");
        QCoreApplication::sendPostedEvents();
    }
    state.SetLabel("goal: a few microseconds, the same for either score");
}
BENCHMARK(BM_IdleTick)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"largeScore", "scrollView"});

// The bytes malloc holds for the program now.
double allocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) * 1024;
    return 0;
}

// Starts a new peak of the resident memory from what is resident now.
void resetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// Page 1 drawn, then every page of the score in turn, as the user pages
// through it; goal: the peak stays within 10 MB of page 1 alone, both in
// the bytes allocated and in resident memory.
void BM_PageThroughTheScore(benchmark::State& state) {
    vl::frmTestVM window(frame());
    showLargeScore(window);
    double allocatedGrowth = 0, residentGrowth = 0, secondPassGrowth = 0;
    int32_t pages = 0;
    for (auto _ : state) {
        window.UCFormChoice_ChangePage(1);
        window.widget()->repaint();
        malloc_trim(0);
        const double allocatedAtPage1 = allocatedBytes();
        const double residentAtPage1 = statusBytes("VmRSS");
        resetResidentPeak();
        double allocatedPeak = allocatedAtPage1;
        pages = window.Pages().GetMaxPageNr();
        for (int32_t page = 2; page <= pages; ++page) {
            window.UCFormChoice_ChangePage(page);
            window.widget()->repaint();
            allocatedPeak = std::max(allocatedPeak, allocatedBytes());
        }
        allocatedGrowth = allocatedPeak - allocatedAtPage1;
        residentGrowth = statusBytes("VmHWM") - residentAtPage1;

        // Every page once more: what the first pass left is what the pages
        // keep of their own, not what each drawing leaves behind.
        state.PauseTiming();
        const double allocatedAfterFirstPass = allocatedBytes();
        for (int32_t page = 1; page <= pages; ++page) window.UCFormChoice_ChangePage(page);
        secondPassGrowth = allocatedBytes() - allocatedAfterFirstPass;
        state.ResumeTiming();
    }
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["pages"] = pages;
    state.counters["allocatedGrowthMB"] = allocatedGrowth / kMB;
    state.counters["residentPeakGrowthMB"] = residentGrowth / kMB;
    state.counters["secondPassGrowthMB"] = secondPassGrowth / kMB;
    state.counters["goalMB"] = 10;
}
BENCHMARK(BM_PageThroughTheScore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// A first bar of 98.8 million units (9,880 beamed 1/128 notes) in scroll
// view, at the opening zoom (Zoom menu entry 2, 10%) and at 100% (entry 6):
// the thumb moved a third of the line at a time, drawn and painted; goal:
// each move within a second, and the program's resident peak under 300 MB.
void BM_WideBarScrollViewThumb(benchmark::State& state) {
    vl::frmTestVM window(frame());
    vl::test::fillWideBar(window.Document());
    window.widget()->show();
    window.Timer1_Timer();
    window.mnuZoom_Click(int(state.range(0)));
    window.mnuScrollView_Click();
    window.widget()->repaint();
    QScrollBar* across = window.HScroll1();
    int32_t third = 0;
    for (auto _ : state) {
        third = (third + 1) % 3;
        across->setValue(across->minimum() + (across->maximum() - across->minimum()) / 3 * third);
        window.widget()->repaint();
    }
    state.counters["residentPeakMB"] = statusBytes("VmHWM") / (1024.0 * 1024.0);
    state.counters["goalMB"] = 300;
    state.SetLabel("goal: under 1 s a move");
}
BENCHMARK(BM_WideBarScrollViewThumb)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
