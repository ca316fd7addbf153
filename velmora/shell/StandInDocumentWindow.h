#pragma once
#include "velmora/services/ChangeEvent.h"
#include "velmora/shell/DocumentWindow.h"
#include "velmora/shell/FrameMenus.h"

#include <QPointer>

class QLabel;

// The document window the program shows until the score editor provides
// its own: an empty page captioned after its document, with the frame's
// commands in its menu bar. It reads no score: it opens a document file only
// to check that it can be read, and keeps the wizard's answers.
namespace vl {

class StandInDocumentWindow : public DocumentWindow {
public:
    explicit StandInDocumentWindow(frmMain& frame);
    ~StandInDocumentWindow() override;

    QWidget* widget() override { return widget_; }
    std::vector<QMenu*> menus() override { return commands_.menus; }
    void Constructor2(com::IDispatch* reader, const std::string& path) override;
    void Constructor3(const std::string& title, const std::string& composer, const std::string& copyright, double width,
                      double height, const std::string& pageName, bool isPortrait) override;
    bool QueryUnload() override { return true; }

    int32_t FormID() const { return formId_; }
    const std::string& FileName() const { return fileName_; }

private:
    void caption();
    void describe(const QString& text);

    QPointer<QWidget> widget_;
    QLabel* page_ = nullptr;
    CommandMenus commands_;
    int32_t formId_;
    std::string fileName_;
    ChangeEvent<std::string>::Connection languageConnection_;
    ChangeEvent<>::Connection recentFilesConnection_;
};

} // namespace vl
