#pragma once
#include "TestFolder.h"
#include "tests/support/IsolatedConfig.h"

#include "velmora/editor/frmTestVM.h"
#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/FileDialogService.h"
#include "velmora/shell/frmMain.h"

#include "platform/lang/MessageService.h"
#include "platform/ui/QtApplication.h"
#include "ravelle/clsVelmoraRWRam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vl::test {

// Pixels of an area darker than paper: staff lines, notes, text.
inline int inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++ink;
    return ink;
}

// The ink of an area of white paper with the score drawn on it. Every pixel
// of a black or unpainted picture is dark enough to count as ink, so the
// area must be mostly paper first: the test fails here when it is not.
inline int inkOnPaper(const QImage& image, const QRect& area) {
    int paper = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) >= 224) ++paper;
    EXPECT_GT(paper, area.width() * area.height() / 2) << "the area shows white paper";
    return inkIn(image, area);
}

// A frame and document windows of the program in the test process: the
// real compositor, palette, graphics and extras libraries through the
// component runtime, a scripted file dialog and recorded message boxes.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useIsolatedConfigFolder();
        forgetRecentFiles();
        platform::ui::ensureApplication();
        frame = std::make_unique<frmMain>();
        auto dialog = std::make_unique<ScriptedFileDialog>();
        fileDialog = dialog.get();
        frame->setCommonDialog1(std::move(dialog));
        files = std::make_unique<TestFolder>();
        folder = files->path();
    }

    void TearDown() override {
        setDocumentWindowFactory({});
        frame.reset();
        QApplication::processEvents();
        files.reset();
    }

    // The program's one recent-files list outlives a test when the tests
    // run in one process; each test starts with none.
    static void forgetRecentFiles() {
        for (std::string path; !(path = gclsRecentFilesList().RecentFilesItem(1)).empty();)
            gclsRecentFilesList().RemoveItem(path);
    }

    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // A window shown on its own, as the frame shows it in its document area.
    std::unique_ptr<frmTestVM> newWindow() {
        auto window = std::make_unique<frmTestVM>(*frame);
        window->widget()->show();
        return window;
    }

    // The document as its snapshots and files hold it.
    static std::vector<uint8_t> written(const frmTestVM& window) {
        ravelle::clsVelmoraRWRam ram;
        window.WriteTo(ram);
        return {ram.buffer().begin(), ram.buffer().begin() + ram.position()};
    }

    // What the window shows, with the palette and the scroll bars.
    static QImage shown(frmTestVM& window) { return window.widget()->grab().toImage(); }

    static void saveScreenshot(const QImage& image, const std::string& name) {
        QDir().mkpath(VELMORA_SCREENSHOT_DIR);
        image.save(QString::fromUtf8(VELMORA_SCREENSHOT_DIR "/") + QString::fromStdString(name));
    }

    platform::RecordingMessageService messages;
    std::unique_ptr<frmMain> frame;
    ScriptedFileDialog* fileDialog = nullptr;
    std::unique_ptr<TestFolder> files;
    std::filesystem::path folder;
};

} // namespace vl::test
