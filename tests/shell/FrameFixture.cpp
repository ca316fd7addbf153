/*
 * Sets up each FrameTest: a frmMain built in an isolated configuration, COM classes registered for
 * a dialog factory that makes scripted wizards and for the MIDI2 control over recorded devices,
 * and a document-window factory that makes recorders writing into the test's DocumentLog. The
 * wizard reads its answers from the global g_wizard, reset for each test, because its dispatch
 * lambdas cannot reach the fixture. A 5 ms timer polls for the active modal dialog and answers
 * each showing with the next queued action, so tests can drive windows that block the calling
 * code.
 */
#include "FrameFixture.h"

#include "velmora/services/clsLanguageChange.h"

#include "ravelle/RavelleGuids.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/MIDI2Control.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/DispatchObject.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/Settings.h"
#include "platform/ui/QtApplication.h"
#include "tests/support/IsolatedConfig.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>

namespace shelltest {

namespace {

WizardScript g_wizard;
DocumentLog* g_log = nullptr;

class ScriptedWizard final : public com::DispatchObject<ScriptedWizard> {
public:
    // As a real dialog, each showing answers Success anew.
    bool success = false;

    static const com::DispatchTable& dispatchTable() {
        using W = ScriptedWizard;
        static const auto table =
            com::DispatchTableBuilder<W>()
                .method(1, "Constructor", [](W&, const std::string& language) { g_wizard.language = language; })
                .method(2, "Show",
                        [](W& w, int16_t) {
                            ++g_wizard.shown;
                            if (g_wizard.onShow) g_wizard.onShow();
                            w.success = g_wizard.success;
                        })
                .property(
                    3, "Success", [](W& w) { return w.success; }, [](W& w, bool value) { w.success = value; })
                .get(10, "MyTitle", [](W&) { return g_wizard.title; })
                .get(11, "MyComposer", [](W&) { return g_wizard.composer; })
                .get(12, "MyCopyright", [](W&) { return g_wizard.copyright; })
                .get(13, "MyWidth", [](W&) { return g_wizard.width; })
                .get(14, "MyHeight", [](W&) { return g_wizard.height; })
                .get(15, "MyIsPortrait", [](W&) { return g_wizard.portrait; })
                .get(16, "MyName", [](W&) { return g_wizard.pageName; })
                .build();
        return table;
    }
};

class DialogFactory final : public com::DispatchObject<DialogFactory> {
public:
    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTableBuilder<DialogFactory>()
                .method(
                    1, "FORMNDW",
                    [](DialogFactory&) { return com::ComPtr<com::IDispatch>(com::makeObject<ScriptedWizard>().get()); })
                .build();
        return table;
    }
};

// {5C0E2B71-9A34-4F1D-8E6B-2D7A1C3F9B01}
constexpr com::CLSID CLSID_FactoryStandIn = {
    0x5C0E2B71, 0x9A34, 0x4F1D, {0x8E, 0x6B, 0x2D, 0x7A, 0x1C, 0x3F, 0x9B, 0x01}};

// Registered in SetUp and unregistered by CLSID in TearDown; the first row uses frmMain's dialog
// factory prog id, so the frame reaches DialogFactory.
const com::ClassInfo kClasses[] = {
    {CLSID_FactoryStandIn, vl::frmMain::kDialogFactoryProgId, ravelle::kRavelleGlobalVersionIndependentProgId,
     "dialog factory stand-in", &com::createObjectOf<DialogFactory>},
    {sonavox::CLSID_MIDI2, sonavox::kMIDI2ProgId, sonavox::kMIDI2VersionIndependentProgId, "MIDI2 Class",
     &com::createObjectOf<sonavox::MIDI2Control>},
};

} // namespace

WizardScript& wizard() { return g_wizard; }

// Opens what it is given, as far as the log says, and keeps a plain widget.
class RecordingDocumentWindow : public vl::DocumentWindow {
public:
    // The widget is named frmTestVM and carries one menu, "&Document", which the frame's menu bar
    // shows while this window is active.
    explicit RecordingDocumentWindow(DocumentLog& log) : log_(log), widget_(new QWidget) {
        widget_->setObjectName("frmTestVM");
        auto* menu = new QMenu("&Document", widget_);
        menu->setObjectName("mnuDocument");
        menus_.push_back(menu);
    }
    ~RecordingDocumentWindow() override { ++log_.destroyed; }

