// Start-up of the main frame to a shown frame, without the splash window:
// the frame with its menus and MIDI control, the settings, the captions,
// the file-type registration and a new-document wizard that is cancelled.
// Goal: under 300 ms.
#include "velmora/shell/LibraryRegistration.h"
#include "velmora/shell/frmMain.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/DispatchObject.h"
#include "platform/sys/Settings.h"
#include "platform/ui/QtApplication.h"
#include "ravelle/RavelleGuids.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A wizard that is cancelled at once, so that no window waits for a user.
class CancelledWizard final : public com::DispatchObject<CancelledWizard> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTableBuilder<CancelledWizard>()
                                      .method(1, "Constructor", [](CancelledWizard&, const std::string&) {})
                                      .method(2, "Show", [](CancelledWizard&, int16_t) {})
                                      .get(3, "Success", [](CancelledWizard&) { return false; })
                                      .build();
        return table;
    }
};

class Factory final : public com::DispatchObject<Factory> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTableBuilder<Factory>()
                .method(1, "FORMNDW",
                        [](Factory&) { return com::ComPtr<com::IDispatch>(com::makeObject<CancelledWizard>().get()); })
                .build();
        return table;
    }
};

// {7A3C9E21-4B6D-4F80-9C1E-5D2B8A6F0E11}
constexpr com::CLSID CLSID_BenchFactory = {
    0x7A3C9E21, 0x4B6D, 0x4F80, {0x9C, 0x1E, 0x5D, 0x2B, 0x8A, 0x6F, 0x0E, 0x11}};

void prepare() {
    const std::string home = (std::filesystem::temp_directory_path() / "velmora-bench-shell").string();
    std::filesystem::remove_all(home);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ui::ensureApplication();
    vl::RegisterMissingLibraries();
    platform::saveSetting("Velmora2", "First Time", "v1", "TRUE");
    platform::saveSetting("Velmora2", "Splash", "Value", "False");
    com::registerClass({CLSID_BenchFactory, vl::frmMain::kDialogFactoryProgId,
                        ravelle::kRavelleGlobalVersionIndependentProgId, "cancelled wizard",
                        &com::createObjectOf<Factory>});
}

void BM_StartUpToShownFrame(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        vl::frmMain frame;
        frame.MDIForm_Load("");
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.isVisible());
    }
}
BENCHMARK(BM_StartUpToShownFrame)->Unit(benchmark::kMillisecond);

} // namespace
