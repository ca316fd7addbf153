#include "velmora/shell/frmMain.h"

#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/SettingKeys.h"
#include "velmora/services/TitledError.h"
#include "velmora/services/clsLanguageChange.h"
#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/CompositorWindows.h"
#include "velmora/shell/DocumentTypeRegistration.h"
#include "velmora/shell/DocumentWindow.h"
#include "velmora/shell/FileDialogService.h"
#include "velmora/shell/HtmlWindows.h"
#include "velmora/shell/LanguageWindows.h"
#include "velmora/shell/QtCaptioning.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "platform/process/HandleTable.h"
#include "platform/sys/Settings.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>

namespace vl {

namespace {

frmMain* g_instance = nullptr;

// The wizard answers in inches; a page of 8.5 inches is 8152 page units wide.
constexpr double kPageUnitsPerInch = 8152.0 / 8.5;

std::string currentLanguage() { return gclsLanguageChange().GetLanguage(); }

void reportError(const std::string& text) {
    platform::msgBox(text, platform::MbOk | platform::MbIconExclamation, Translate("Error"));
}

// The one place where a command's failure becomes a message: nothing that
// a command raises may leave the window's event handling.
// A refused document: its own message when it has one, else the path and
// the reason.
void reportRefusedDocument(const std::string& path, const platform::RuntimeError& error) {
    if (const auto* titled = dynamic_cast<const TitledError*>(&error)) {
        platform::msgBox(titled->description(), platform::MbOk, titled->title());
        return;
    }
    reportError(path + "\n" + error.description());
}

// A path relative to the folder the program started in, made whole, so that
// the recent-files list can open it from anywhere.
std::string absolutePath(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    return failed ? path : whole.lexically_normal().string();
}

template <class Body>
void runCommand(Body&& body) {
    try {
        body();
    } catch (const platform::RuntimeError& e) {
        reportError(e.description());
    } catch (const std::exception& e) {
        reportError(e.what());
    }
}

com::ComPtr<com::IDispatch> makeDialog(const char* member) {
    const com::ComPtr<com::IDispatch> factory = com::createInstance(frmMain::kDialogFactoryProgId);
    return com::callByName(factory.get(), member).toDispatch();
}

std::string wizardText(com::IDispatch* wizard, const char* member, const char* placeholder) {
    const std::string text = com::callByName(wizard, member).toString();
    return text.empty() ? Translate(placeholder) : text;
}

// A wizard shown again still holds Success from its last OK.
bool wizardConfirmed(com::IDispatch* wizard) {
    com::putProperty(wizard, "Success", false);
    com::callByName(wizard, "Show", int16_t(1));
    return com::callByName(wizard, "Success").toBool();
}

// The frame deletes a document window's widget once the window has gone,
// as it does for a window that closes.
void dropUnplacedWindow(std::unique_ptr<DocumentWindow> window) {
    const QPointer<QWidget> widget = window->widget();
    window.reset();
    delete widget.data();
}

} // namespace

frmMain::frmMain() {
    g_instance = this;
    setObjectName("frmMain");
    setWindowTitle(englishCaption("frmMain"));
    resize(1000, 700);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MDIClient");
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) { showMenusOf(active); });

    commands_ = buildCommandMenus(this, *this);
    showMenusOf(nullptr);
    statusBar()->setObjectName("StatusBar1");
    previousStatusService_ = &statusTextService();
    setStatusTextService(this);

    fileDialog_ = std::make_unique<QtFileDialog>(this);
    clock_ = systemTimeOfDay();
    createMidiControl();
}

frmMain::~frmMain() {
    // Nothing of the document area may call back into the frame while the
    // widgets go; the document windows go before the controls they may use.
    mdiArea_->disconnect(this);
    for (QMdiSubWindow* sub : documentOrder_) sub->removeEventFilter(this);
    documentOrder_.clear();
    documents_.clear();
    midi_.reset();
    setStatusTextService(previousStatusService_ == this ? nullptr : previousStatusService_);
    if (g_instance == this) g_instance = nullptr;
}

frmMain* frmMain::instance() { return g_instance; }

QStatusBar* frmMain::StatusBar1() const { return statusBar(); }

FileDialogService& frmMain::CommonDialog1() { return *fileDialog_; }

void frmMain::setCommonDialog1(std::unique_ptr<FileDialogService> dialog) { fileDialog_ = std::move(dialog); }

void frmMain::SetStatusText(const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); }

// Without a MIDI library the frame still works; nothing plays.
void frmMain::createMidiControl() {
    try {
        midi_ = com::createInstance(kMidiProgId);
    } catch (const platform::RuntimeError&) {
        midi_.reset();
    }
}

// --- start-up -------------------------------------------------------------------

