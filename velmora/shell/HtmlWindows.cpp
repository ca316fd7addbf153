/*
 * Shows pages from the program's html data folder and nothing else. Each `LocalHtmlBrowser` checks
 * every page, link and resource against the canonical folder path before loading it. `frmHelp` and
 * `frmErr` each hold one browser that fills the whole window. `Constructor` must be called after
 * construction to pick the page. `QtErrorWindow` builds a fresh `frmErr` on the stack for each
 * error and blocks in `exec` until it is closed.
 */
#include "velmora/shell/HtmlWindows.h"

#include "velmora/services/HtmlPages.h"
#include "velmora/services/ModuleProcedures.h"

#include "platform/sys/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace vl {

namespace {

void fillWith(QWidget* window, QWidget* content) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

} // namespace

LocalHtmlBrowser::LocalHtmlBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("browser");
    setOpenExternalLinks(false);
    // With automatic link following off, every click goes through `followLink`, so no link can
    // bypass `isLocalPage`.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
}

// Canonical paths resolve symlinks and "..", so "html/../x" does not pass. A file that does not
// exist has an empty canonical path and fails. The appended "/" keeps a sibling folder such as
// "html2" from matching "html".
bool LocalHtmlBrowser::isLocalPage(const QString& path) const {
    const QString folder = QDir(QString::fromStdString(platform::dataPath("html"))).canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + "/");
}

void LocalHtmlBrowser::Navigate(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!FileExists(path) || !isLocalPage(file)) {
        // Clearing `page_` lets callers such as `frmErr::Constructor` tell from `page()` that
        // nothing was shown.
        page_.clear();
        clear();
        return;
    }
    page_ = path;
    setSource(QUrl::fromLocalFile(file));
}

// A link within the page only scrolls; a link to another page of the folder
// opens it; anything else is ignored.
void LocalHtmlBrowser::followLink(const QUrl& link) {
    // A bare "#name" link is relative and has an empty path.
    if (link.isRelative() && link.path().isEmpty()) {
        scrollToAnchor(link.fragment());
        return;
    }
    // Resolving against the current page lets relative links like "other.html" reach pages of the
    // same folder.
    const QUrl target = source().resolved(link);
    if (target.isLocalFile() && isLocalPage(target.toLocalFile())) Navigate(target.toLocalFile().toStdString());
}

// Images and style sheets are resolved the same way. An empty QVariant makes the browser load
// nothing for them.
QVariant LocalHtmlBrowser::loadResource(int type, const QUrl& name) {
    const QUrl target = source().resolved(name);
    if (!target.isLocalFile() || !isLocalPage(target.toLocalFile())) return {};
    return QTextBrowser::loadResource(type, target);
}

frmHelp::frmHelp() {
    setObjectName("frmHelp");
    setWindowTitle("Help");
    // The window is heap-made and not modal, so it deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);
    browser_ = new LocalHtmlBrowser(this);
    fillWith(this, browser_);
}

void frmHelp::Constructor(const std::string& language) { browser_->Navigate(HelpPagePath(language)); }

frmErr::frmErr() {
    setObjectName("frmErr");
    setWindowTitle("Error");
    resize(480, 320);
    browser_ = new LocalHtmlBrowser(this);
    fillWith(this, browser_);
}

void frmErr::Constructor(int16_t number) {
    // The caption is taken before navigating so it can serve as fallback text and title.
    const std::string caption = ErrorWindowCaption(number);
    browser_->Navigate(ErrorPagePath(number));
    // A page that is missing still leaves the window saying what it is.
    if (browser_->page().empty()) browser_->setPlainText(QString::fromStdString(caption));
    setWindowTitle(QString::fromStdString(caption));
}

void QtErrorWindow::ShowErrorWindow(int16_t number) {
    // `frmErr` sets no delete-on-close, so this stack object lives until `exec` returns and is
    // then destroyed.
    frmErr window;
    window.Constructor(number);
    window.exec();
}

} // namespace vl