    QWidget* widget() override { return widget_; }
    std::vector<QMenu*> menus() override { return menus_; }
    void Constructor2(com::IDispatch*, const std::string& path) override {
        // The refusal is raised before logging, so a refused path never appears in opened.
        if (log_.refuse) platform::raiseError(platform::ErrInvalidCall, "This is no Velmora document.");
        log_.opened.push_back(path);
        widget_->setWindowTitle(QString::fromStdString(path));
    }
    void Constructor3(const std::string& title, const std::string&, const std::string&, double width, double height,
                      const std::string&, bool) override {
        // sizes takes two entries per call, width then height.
        log_.created.push_back(title);
        log_.sizes.push_back(width);
        log_.sizes.push_back(height);
    }
    bool QueryUnload() override {
        ++log_.unloadQuestions;
        // Every call is counted, including those answered false under keepOpen.
        return !log_.keepOpen;
    }

private:
    DocumentLog& log_;
    QWidget* widget_;
    std::vector<QMenu*> menus_;
};

void FrameTest::SetUp() {
    testsupport::useIsolatedConfigFolder();
    // The data folder lies inside the isolated config folder, and XDG_DATA_HOME points at it so
    // files the frame writes there stay in the test's folder.
    dataFolder_ = std::string(std::getenv("XDG_CONFIG_HOME")) + "/data";
    ::setenv("XDG_DATA_HOME", dataFolder_.c_str(), 1);
    platform::ui::ensureApplication();
    platform::midi::setMidiDevices(&midiDevices);
    for (const com::ClassInfo& info : kClasses) com::registerClass(info);
    // Clears the script the previous test left in the global.
    g_wizard = WizardScript{};
    g_log = &documents;
    vl::setDocumentWindowFactory([this](vl::frmMain&) { return std::make_unique<RecordingDocumentWindow>(documents); });
    // The language object is shared across tests, so each test starts in English.
    vl::gclsLanguageChange().Change("ENG");
    modalPoll_ = std::make_unique<QTimer>();
    QObject::connect(modalPoll_.get(), &QTimer::timeout, [this] { answerModal(); });
    // The timer starts before the frame exists, so modal dialogs shown during construction or
    // later calls get answered while their own event loop runs.
    modalPoll_->start(5);
    frame_ = std::make_unique<vl::frmMain>();
    auto dialog = std::make_unique<vl::ScriptedFileDialog>();
    // Keeps a raw pointer for queueing answers, since ownership passes to the frame on the next
    // line.
    fileDialog = dialog.get();
    frame_->setCommonDialog1(std::move(dialog));
}

void FrameTest::TearDown() {
    EXPECT_TRUE(modalActions_.empty()) << modalActions_.size() << " modal window(s) never showed";
    // The frame goes before the timer and the class registrations, and posted deferred deletes are
    // flushed so widgets deleted later are gone before the factory is cleared.
    frame_.reset();
    modalPoll_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vl::setDocumentWindowFactory({});
    for (const com::ClassInfo& info : kClasses) com::unregisterClass(info.clsid);
    platform::midi::setMidiDevices(nullptr);
    g_log = nullptr;
}

void FrameTest::whenModalShows(std::function<void(QDialog&)> action) { modalActions_.push_back(std::move(action)); }

void FrameTest::answerModal() {
    // Only a visible modal QDialog counts; with none, answered_ is cleared so the next showing is
    // treated as new.
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible()) {
        answered_ = nullptr;
        return;
    }
    // The poll fires every 5 ms, so this keeps one showing from taking several actions.
    if (window == answered_) return;
    answered_ = window;
    if (modalActions_.empty()) {
        ADD_FAILURE() << "unexpected modal window " << window->objectName().toStdString() << " \""
                      << window->windowTitle().toStdString() << "\"";
        // Rejecting the unexpected window lets the code waiting on it go on.
        window->reject();
        return;
    }
    auto action = std::move(modalActions_.front());
    modalActions_.pop_front();
    action(*window);
    // A window shown again later (the options window is kept) is a new
    // showing once this one has ended.
    if (!window->isVisible()) answered_ = nullptr;
}

void FrameTest::seedLaterStart() {
    platform::saveSetting("Velmora2", "First Time", "v1", "TRUE");
    platform::saveSetting("Velmora2", "Splash", "Value", "False");
}

std::string FrameTest::tempFile(const std::string& name, const std::string& content) {
    const std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/" + name;
    // Creates parent folders so names such as scores/song.vl2 work.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode writes the content byte for byte, and the temporary stream closes at the end of
    // this statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace shelltest