void frmMain::MDIForm_Load(const std::string& argument) {
    SaveProgramPath();
    recentFilesConnection_ = gclsRecentFilesList().OnChange().Connect([this] { MyRecentFiles_Change(); });
    languageConnection_ =
        gclsLanguageChange().OnChange().Connect([this](const std::string& language) { MyLanguage_Change(language); });
    MyRecentFiles_Change();
    MyLanguage_Change(currentLanguage());
    show();
    showSplashWhenWanted();
    runFirstTimeWhenNeeded();
    RegisterDocumentType();
    if (argument.empty()) {
        mnuNew_Click();
    } else {
        openCommandLineArgument(argument);
    }
}

void frmMain::showSplashWhenWanted() {
    std::string splash = "True";
    try {
        splash = platform::getSetting(kSplashSetting.app, kSplashSetting.section, kSplashSetting.key, "True");
    } catch (const std::exception&) {}
    if (splash != "True") return;
    frmSplash window(clock_);
    window.setParent(this, window.windowFlags());
    window.Constructor(currentLanguage());
    // A splash that closed in its first tick (the first minute of the day)
    // has stopped its timer: shown now, nothing would ever close it.
    if (window.result() == QDialog::Accepted) return;
    window.exec();
}

void frmMain::runFirstTimeWhenNeeded() {
    if (!GetSettingSafe(kFirstTimeSetting.app, kFirstTimeSetting.section, kFirstTimeSetting.key, "").empty()) return;
    SaveSettingSafe(kFirstTimeSetting.app, kFirstTimeSetting.section, kFirstTimeSetting.key, "TRUE");
    frmFirstTime window;
    window.setParent(this, window.windowFlags());
    window.exec();
    gclsLanguageChange().Change(window.GetLanguage());
}

// The argument is one path as the system passed it: no quotes to strip.
void frmMain::openCommandLineArgument(const std::string& argument) {
    if (FileExists(argument)) {
        openDocumentFile(absolutePath(argument));
    } else {
        platform::msgBox("File " + argument + " doesn't exist", platform::MbOk, "Error");
    }
}

void frmMain::openDocumentFile(const std::string& path) {
    DocumentWindow* window = newDocumentWindow();
    com::ComPtr<com::IDispatch> reader;
    try {
        reader = com::createInstance(kFileReaderProgId);
        com::callByName(reader.get(), "OpenFile", path);
        window->Constructor2(reader.get(), path);
        com::callByName(reader.get(), "CloseFile");
    } catch (const platform::RuntimeError& e) {
        if (reader) {
            try {
                com::callByName(reader.get(), "CloseFile");
            } catch (const platform::RuntimeError&) {}
        }
        discardDocumentWindow(window);
        // The reader's "Loading state.." would stay for a document that
        // never came.
        SetStatusText("");
        reportRefusedDocument(path, e);
    }
}

// --- commands -------------------------------------------------------------------

void frmMain::mnuRecentFile_Click(int16_t index) {
    if (index < 1 || index > kRecentFileEntries) return;
    runCommand([&] {
        const std::string path = gclsRecentFilesList().RecentFilesItem(index);
        if (path.empty()) return;
        if (FileExists(path)) {
            openDocumentFile(path);
            return;
        }
        platform::msgBox(Translate("File") + " " + path + " " + Translate("doesn't exist"), platform::MbOk,
                         Translate("Error"));
        gclsRecentFilesList().RemoveItem(path);
    });
}

void frmMain::mnuEndPlayback_Click() {
    runCommand([&] {
        if (midi_) com::callByName(midi_.get(), "End");
    });
}

void frmMain::mnuAbout_Click() {
    runCommand([&] {
        frmAbout window(clock_);
        window.setParent(this, window.windowFlags());
        window.Constructor(currentLanguage());
        window.exec();
    });
}

void frmMain::mnuHelpSubjects_Click() {
    if (!help_) {
        help_ = new frmHelp;
        help_->setParent(this, Qt::Window);
    }
    help_->show();
    help_->raise();
    help_->Constructor(currentLanguage());
}

void frmMain::mnuOptions_Click() {
    if (!options_) {
        options_ = new frmOptions;
        options_->setParent(this, options_->windowFlags());
    }
    options_->Constructor(currentLanguage());
    options_->exec();
}

void frmMain::mnuPlaybackOptions_Click() {
    runCommand([&] {
        const com::ComPtr<com::IDispatch> dialog = makeDialog("FORMMS");
        com::callByName(dialog.get(), "Constructor", currentLanguage());
        com::callByName(dialog.get(), "Show", int16_t(1));
    });
}

// A refused answer brings the same wizard back, every answer as the user
// left it, so that only the refused one needs correcting.
void frmMain::mnuNew_Click() {
    runCommand([&] {
        const com::ComPtr<com::IDispatch> wizard = makeDialog("FORMNDW");
        com::callByName(wizard.get(), "Constructor", currentLanguage());
        while (wizardConfirmed(wizard.get()))
            if (newDocumentFrom(wizard.get())) return;
    });
}

