#include "common/ComDebugLogger.h"
#include "layrix/ILayrix.h"
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/com/WindowedControl.h"
#include "platform/lang/MessageService.h"
#include "platform/process/HandleTable.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/QtApplication.h"
#include "tests/support/IsolatedConfig.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace layrix;

namespace {

std::string libraryPath() { return platform::joinPath(platform::programFolder(), "libLayrix.so"); }

} // namespace

TEST(LayrixLibrary, RegistersAndIsCreatedByEitherProgId) {
    platform::ui::ensureApplication();
    ASSERT_EQ(com::registerLibrary(libraryPath()), com::S_OK);
    EXPECT_EQ(com::clsidFromProgId(kLayrixVersionIndependentProgId), CLSID_Layrix);
    EXPECT_EQ(com::clsidFromProgId(kLayrixProgId), CLSID_Layrix);

    for (const char* progId : {kLayrixProgId, kLayrixVersionIndependentProgId}) {
        com::ComPtr<com::IDispatch> control = com::createInstance(progId);
        ASSERT_TRUE(control) << progId;
        EXPECT_EQ(com::callByName(control.get(), "CreateBitmap", 3, 4).lVal, 0);
        EXPECT_EQ(com::callByDispid(control.get(), DISPID_GetBitmapHeight, 0).lVal, 4);
        // The C++ interface of the same object.
        const auto layrix = control.as<ILayrix>();
        ASSERT_TRUE(layrix);
        EXPECT_EQ(layrix->AddLayerGroup(), 1);
        // Its window, for the host to place on a form.
        auto* window = static_cast<QWidget*>(
            platform::HandleTable::global().find(std::uint32_t(layrix->Hwnd()), platform::HandleKind::Window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), "Layrix1");
        // The same window where a host looks for any control's.
        const auto windowed = control.as<com::IWindowedControl>();
        ASSERT_TRUE(windowed);
        std::int32_t handle = 0;
        EXPECT_EQ(windowed->GetControlWindow(&handle), com::S_OK);
        EXPECT_EQ(handle, layrix->Hwnd());
        // Its events.
        auto sink = com::EventSink::create(DIID__LayrixEvents);
        const com::DWORD cookie = com::advise(control.get(), DIID__LayrixEvents, sink.get());
        com::unadvise(control.get(), DIID__LayrixEvents, cookie);
    }
    EXPECT_EQ(com::unregisterLibrary(libraryPath()), com::S_OK);
}

// A host may delete its application object before it lets go of the control,
// as a program closing down in that order does: the control then goes
// quietly, and a new application can be made afterwards.
TEST(LayrixLibrary, ControlOutlivingTheApplicationGoesQuietly) {
    platform::ui::ensureApplication();
    ASSERT_EQ(com::registerLibrary(libraryPath()), com::S_OK);
    com::ComPtr<com::IDispatch> control = com::createInstance(kLayrixProgId);
    ASSERT_TRUE(control);
    auto layrix = control.as<ILayrix>();
    auto* window = static_cast<QWidget*>(
        platform::HandleTable::global().find(std::uint32_t(layrix->Hwnd()), platform::HandleKind::Window));
    ASSERT_NE(window, nullptr);
    window->resize(100, 80);
    window->show();
    layrix->AddLayerGroup();
    layrix->Refresh();
    QCoreApplication::processEvents();

    delete QCoreApplication::instance();
    EXPECT_EQ(layrix->AddLayerGroup(), 2); // still a compositor, without its window
    layrix = {};
    control = {};

    QApplication& again = platform::ui::ensureApplication();
    EXPECT_EQ(static_cast<QCoreApplication*>(&again), QCoreApplication::instance());
    QWidget widget;
    widget.show();
    QCoreApplication::processEvents();
}

namespace {

// A logger component of the host's own, standing in for the installed one.
class HostLogger final : public com::ComObject<common::ILoggerComponent> {
public:
    static std::vector<std::string>& records() {
        static std::vector<std::string> heard;
        return heard;
    }
    com::HRESULT OpenLog(const char* fileName) override {
        records().push_back(std::string("open ") + fileName);
        return com::S_OK;
    }
    com::HRESULT Unused2() override { return com::S_OK; }
    com::HRESULT TextRecord(const void*, const char* className, const char* text) override {
        records().push_back(std::string(className) + " " + text);
        return com::S_OK;
    }
    com::HRESULT Unused4() override { return com::S_OK; }
    com::HRESULT ValueRecord(std::int32_t, const char*, const char*) override { return com::S_OK; }
};

} // namespace

// The library keeps a copy of the platform code of its own, yet what the
// host installs is what it uses: the host's message service shows its
// boxes, and the host's classes are what it creates, its logger among them.
// It finds that logger while it loads, so the class registry must not be
// busy with the loading.
TEST(LayrixLibrary, UsesTheServicesItsHostInstalled) {
    testsupport::useIsolatedConfigFolder();
    platform::ui::ensureApplication();
    platform::RecordingMessageService messages;
    const com::ClassInfo logger = {common::kLoggerClsid, "VelmoraTest.Logger.1", "VelmoraTest.Logger", "Logger",
                                   &com::createObjectOf<HostLogger>};
    ASSERT_EQ(com::writeClassEntries({&logger, 1}, "/nonexistent/liblogger.so"), com::S_OK); // installed
    com::registerClass(logger); // and served by the host
    ASSERT_EQ(com::registerLibrary(libraryPath()), com::S_OK); // loads the library: its logger opens

    com::ComPtr<com::IDispatch> control = com::createInstance(kLayrixProgId);
    com::callByName(control.get(), "GetPixelBitmap", 99, 0, 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Invalid position in GetAt(position)");
    com::callByName(control.get(), "ClearLayers");
    const auto& records = HostLogger::records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), "open Lustrevin.log");
    EXPECT_NE(std::find(records.begin(), records.end(), "CLayrixCtrl ClearLayers"), records.end());

    control = {};
    com::unregisterLibrary(libraryPath());
    com::unregisterClass(common::kLoggerClsid);
}
