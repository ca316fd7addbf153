/*
 * Chooses the document-window maker and implements `StandInDocumentWindow`. That window owns a
 * white widget with a centred text page and its own copy of the command menus. It recaptions
 * itself whenever the language or the recent-files list changes. `Constructor2` and `Constructor3`
 * only fill the page text and file name.
 */
#include "velmora/shell/StandInDocumentWindow.h"

#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/clsLanguageChange.h"
#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/QtCaptioning.h"

#include "platform/com/CallByName.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace vl {

namespace {

// Empty until `setDocumentWindowFactory` is called.
DocumentWindowFactory& factoryInForce() {
    static DocumentWindowFactory factory;
    return factory;
}

} // namespace

void setDocumentWindowFactory(DocumentWindowFactory factory) { factoryInForce() = std::move(factory); }

std::unique_ptr<DocumentWindow> makeDocumentWindow(frmMain& frame) {
    // An empty factory converts to false, so `StandInDocumentWindow` is used until one is set.
    if (const DocumentWindowFactory& factory = factoryInForce()) return factory(frame);
    return std::make_unique<StandInDocumentWindow>(frame);
}

StandInDocumentWindow::StandInDocumentWindow(frmMain& frame)
    : widget_(new QWidget), formId_(GetNextFormID()), fileName_(Translate("Untitled") + ".vl2") {
    widget_->setObjectName("frmTestVM");
    // Closing only hides the widget; `widget_` stays valid afterwards.
    widget_->setAttribute(Qt::WA_DeleteOnClose, false);
    widget_->resize(640, 420);
    widget_->setAutoFillBackground(true);
    QPalette paper = widget_->palette();
    paper.setColor(QPalette::Window, Qt::white);
    widget_->setPalette(paper);
    page_ = new QLabel(widget_);
    page_->setObjectName("picPage");
    page_->setAlignment(Qt::AlignCenter);
    page_->setWordWrap(true);
    auto* layout = new QVBoxLayout(widget_);
    layout->addWidget(page_);

    // The menus must exist before the recent-file entries are filled and before `caption` walks
    // them.
    commands_ = buildCommandMenus(widget_, frame);
    showRecentFiles(commands_.recentFiles);
    recentFilesConnection_ =
        gclsRecentFilesList().OnChange().Connect([this] { showRecentFiles(commands_.recentFiles); });
    languageConnection_ = gclsLanguageChange().OnChange().Connect([this](const std::string&) { caption(); });
    caption();
}

StandInDocumentWindow::~StandInDocumentWindow() = default;

// Reading the document itself is the score editor's: here the reader only
// has to be able to look at its first chunk.
void StandInDocumentWindow::Constructor2(com::IDispatch* reader, const std::string& path) {
    // The calls' results are ignored; only the reader's ability to respond is exercised.
    com::callByName(reader, "ResetToStart");
    com::callByName(reader, "PeekChunkType");
    fileName_ = path;
    describe(QString::fromStdString(path));
    caption();
    // Adding fires the list's change event, which refreshes the recent-file entries of every
    // window listening.
    gclsRecentFilesList().RecentFilesAdd(path);
}

void StandInDocumentWindow::Constructor3(const std::string& title, const std::string& composer,
                                         const std::string& copyright, double width, double height,
                                         const std::string& pageName, bool isPortrait) {
    // Width and height are shown with no decimals: 210.4 becomes "210".
    describe(QString("%1\n%2\n%3\n\n%4 (%5 x %6, %7)")
                 .arg(QString::fromStdString(title), QString::fromStdString(composer),
                      QString::fromStdString(copyright), QString::fromStdString(pageName))
                 .arg(width, 0, 'f', 0)
                 .arg(height, 0, 'f', 0)
                 .arg(isPortrait ? "portrait" : "landscape"));
}

void StandInDocumentWindow::describe(const QString& text) { page_->setText(text); }

void StandInDocumentWindow::caption() {
    // `QPointer` turns null once the widget is deleted, so a late change event does nothing.
    if (!widget_) return;
    for (QMenu* menu : commands_.menus) {
        captionInCurrentLanguage(menu);
        // Only the top-level entries of each menu are captioned here.
        for (QAction* action : menu->actions()) captionInCurrentLanguage(action);
    }
    // The title shows only the file name, without its folder.
    widget_->setWindowTitle(QString::fromStdString(GetFileNameFromPath(fileName_)));
}

} // namespace vl