// The document window is made from the answers first and placed only once
// it took them, so a refusal leaves no window behind.
bool frmMain::newDocumentFrom(com::IDispatch* wizard) {
    const std::string title = wizardText(wizard, "MyTitle", "[Title]");
    const std::string composer = wizardText(wizard, "MyComposer", "[Composer]");
    const std::string copyright = wizardText(wizard, "MyCopyright", "[Copyright]");
    double width = com::callByName(wizard, "MyWidth").toDouble() * kPageUnitsPerInch;
    double height = com::callByName(wizard, "MyHeight").toDouble() * kPageUnitsPerInch;
    const bool portrait = com::callByName(wizard, "MyIsPortrait").toBool();
    if (!portrait) std::swap(width, height);
    const std::string pageName = com::callByName(wizard, "MyName").toString();

    std::unique_ptr<DocumentWindow> window = makeDocumentWindow(*this);
    try {
        window->Constructor3(title, composer, copyright, width, height, pageName, portrait);
    } catch (const platform::RuntimeError& refused) {
        dropUnplacedWindow(std::move(window));
        reportError(Translate("A new document cannot hold these answers:") + "\n" + refused.description());
        return false;
    }
    placeDocumentWindow(std::move(window));
    return true;
}

// A cancelled dialog ends the command quietly; a document that cannot be
// read is reported.
void frmMain::mnuOpen_Click() {
    runCommand([&] {
        const std::optional<std::string> path = fileDialog_->openFileName();
        if (path) openDocumentFile(*path);
    });
}

void frmMain::mnuExit_Click() { close(); }

// --- document windows -----------------------------------------------------------

DocumentWindow* frmMain::newDocumentWindow() { return placeDocumentWindow(makeDocumentWindow(*this)); }

DocumentWindow* frmMain::placeDocumentWindow(std::unique_ptr<DocumentWindow> window) {
    DocumentWindow* made = window.get();
    const QSize size = window->widget()->size();
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window->widget());
    sub->resize(sub->sizeHint().expandedTo(size));
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(this);
    documents_[sub] = std::move(window);
    documentOrder_.push_back(sub);
    sub->show();
    mdiArea_->setActiveSubWindow(sub);
    showMenusOf(sub);
    return made;
}

std::vector<DocumentWindow*> frmMain::documentWindows() const {
    std::vector<DocumentWindow*> windows;
    for (QMdiSubWindow* sub : documentOrder_) windows.push_back(documents_.at(sub).get());
    return windows;
}

DocumentWindow* frmMain::activeDocumentWindow() const {
    const auto found = documents_.find(mdiArea_->activeSubWindow());
    return found == documents_.end() ? nullptr : found->second.get();
}

void frmMain::discardDocumentWindow(DocumentWindow* window) {
    for (auto it = documentOrder_.begin(); it != documentOrder_.end(); ++it) {
        QMdiSubWindow* sub = *it;
        if (documents_.at(sub).get() != window) continue;
        documentOrder_.erase(it);
        showMenusOf(nullptr);
        documents_.erase(sub);
        sub->removeEventFilter(this);
        sub->hide();
        mdiArea_->removeSubWindow(sub);
        sub->deleteLater();
        showMenusOf(mdiArea_->activeSubWindow());
        return;
    }
}

bool frmMain::closeDocumentWindow(DocumentWindow* window) {
    if (!window->QueryUnload()) return false;
    discardDocumentWindow(window);
    return true;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        const auto found = documents_.find(qobject_cast<QMdiSubWindow*>(watched));
        if (found != documents_.end()) {
            event->ignore();
            closeDocumentWindow(found->second.get());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The document windows close one by one; one that stays open stops the
// Exit, and the frame with it.
void frmMain::closeEvent(QCloseEvent* event) {
    while (!documentOrder_.empty()) {
        if (!closeDocumentWindow(documents_.at(documentOrder_.front()).get())) {
            event->ignore();
            return;
        }
    }
    if (help_) help_->close();
    event->accept();
}

// The menus shown are the only ones whose entries hold their keys: the
// frame's and every document window's menus repeat New, Open, Stop and Help.
void frmMain::showMenusOf(QMdiSubWindow* active) {
    const auto found = documents_.find(active);
    const bool document = found != documents_.end();
    menuBar()->clear();
    holdShortcuts(commands_.menus, !document);
    for (const auto& [sub, window] : documents_) holdShortcuts(window->menus(), document && sub == active);
    for (QMenu* menu : document ? found->second->menus() : commands_.menus) menuBar()->addMenu(menu);
}

// --- language and recent files --------------------------------------------------

void frmMain::MyLanguage_Change(const std::string&) {
    vl::SetStatusText(Translate("Adjusting to correct language"));
    qtTranslations_.follow(currentLanguage());
    captionInCurrentLanguage(this);
    for (QMenu* menu : commands_.menus) {
        captionInCurrentLanguage(menu);
        for (QAction* action : menu->actions()) captionInCurrentLanguage(action);
    }
    vl::SetStatusText(Translate("Adjusting language done."));
}

void frmMain::MyRecentFiles_Change() { showRecentFiles(commands_.recentFiles); }

} // namespace vl
