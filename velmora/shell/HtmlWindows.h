#pragma once
#include "velmora/services/ErrorWindow.h"

#include <QDialog>
#include <QTextBrowser>
#include <QWidget>

#include <cstdint>
#include <string>

// The help window and the error window: each shows a page of the html
// folder beside the program.
namespace vl {

// A page viewer that shows only files of the program's html folder: it
// loads nothing from elsewhere and follows no link that leads out of it.
class LocalHtmlBrowser : public QTextBrowser {
public:
    explicit LocalHtmlBrowser(QWidget* parent);
    // Shows the page at `path`; a page outside the html folder, or one that
    // does not exist, shows an empty page.
    void Navigate(const std::string& path);
    // The page shown, or empty.
    std::string page() const { return page_; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool isLocalPage(const QString& path) const;
    void followLink(const QUrl& link);

    std::string page_;
};

// The help window: not modal, one for the run while it is open.
class frmHelp : public QWidget {
public:
    frmHelp();
    // Shows the help page of `language`, else the English one.
    void Constructor(const std::string& language);
    LocalHtmlBrowser* Webctl() const { return browser_; }

private:
    LocalHtmlBrowser* browser_;
};

// The error window: the page that explains one numbered error, shown
// modally and closed with its close box.
class frmErr : public QDialog {
public:
    frmErr();
    void Constructor(int16_t number);
    LocalHtmlBrowser* Webctl() const { return browser_; }

private:
    LocalHtmlBrowser* browser_;
};

// The error-window service of the program: a new frmErr for each error.
class QtErrorWindow : public ErrorWindowService {
public:
    void ShowErrorWindow(int16_t number) override;
};

} // namespace vl
