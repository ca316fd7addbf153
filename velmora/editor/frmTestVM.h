#pragma once
#include "velmora/editor/DocumentMenus.h"
#include "velmora/editor/DocumentScene.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/DrawnPages.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/ScorePlayback.h"
#include "velmora/editor/ViewNavigation.h"
#include "velmora/editor/ViewScrolling.h"
#include "velmora/editor/ViewState.h"
#include "velmora/editor/WheelScrolling.h"
#include "velmora/editor/WindowPrintView.h"
#include "velmora/engraving/LayrixCanvas.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/services/ChangeEvent.h"
#include "velmora/shell/DocumentWindow.h"

#include "layrix/ILayrix.h"
#include "platform/com/ComPtr.h"
#include "platform/com/EventSink.h"
#include "sorvex/IPrinting.h"

#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace ravelle {
class ChunkReader;
class ChunkWriter;
class _UCFormChoice;
} // namespace ravelle

namespace vl {

class frmMain;
class WindowMouseEditing;

// The document window: one open score in the frame's document area, shown
// through a compositor control as layers, with the tool palette above it
// and scroll bars beside it. It hosts the controls and wires the owners of
// its state together: the document and its session (undo history, saving),
// the compositor scene with the drawing kit, the page layout of the last
// drawing, the page and voice shown, and the playback; its 10 ms timer
// redraws a changed document once for all its changes.
class frmTestVM : public DocumentWindow, public ViewNavigation {
public:
    // Loads the window: its compositor with the document bitmaps 0 to 6, the
    // white background, the glyph set at zoom 0.1, the page, hover and
    // playback layer groups, and the default document.
    explicit frmTestVM(frmMain& frame);
    ~frmTestVM() override;
    frmTestVM(const frmTestVM&) = delete;
    frmTestVM& operator=(const frmTestVM&) = delete;

    QWidget* widget() override;
    std::vector<QMenu*> menus() override { return menus_.menus; }
    void Constructor2(com::IDispatch* reader, const std::string& path) override;
    void Constructor3(const std::string& title, const std::string& composer, const std::string& copyright, double width,
                      double height, const std::string& pageName, bool isPortrait) override;
    bool QueryUnload() override;

    // Fills the default score with the demonstration content.
    void Constructor();
    // Draws the page shown and stores an undo snapshot (none for a redraw
    // of the view alone or of an undo); nothing before the glyph set exists.
    void Redraw();
    // Reads a whole document; a refused one raises the invalid-file-format
    // error and changes nothing.
    void ReadFrom(ravelle::ChunkReader& x);
    void WriteTo(ravelle::ChunkWriter& x) const;
    // Scrolls so that the rectangle (page units), with a margin of 100
    // pixels, is in view.
    void EnsureVisibleRect(double left, double top, double right, double bottom) override;
    // In scroll view, scrolls a bar that is not drawn yet into view, which
    // draws it.
    void ShowBarInScrollView(int32_t bar) override;
    // Shows another page as the palette's page navigator would, without
    // its event: the window's own page change draws it, with no snapshot.
    void ShowPage(int32_t page) override;

    // A command given while the mouse holds a note or a shape: it goes
    // back where it was and the drag ends before the command runs. Every
    // menu entry and shortcut, a menu opened, the palette, Close, Escape
    // and the control's losing the focus call it first.
    void EndHeldDrag();

    // Handlers.
    void Timer1_Timer();
    void Form_Resize();
    void HScroll1_Change();
    void VScroll1_Change();
    // The wheel over the score or over a scroll bar; over the horizontal
    // bar it scrolls across.
    void scrollByWheel(QWheelEvent& event, bool overHorizontalBar);
    void MyLanguage_Change();
    void MyRecentFiles_Change();
    void UCFormChoice_ChangePage(int32_t newval);
    void mnuRecentFile_Click(int index);
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuRedraw_Click() { Redraw(); }
    void mnuStartPlayback_Click();
    void mnuPlaybackTempo_Click();
    void mnuZoom_Click(int index);
    void mnuVoice_Click(int index);
    void mnuScrollView_Click();
    void mnuPageView_Click();
    void mnuChangeMatenCount_Click();
    void mnuChangeInstrumentenCount_Click();
    void mnuChangeInstrumentsAndBars_Click();
    void mnuPrintSetup_Click();
    // Prints the pages the user chooses in the print dialog; the screen
    // comes back as it was, and a page that fails is shown as an error.
    void mnuPrint_Click();

    // The document.
    ScoreDocument& Document() { return *document_; }
    clsSyncMaatGroep& Score() { return document_->Score; }
    clsInstrumentsDBase& Instruments() { return document_->Instruments; }
    clsShapeGroep& Shapes() { return document_->Shapes; }
    int32_t SyncMaatCount() const { return document_->SyncMaatCount(); }
    int32_t GroepCount() const { return document_->GroepCount(); }
    int32_t Tempo() const { return document_->Tempo; }
    int32_t PageWidth() const { return document_->PageWidth; }
    int32_t PageHeight() const { return document_->PageHeight; }
    const std::string& FileName() const { return session_->FileName(); }
    const clsHistory& History() const { return session_->History; }
    DocumentSession& Session() { return *session_; }
    // Editing with the mouse: the tool state and the handlers of the
    // compositor's mouse events.
    WindowMouseEditing& MouseEditor() { return *mouseEditing_; }

