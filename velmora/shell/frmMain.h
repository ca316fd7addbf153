#pragma once
#include "velmora/services/ChangeEvent.h"
#include "velmora/services/StatusText.h"
#include "velmora/shell/FrameMenus.h"
#include "velmora/shell/QtOwnTranslations.h"
#include "velmora/shell/UCGetFiles.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "ravelle/RavelleGuids.h"
#include "sonavox/IMIDI2.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

// The program's main window: a frame with a document area that holds one
// document window per open score. It runs the start-up, carries the
// commands that need no document and owns what every document window
// shares: the MIDI output control, the status bar and the file dialog.
namespace vl {

class DocumentWindow;
class FileDialogService;
class frmOptions;
class frmHelp;

class frmMain : public QMainWindow, private StatusTextService {
public:
    static constexpr const char* kMidiProgId = sonavox::kMIDI2ProgId;
    static constexpr const char* kDialogFactoryProgId = ravelle::kRavelleGlobalProgId;
    static constexpr const char* kFileReaderProgId = ravelle::kVelmoraRFileProgId;

    frmMain();
    ~frmMain() override;

    // The one frame of the run, while it exists.
    static frmMain* instance();

    // The start-up sequence. `argument` is the command-line argument (a
    // path, taken as it is), or empty.
    void MDIForm_Load(const std::string& argument);

    int32_t MIDIPlayFormID = 0;

    // The splash and about windows' clock; tests set their own.
    void setTimeOfDayClock(std::function<float()> clock) { clock_ = std::move(clock); }

    // The commands that need no document; document windows call them too.
    void mnuRecentFile_Click(int16_t index);
    void mnuEndPlayback_Click();
    void mnuAbout_Click();
    void mnuHelpSubjects_Click();
    void mnuOptions_Click();
    void mnuPlaybackOptions_Click();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuExit_Click();

    // The MIDI output control (null when it could not be made).
    com::IDispatch* MIDI21() const { return midi_.get(); }
    QStatusBar* StatusBar1() const;
    FileDialogService& CommonDialog1();
    // Tests answer the file dialog themselves.
    void setCommonDialog1(std::unique_ptr<FileDialogService> dialog);

    QMdiArea* documentArea() const { return mdiArea_; }
    // The open document windows, in the order they were opened.
    std::vector<DocumentWindow*> documentWindows() const;
    DocumentWindow* activeDocumentWindow() const;
    // Closes one document window as its close box would; false when it
    // stayed open.
    bool closeDocumentWindow(DocumentWindow* window);

    // The frame's own menus (not a document window's).
    const std::vector<QMenu*>& frameMenus() const { return commands_.menus; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetStatusText(const std::string& text) override;

    void MyLanguage_Change(const std::string& language);
    void MyRecentFiles_Change();
    void createMidiControl();

    void showSplashWhenWanted();
    void runFirstTimeWhenNeeded();
    void openCommandLineArgument(const std::string& argument);
    // Opens a document file in a new document window; a document that
    // cannot be read is reported and its window closed.
    void openDocumentFile(const std::string& path);

    // Makes a new document window from the wizard's answers; false, after
    // saying why, when the window refused them.
    bool newDocumentFrom(com::IDispatch* wizard);
    DocumentWindow* newDocumentWindow();
    // Shows a window in the document area and makes it the active one.
    DocumentWindow* placeDocumentWindow(std::unique_ptr<DocumentWindow> window);
    void discardDocumentWindow(DocumentWindow* window);
    void showMenusOf(QMdiSubWindow* active);

    QMdiArea* mdiArea_ = nullptr;
    CommandMenus commands_;
    com::ComPtr<com::IDispatch> midi_;
    std::unique_ptr<FileDialogService> fileDialog_;
    UCGetFiles UCGetFiles1_; // nothing calls it
    std::map<QMdiSubWindow*, std::unique_ptr<DocumentWindow>> documents_;
    std::vector<QMdiSubWindow*> documentOrder_;
    QPointer<frmOptions> options_;
    QPointer<frmHelp> help_;
    ChangeEvent<std::string>::Connection languageConnection_;
    ChangeEvent<>::Connection recentFilesConnection_;
    StatusTextService* previousStatusService_ = nullptr;
    QtOwnTranslations qtTranslations_;
    std::function<float()> clock_;
};

} // namespace vl
