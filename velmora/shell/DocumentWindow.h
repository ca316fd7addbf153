#pragma once
#include "platform/com/Unknown.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

// What the main frame needs of a document window: the window that shows one
// score in the frame's document area. The score editor provides the real
// one; until a factory is installed the frame makes a stand-in.
namespace vl {

class frmMain;

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    // The window's widget. The frame places it in its document area, so it
    // must not be shown or parented by the window itself; the frame deletes
    // it when the window has closed.
    virtual QWidget* widget() = 0;

    // The menus of the window's own menu bar, in order. While the window is
    // the active one they take the place of the frame's menus. The window
    // owns them.
    virtual std::vector<QMenu*> menus() = 0;

    // Open: reads the document from `reader` (an open document reader
    // object, driven by name) and captions the window after `path`. On
    // success the window adds `path` to the recent-files list. A document
    // that cannot be read, or that the window refuses, raises a
    // platform::RuntimeError whose description tells the user why; the
    // window then adds nothing to the recent files and the frame closes it.
    virtual void Constructor2(com::IDispatch* reader, const std::string& path) = 0;

    // New: keeps the default document and takes the new-document wizard's
    // answers: the title, composer and copyright texts and the page size in
    // page units (already turned for landscape) with its name. Answers that
    // a document cannot hold raise a platform::RuntimeError whose
    // description tells the user why. The frame calls it before it places
    // the window, and drops a window that refused.
    virtual void Constructor3(const std::string& title, const std::string& composer, const std::string& copyright,
                              double width, double height, const std::string& pageName, bool isPortrait) = 0;

    // Asked before the window closes, by its close box or by the frame's
    // Exit. The window may ask whether to save; false keeps it open, and
    // an Exit in progress stops.
    virtual bool QueryUnload() = 0;
};

// Makes a new document window for the frame (not yet shown).
using DocumentWindowFactory = std::function<std::unique_ptr<DocumentWindow>(frmMain& frame)>;

// The factory in force; an empty one restores the stand-in.
void setDocumentWindowFactory(DocumentWindowFactory factory);
std::unique_ptr<DocumentWindow> makeDocumentWindow(frmMain& frame);

} // namespace vl