    // The view: the compositor scene with the drawing kit, the page layout
    // of the last drawing, the page and voice shown.
    static constexpr int kDocumentBitmaps = DocumentScene::kDocumentBitmaps;
    clsLYXNoot& DrawKit() const { return scene_->DrawKit(); }
    const DocumentScene::DocumentBitmaps& DocBitmapIDs() const { return scene_->DocBitmapIDs(); }
    int32_t BackgroundLayerID() const { return scene_->BackgroundLayerID(); }
    int32_t PageGroupID() const { return scene_->PageGroupID(); }
    int32_t HoverGroupID() const { return scene_->HoverGroupID(); }
    int32_t PlaybackGroupID() const { return scene_->PlaybackGroupID(); }
    clsAllePaginas& Pages() { return drawnPages_->Pages(); }
    const ViewState& View() const { return view_; }
    // The window's number, which the frame keeps for the window playing.
    int32_t FormID() const { return formId_; }
    // The bar and chord times of the last Start, which the timer follows.
    const ScorePlayback& Playback() const { return playback_; }

    // The controls, each named so as its objectName.
    layrix::ILayrix* Layrix1() const { return layrix_.get(); }
    LayrixCanvas& canvas() { return *canvas_; }
    ravelle::_UCFormChoice* UCFormChoice() const { return palette_.get(); }
    sorvex::IPrinting* Printing1() const { return printing_.get(); }
    QWidget* picMain() const { return picMain_; }
    QScrollBar* HScroll1() const { return hScroll_; }
    QScrollBar* VScroll1() const { return vScroll_; }
    QTimer& Timer1() { return timer_; }
    const DocumentMenus& documentMenus() const { return menus_; }
    // What printing works on: the view, the scene, the page layout, the
    // session and the canvas, with the scroll bars held while it prints.
    WindowPrintView::Window printViewWindow();
    QAction* menuEntry(const char* name, std::optional<int> index = {}) const;

    static constexpr float kStartZoom = 0.1f;

private:
    class Relay;

    void buildControls();
    void createPalette();
    void createPrinting();
    DocumentScene::DocumentBitmaps addDocumentBitmaps();
    void endDragBeforeCommands(const std::vector<QMenu*>& menus);
    void connectMenus();
    bool drawDocument();
    void drawPagesAndShapes();
    viewscrolling::ScrollValues scrollMinima() const;
    void setScrollRanges();
    void startAtTopLeft();
    // Places the viewport origin and the control for both scroll values;
    // false before the control and the drawing kit exist.
    bool placeView();
    DrawnPages::Columns shownColumns() const;
    void drawScrollViewPartShown();
    void keepMiddleInView(float zoomBefore);
    void caption();
    std::optional<std::string> askSaveName(const std::string& fileName);
    // A command that leaves no error to the event loop: a failure is shown.
    template <class Body>
    void runCommand(Body&& body);
    // A command that changes the document: kept only within what a
    // document may hold.
    template <class Body>
    void runEdit(Body&& body);
    // Runs what asks the user with the window counted as showing a box, so
    // that the timer draws nothing meanwhile.
    template <class Ask>
    auto asking(Ask&& ask);
    // A new dialog of the extras library's dialog factory.
    static com::ComPtr<com::IDispatch> newDialog(const char* name);

    frmMain& frame_;
    // What reaches the window from Qt: the filter of its widgets' events and
    // the context of every connection to it. It goes first when the window
    // goes, so that nothing reaches the window from its widget, which the
    // frame deletes later, or from the menus on it.
    std::unique_ptr<Relay> relay_;
    QPointer<QWidget> surface_;
    QWidget* picMain_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QWidget* layrixWindow_ = nullptr;
    QWidget* paletteWindow_ = nullptr;
    QTimer timer_;
    com::ComPtr<layrix::ILayrix> layrix_;
    std::shared_ptr<LayrixCanvas> canvas_;
    com::ComPtr<ravelle::_UCFormChoice> palette_;
    com::ComPtr<sorvex::IPrinting> printing_;
    QWidget* printingWindow_ = nullptr;
    ViewState view_;
    std::unique_ptr<DocumentScene> scene_;
    std::unique_ptr<DrawnPages> drawnPages_;
    const int32_t formId_;
    ScorePlayback playback_;
    // While held, a redraw leaves the scroll bars' ranges, and so their
    // values and the view, as they are (printing draws other pages).
    bool scrollRangesHeld_ = false;
    bool drawing_ = false;
    WheelScrolling wheel_;
    com::ComPtr<com::EventSink> paletteSink_;
    uint32_t paletteCookie_ = 0;
    std::unique_ptr<ScoreDocument> document_;
    std::unique_ptr<DocumentSession> session_;
    std::unique_ptr<WindowMouseEditing> mouseEditing_;
    DocumentMenus menus_;
    ChangeEvent<std::string>::Connection languageConnection_;
    ChangeEvent<>::Connection recentFilesConnection_;
};

// Makes the frame's document windows score editor windows.
void installScoreEditor();

} // namespace vl
