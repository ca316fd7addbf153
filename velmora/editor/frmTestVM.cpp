#include "velmora/editor/frmTestVM.h"

#include "velmora/editor/CommandAnswers.h"
#include "velmora/editor/DemonstrationScore.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/PrintRun.h"
#include "velmora/editor/ViewScrolling.h"
#include "velmora/editor/WindowMouseEditing.h"
#include "velmora/editor/WindowPlayback.h"
#include "velmora/editor/WindowPrintView.h"
#include "velmora/engraving/PictureFileCache.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/TextReplace.h"
#include "velmora/services/clsLanguageChange.h"
#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/FileDialogService.h"
#include "velmora/shell/frmMain.h"

#include "artwork/EmbeddedPictures.h"
#include "layrix/LayrixConstants.h"
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSource.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/PictureObject.h"
#include "ravelle/RavelleControls.h"
#include "ravelle/RavelleGuids.h"
#include "ravelle/RavelleInterfaces.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vl {

namespace {

constexpr const char* kPaletteProgId = ravelle::kUCFormChoiceProgId;
constexpr int kScrollBarThickness = 17;
constexpr int kStartWidth = 960;
constexpr int kStartHeight = 620;
constexpr int kTimerInterval = 10;

// EnsureVisibleRect keeps this many pixels round the rectangle.
constexpr double kVisibleMargin = 100;

// Document bitmaps 2 to 6, after the two pictures the window carries.
constexpr const char* kDocumentPictureFiles[] = {"Boog.bmp", "Boog2.bmp", "Decrescendo.bmp", "Crescendo.bmp",
                                                 "PlaybackCursor.bmp"};
constexpr const char* kEmbeddedPictures[] = {"velmora/picBack.bmp", "velmora/picDelete.bmp"};

com::ComPtr<com::IUnknown> loadPictureFile(const std::string& path) {
    return com::ComPtr<com::IUnknown>(platform::ui::LoadPicture(path).get());
}

// Every window and every print job renders its glyph sets from the same
// picture files: they are read once in the process.
com::ComPtr<com::IUnknown> loadGlyphFile(const std::string& path) {
    static PictureFileCache files(loadPictureFile);
    return files.load(path);
}

int32_t scrollMaximum(double pageUnits) { return platform::toLong(pageUnits / 10); }

// The name of a document before its first save, in the language in force.
std::string untitledName() { return Translate("Untitled") + ".vl2"; }

bool endsADrag(const QEvent& event) {
    return event.type() == QEvent::FocusOut ||
        (event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape);
}

} // namespace

// The window's widget lays the controls out when it changes size. The
// wheel over the score, which the compositor control has no use for, and
// over the scroll bars, which would step by their own values, scrolls as a
// scroll area does. The control takes the focus with a press, so its losing
// the focus, or Escape typed into it, ends a drag that the press started.
class frmTestVM::Relay : public QObject {
public:
    explicit Relay(frmTestVM& window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_.surface_ && event->type() == QEvent::Resize) window_.Form_Resize();
        if (watched == window_.layrixWindow_ && endsADrag(*event)) window_.EndHeldDrag();
        if (event->type() != QEvent::Wheel || watched == window_.surface_) return false;
        window_.scrollByWheel(*static_cast<QWheelEvent*>(event), watched == window_.HScroll1());
        return true;
    }

private:
    frmTestVM& window_;
};

template <class Body>
void frmTestVM::runCommand(Body&& body) {
    try {
        body();
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(e.description(), platform::MbOk | platform::MbIconExclamation, Translate("Error"));
    }
}

template <class Body>
void frmTestVM::runEdit(Body&& body) {
    runCommand([&] { session_->Edit(body); });
}

frmTestVM::frmTestVM(frmMain& frame) : frame_(frame), relay_(std::make_unique<Relay>(*this)), formId_(GetNextFormID()) {
    buildControls();
    menus_ = buildDocumentMenus(surface_);
    endDragBeforeCommands(menus_.menus);
    connectMenus();
    recentFilesConnection_ = gclsRecentFilesList().OnChange().Connect([this] { MyRecentFiles_Change(); });
    languageConnection_ = gclsLanguageChange().OnChange().Connect([this](const std::string&) { MyLanguage_Change(); });
    MyRecentFiles_Change();
    MyLanguage_Change();

    scene_ = std::make_unique<DocumentScene>(*layrix_);
    scene_->DocumentBitmapsAdded(addDocumentBitmaps());
    scene_->AddBackground();
    scene_->MakeDrawKit(std::make_unique<FolderPictureSource>(platform::programFolder(), loadGlyphFile));
    DrawKit().Render(*canvas_, kStartZoom);
    scene_->AddLayerGroups();
    layrixWindow_->setGeometry(-DocumentScene::kSceneOrigin, -DocumentScene::kSceneOrigin, DocumentScene::kControlSize,
                               DocumentScene::kControlSize);
    HScroll1_Change();
    VScroll1_Change();

    drawnPages_ = std::make_unique<DrawnPages>(view_, *scene_, canvas_);
    document_ = std::make_unique<ScoreDocument>(ShapeContext{*canvas_, DrawKit(), PageGroupID(), drawnPages_->Area()});
    session_ = std::make_unique<DocumentSession>(*document_, untitledName());
    session_->setViewRedraw([this] { return drawDocument(); });
    session_->setSaveDialog([this](const std::string& name) { return askSaveName(name); });
    mouseEditing_ = std::make_unique<WindowMouseEditing>(WindowMouseEditing::Window{
        *session_, *scene_, *drawnPages_, view_, *this, palette_.get(), menus_, relay_.get(), layrixWindow_,
        [this] { mnuChangeInstrumentsAndBars_Click(); }, [this] { mnuChangeMatenCount_Click(); }});
    caption();
    Form_Resize();
    timer_.setInterval(kTimerInterval);
    QObject::connect(&timer_, &QTimer::timeout, relay_.get(), [this] { Timer1_Timer(); });
    timer_.start();
}

// The document and the kit remove their bitmaps from the compositor, which
// must still be there; the controls' windows go with their controls.
frmTestVM::~frmTestVM() {
    timer_.stop();
    relay_.reset();
    mouseEditing_.reset();
    session_.reset();
    document_.reset();
    drawnPages_.reset();
    scene_.reset();
    if (palette_ && paletteCookie_ != 0) com::unadvise(palette_.get(), ravelle::DIID___UCFormChoice, paletteCookie_);
    if (paletteWindow_) paletteWindow_->setParent(nullptr);
    if (printingWindow_) printingWindow_->setParent(nullptr);
    printing_.reset();
    if (layrixWindow_) layrixWindow_->setParent(nullptr);
    palette_.reset();
    canvas_.reset();
    layrix_.reset();
    if (surface_ && !surface_->parent()) delete surface_;
}

QWidget* frmTestVM::widget() { return surface_; }

QAction* frmTestVM::menuEntry(const char* name, std::optional<int> index) const {
    return findMenuEntry(menus_.menus, name, index);
}

// --- controls -------------------------------------------------------------------

void frmTestVM::buildControls() {
    surface_ = new QWidget;
    surface_->setObjectName("frmTestVM");
    surface_->installEventFilter(relay_.get());
    surface_->resize(kStartWidth, kStartHeight);
    picMain_ = new QWidget(surface_);
    picMain_->setObjectName("picMain");
    hScroll_ = new QScrollBar(Qt::Horizontal, surface_);
    hScroll_->setObjectName("HScroll1");
    hScroll_->setFixedHeight(kScrollBarThickness);
    vScroll_ = new QScrollBar(Qt::Vertical, surface_);
    vScroll_->setObjectName("VScroll1");
    vScroll_->setFixedWidth(kScrollBarThickness);
    // A value set by the program or by dragging the thumb moves the view at once.
    QObject::connect(hScroll_, &QScrollBar::valueChanged, relay_.get(), [this] { HScroll1_Change(); });
    QObject::connect(vScroll_, &QScrollBar::valueChanged, relay_.get(), [this] { VScroll1_Change(); });

    layrix_ = com::createInstance(layrix::kLayrixProgId).as<layrix::ILayrix>();
    if (layrix_) layrixWindow_ = platform::ui::controlWindow(layrix_.get());
    if (!layrixWindow_) platform::raiseError(platform::ErrObjectNotSet, "The compositor control could not be made");
    for (QWidget* watched : {layrixWindow_, static_cast<QWidget*>(hScroll_), static_cast<QWidget*>(vScroll_)})
        watched->installEventFilter(relay_.get());
    layrixWindow_->setParent(picMain_);
    layrixWindow_->setObjectName("Layrix1");
    layrixWindow_->show();
    canvas_ = std::make_shared<LayrixCanvas>(layrix_.get());
    createPalette();
    createPrinting();
}

// The printing control sits on the window, unseen, so that the print dialog
// opens over it. Without it the window shows and edits its document; only
// printing says it cannot.
void frmTestVM::createPrinting() {
    try {
        printing_ = com::createInstance(sorvex::kPrintingProgId).as<sorvex::IPrinting>();
    } catch (const platform::RuntimeError&) {
        printing_.reset();
    }
    if (!printing_) return;
    printingWindow_ = platform::ui::controlWindow(printing_.get());
    if (printingWindow_) {
        printingWindow_->setParent(surface_);
        printingWindow_->setObjectName("Printing1");
        printingWindow_->hide();
    }
}

// Without the palette the window still shows and edits its document.
void frmTestVM::createPalette() {
    try {
        palette_ = com::createInstance(kPaletteProgId).as<ravelle::_UCFormChoice>();
    } catch (const platform::RuntimeError&) {
        palette_.reset();
    }
    if (!palette_) return;
    paletteWindow_ = platform::ui::controlWindow(palette_.get());
    if (paletteWindow_) {
        paletteWindow_->setParent(surface_);
        paletteWindow_->setObjectName("UCFormChoice");
        paletteWindow_->move(0, 0);
        paletteWindow_->show();
    }
    paletteSink_ = com::EventSink::create(ravelle::DIID___UCFormChoice);
    paletteSink_->on(ravelle::EventChangePage, [this](std::span<com::VARIANT* const> args) {
        EndHeldDrag();
        if (!args.empty()) UCFormChoice_ChangePage(com::Variant(*args[0]).toLong());
    });
    paletteCookie_ = com::advise(palette_.get(), ravelle::DIID___UCFormChoice, paletteSink_.get());
}

DocumentScene::DocumentBitmaps frmTestVM::addDocumentBitmaps() {
    DocumentScene::DocumentBitmaps ids{};
    std::string missing;
    int index = 0;
    for (const char* name : kEmbeddedPictures) {
        const auto picture =
            platform::ui::makePictureObject(platform::ui::decodePicture(artwork::embeddedPicture(name)));
        ids[size_t(index++)] = layrix_->AddBitmap(picture.get());
    }
    for (const char* file : kDocumentPictureFiles) {
        const std::string path = platform::dataPath("images1", file);
        int32_t id = -1;
        try {
            id = layrix_->AddBitmap(loadPictureFile(path).get());
        } catch (const platform::RuntimeError&) {
            id = -1;
        }
        // A stand-in keeps the numbers of the bitmaps after it, which
        // documents store.
        if (id < 0) {
            id = layrix_->CreateBitmap(1, 1);
            missing += "\n" + path;
        }
        ids[size_t(index++)] = id;
    }
    if (!missing.empty())
        platform::msgBox(Translate("These pictures of the program are missing or unreadable:") + missing,
                         platform::MbOk | platform::MbIconExclamation, Translate("Error"));
    return ids;
}

// The session ends a held drag before every command of the document (an
// edit, undo, redo, save, close), however it comes. The window's own
// commands (a tool, the zoom, the voice, the view, playback) leave the
// document alone, but the release after them would drop a note into a
// drawing they replaced, or with a tool that drops nothing: connected
// before any command, so that each entry and shortcut of the menus, and
// each menu opened, first ends a drag the mouse holds.
void frmTestVM::endDragBeforeCommands(const std::vector<QMenu*>& menus) {
    for (QMenu* menu : menus) {
        QObject::connect(menu, &QMenu::aboutToShow, relay_.get(), [this] { EndHeldDrag(); });
        for (QAction* entry : menu->actions()) {
            if (QMenu* sub = entry->menu())
                endDragBeforeCommands({sub});
            else
                QObject::connect(entry, &QAction::triggered, relay_.get(), [this] { EndHeldDrag(); });
        }
    }
}

void frmTestVM::EndHeldDrag() {
    if (mouseEditing_) mouseEditing_->Editing().CancelDrag();
}

void frmTestVM::connectMenus() {
    auto on = [this](const char* name, auto handler) {
        if (QAction* entry = menuEntry(name)) QObject::connect(entry, &QAction::triggered, relay_.get(), handler);
    };
    on("mnuNew", [this] { frame_.mnuNew_Click(); });
    on("mnuOpen", [this] { frame_.mnuOpen_Click(); });
    on("mnuExit", [this] { frame_.mnuExit_Click(); });
    on("mnuOptions", [this] { frame_.mnuOptions_Click(); });
    on("mnuHelpSubjects", [this] { frame_.mnuHelpSubjects_Click(); });
    on("mnuAbout", [this] { frame_.mnuAbout_Click(); });
    on("mnuPlaybackOptions", [this] { frame_.mnuPlaybackOptions_Click(); });
    on("mnuEndPlayback", [this] { frame_.mnuEndPlayback_Click(); });
    on("mnuSave", [this] { mnuSave_Click(); });
    on("mnuSaveAs", [this] { mnuSaveAs_Click(); });
    on("mnuUndo", [this] { mnuUndo_Click(); });
    on("mnuRedo", [this] { mnuRedo_Click(); });
    on("mnuRedraw", [this] { mnuRedraw_Click(); });
    on("mnuStartPlayback", [this] { mnuStartPlayback_Click(); });
    on("mnuPlaybackTempo", [this] { mnuPlaybackTempo_Click(); });
    on("mnuScrollView", [this] { mnuScrollView_Click(); });
    on("mnuPageView", [this] { mnuPageView_Click(); });
    on("mnuChangeMatenCount", [this] { mnuChangeMatenCount_Click(); });
    on("mnuChangeInstrumentenCount", [this] { mnuChangeInstrumentenCount_Click(); });
    on("mnuChangeInstrumentsAndBars", [this] { mnuChangeInstrumentsAndBars_Click(); });
    on("mnuPrintSetup", [this] { mnuPrintSetup_Click(); });
    on("mnuPrint", [this] { mnuPrint_Click(); });
    auto onEach = [this](const char* name, auto handler) {
        for (QAction* entry : menuArray(menus_.menus, name)) {
            const int index = *menuIndexOf(entry);
            QObject::connect(entry, &QAction::triggered, relay_.get(), [handler, index] { handler(index); });
        }
    };
    onEach("mnuZoom", [this](int index) { mnuZoom_Click(index); });
    onEach("mnuVoice", [this](int index) { mnuVoice_Click(index); });
    for (int i = 1; i <= kRecentFileEntries; ++i)
        QObject::connect(menus_.recentFiles[size_t(i)], &QAction::triggered, relay_.get(),
                         [this, i] { mnuRecentFile_Click(i); });
}

// --- the document ---------------------------------------------------------------

void frmTestVM::Constructor() { FillDemonstration(*document_); }

void frmTestVM::Constructor2(com::IDispatch* reader, const std::string& path) {
    const auto stream = com::ComPtr<com::IDispatch>(reader).as<ravelle::IChunkReader>();
    if (!stream) platform::raiseError(platform::ErrTypeMismatch, "The document reader is no chunk stream");
    ReadFrom(stream->reader());
    session_->NameAfter(path);
    caption();
    gclsRecentFilesList().RecentFilesAdd(path);
    if (QAction* save = menuEntry("mnuSave")) save->setEnabled(true);
}

// The answers pass the check of every edit, so that the new document opens
// again once saved; the frame tells the user why one was refused.
void frmTestVM::Constructor3(const std::string& title, const std::string& composer, const std::string& copyright,
                             double width, double height, const std::string& pageName, bool isPortrait) {
    session_->EditOrRaise(
        [&] { document_->Constructor3(title, composer, copyright, width, height, pageName, isPortrait); });
    caption();
    if (QAction* save = menuEntry("mnuSave")) save->setEnabled(false);
}

void frmTestVM::ReadFrom(ravelle::ChunkReader& x) { DocumentFile::ReadFrom(*document_, x); }

void frmTestVM::WriteTo(ravelle::ChunkWriter& x) const { DocumentFile::WriteTo(*document_, x); }

bool frmTestVM::QueryUnload() {
    timer_.stop();
    const bool closing = session_->QueryUnload();
    if (!closing) timer_.start();
    return closing;
}

void frmTestVM::caption() {
    if (surface_) surface_->setWindowTitle(QString::fromStdString(GetFileNameFromPath(FileName())));
}

// --- redraw and the timer -------------------------------------------------------

// A changed document is drawn, then the cursor follows the music while this
// window's playback plays (not while a box of the window is open).
void frmTestVM::Timer1_Timer() {
    session_->Timer1_Timer();
    if (session_->isBusy()) return;
    drawScrollViewPartShown();
    WindowPlaybackView view(view_, *scene_, *drawnPages_, *this);
    playback_.Tick(view, frame_.MIDI21(), frame_.MIDIPlayFormID, formId_, GroepCount());
}

void frmTestVM::Redraw() { session_->Redraw(); }

// A drawing that fails part way leaves the window as one that ends does;
// the session tells what failed.
bool frmTestVM::drawDocument() {
    if (!DrawKit().Rendered) return false;
    const bool nested = std::exchange(drawing_, true);
    surface_->setCursor(Qt::WaitCursor);
    try {
        drawPagesAndShapes();
    } catch (...) {
        surface_->unsetCursor();
        drawing_ = nested;
        throw;
    }
    surface_->unsetCursor();
    drawing_ = nested;
    return true;
}

// The page count the palette shows may move it to another page, whose
// change event draws that page; the shapes then go on the page shown.
void frmTestVM::drawPagesAndShapes() {
    drawnPages_->DrawScore(*document_, shownColumns());
    if (palette_) palette_->put_MaxPageNr(Pages().GetMaxPageNr());
    drawnPages_->DrawShapes(*document_);
    if (QAction* scrollView = menuEntry("mnuScrollView")) scrollView->setChecked(view_.IsScrollView());
    if (QAction* pageView = menuEntry("mnuPageView")) pageView->setChecked(!view_.IsScrollView());
    if (!scrollRangesHeld_) setScrollRanges();
    layrix_->Refresh();
}

viewscrolling::ScrollValues frmTestVM::scrollMinima() const {
    if (!view_.IsScrollView()) return {0, 0};
    return {-scrollMaximum(clsAllePaginas::kScrollRoomLeft), -scrollMaximum(clsAllePaginas::kScrollRoomAbove)};
}

void frmTestVM::setScrollRanges() {
    const viewscrolling::ScrollValues minima = scrollMinima();
    hScroll_->setRange(minima.horizontal, scrollMaximum(drawnPages_->DrawnWidth(*document_)));
    vScroll_->setRange(minima.vertical, scrollMaximum(drawnPages_->DrawnHeight(*document_)));
}

// The page units of the scroll view's line that the drawing area shows.
DrawnPages::Columns frmTestVM::shownColumns() const {
    const double left = hScroll_->value() * 10.0;
    return {left, left + DrawKit().GetXUnits(picMain_->width())};
}

// In scroll view, draws the part of the line that has come into view. The
// score is not changed by it, so the drawing is no step of the history.
void frmTestVM::drawScrollViewPartShown() {
    if (!view_.IsScrollView() || drawing_ || !scene_ || !scene_->HasDrawKit() || !DrawKit().Rendered || !document_ ||
        !session_)
        return;
    if (drawnPages_->Drew(shownColumns())) return;
    session_->DrawView();
}

void frmTestVM::ShowBarInScrollView(int32_t bar) {
    const std::optional<double> x = Pages().ScrollViewBarX(bar);
    if (!view_.IsScrollView() || !x || Pages().ScrollViewDrew(*x, *x)) return;
    hScroll_->setValue(scrollMaximum(*x));
    drawScrollViewPartShown();
}

void frmTestVM::ShowPage(int32_t page) {
    if (palette_) palette_->SetPageNrNoEvent(page);
    UCFormChoice_ChangePage(page);
}

// Scroll view draws the score in one line at the top, page view on its
// page: where one view was scrolled to shows nothing of the other, which
// starts at its top-left. Another page keeps the place on the page.
void frmTestVM::UCFormChoice_ChangePage(int32_t newval) {
    const bool otherView = view_.ShowPage(newval);
    if (otherView) startAtTopLeft();
    session_->RedrawWithoutSnapshot();
    if (!otherView) return;
    HScroll1_Change();
    VScroll1_Change();
}

// The other view starts at the top-left of what it draws, so that it is
// drawn once, for the place it is shown at.
void frmTestVM::startAtTopLeft() {
    const QSignalBlocker holdH(hScroll_), holdV(vScroll_);
    const viewscrolling::ScrollValues minima = scrollMinima();
    hScroll_->setMinimum(minima.horizontal);
    vScroll_->setMinimum(minima.vertical);
    hScroll_->setValue(minima.horizontal);
    vScroll_->setValue(minima.vertical);
}

// --- view -----------------------------------------------------------------------

void frmTestVM::Form_Resize() {
    if (!surface_ || !picMain_) return;
    const int w = surface_->width(), h = surface_->height();
    const int p = paletteWindow_ ? paletteWindow_->height() : 0;
    if (paletteWindow_) paletteWindow_->setGeometry(0, 0, w, p);
    const int barW = vScroll_->width(), barH = hScroll_->height();
    picMain_->setGeometry(0, p, std::max(w - barW, 1), std::max(h - p - barH, 1));
    hScroll_->setGeometry(0, h - barH, std::max(w - barW, 1), barH);
    vScroll_->setGeometry(w - barW, p, barW, std::max(h - p - barH, 1));
    drawScrollViewPartShown();
}

void frmTestVM::HScroll1_Change() {
    if (!placeView()) return;
    drawScrollViewPartShown();
}

void frmTestVM::VScroll1_Change() { placeView(); }

bool frmTestVM::placeView() {
    if (!layrixWindow_ || !scene_ || !scene_->HasDrawKit()) return false;
    const float zoom = DrawKit().GetZoomin();
    const viewscrolling::AxisView across = viewscrolling::axisView(zoom, hScroll_->value());
    const viewscrolling::AxisView down = viewscrolling::axisView(zoom, vScroll_->value());
    scene_->PlaceViewport(across.viewportOrigin, down.viewportOrigin);
    layrixWindow_->move(across.controlOffset, down.controlOffset);
    return true;
}

// As over any scroll area: the desktop's wheel lines of 20 screen pixels a
// notch, down, or across with Shift. Whether the desktop turns the wheel's
// direction round is its own setting, which a scroll area follows.
void frmTestVM::scrollByWheel(QWheelEvent& event, bool overHorizontalBar) {
    event.accept();
    if (!scene_ || !scene_->HasDrawKit()) return;
    const QPoint angle = event.angleDelta(), pixels = event.pixelDelta();
    const bool sideways = overHorizontalBar || event.modifiers() & Qt::ShiftModifier;
    const WheelScrolling::View view{
        {hScroll_->value(), hScroll_->minimum(), hScroll_->maximum(), double(picMain_->width())},
        {vScroll_->value(), vScroll_->minimum(), vScroll_->maximum(), double(picMain_->height())},
        viewscrolling::valuePixels(DrawKit().GetZoomin()),
        QApplication::wheelScrollLines()};
    const viewscrolling::ScrollValues values =
        wheel_.turn({angle.x(), angle.y(), pixels.x(), pixels.y(), sideways}, view);
    hScroll_->setValue(values.horizontal);
    vScroll_->setValue(values.vertical);
}

void frmTestVM::EnsureVisibleRect(double left, double top, double right, double bottom) {
    const viewscrolling::View view{
        DrawKit().GetXUnits(hScroll_->width()),     DrawKit().GetXUnits(vScroll_->height()),
        DrawKit().GetXUnits(kVisibleMargin),        {hScroll_->value(), vScroll_->value()},
        {hScroll_->maximum(), vScroll_->maximum()}, {hScroll_->minimum(), vScroll_->minimum()}};
    const viewscrolling::ScrollValues values = viewscrolling::ensureVisible(view, left, top, right, bottom);
    hScroll_->setValue(values.horizontal);
    vScroll_->setValue(values.vertical);
}

// --- language and recent files --------------------------------------------------

void frmTestVM::MyLanguage_Change() {
    SetStatusText(Translate("Adjusting to correct language"));
    if (palette_) palette_->put_language(gclsLanguageChange().GetLanguage());
    captionDocumentMenus(menus_);
    if (session_) {
        session_->UntitledName(untitledName());
        caption();
    }
    SetStatusText(Translate("Adjusting language done."));
}

void frmTestVM::MyRecentFiles_Change() { showRecentFiles(menus_.recentFiles); }

void frmTestVM::mnuRecentFile_Click(int index) { frame_.mnuRecentFile_Click(int16_t(index)); }

// --- save and undo --------------------------------------------------------------

std::optional<std::string> frmTestVM::askSaveName(const std::string& fileName) {
    return frame_.CommonDialog1().saveFileName(fileName);
}

void frmTestVM::mnuSave_Click() {
    runCommand([&] { session_->mnuSave_Click(); });
}

void frmTestVM::mnuSaveAs_Click() {
    runCommand([&] {
        if (!session_->mnuSaveAs_Click()) return;
        caption();
        if (QAction* save = menuEntry("mnuSave")) save->setEnabled(true);
    });
}

void frmTestVM::mnuUndo_Click() {
    runCommand([&] { session_->mnuUndo_Click(); });
}

void frmTestVM::mnuRedo_Click() {
    runCommand([&] { session_->mnuRedo_Click(); });
}

// --- view and score commands ----------------------------------------------------

template <class Ask>
auto frmTestVM::asking(Ask&& ask) {
    DocumentSession::ModalScope modal(*session_);
    return ask();
}

void frmTestVM::mnuZoom_Click(int index) {
    runCommand([&] {
        const std::optional<float> factor = asking([&] { return AskZoomFactor(index); });
        // A choice that is no factor leaves even the check marks as they were.
        checkOnly(menus_.menus, "mnuZoom", factor ? index : answers::ZoomMenuIndexOf(DrawKit().GetZoomin()));
        const float before = DrawKit().GetZoomin();
        if (!factor || !ApplyZoom(DrawKit(), *canvas_, *factor)) return;
        Redraw();
        keepMiddleInView(before);
    });
}

// The scroll values count page units, so the control must be placed anew for
// the new zoom even where they stay.
void frmTestVM::keepMiddleInView(float zoomBefore) {
    const float zoom = DrawKit().GetZoomin();
    const bool scrollView = view_.IsScrollView();
    const double musicTop = scrollView ? -clsAllePaginas::kScrollRoomAbove : 0;
    const double musicLeft = scrollView ? -clsAllePaginas::kScrollRoomLeft : 0;
    const double musicBottom = scrollView ? double(GroepCount()) * clsAllePaginas::kSystemPitch : double(PageHeight());
    hScroll_->setValue(
        viewscrolling::valueAfterZoom({hScroll_->value(), hScroll_->maximum(), double(picMain_->width()), musicLeft,
                                       drawnPages_->DrawnWidth(*document_), hScroll_->minimum()},
                                      zoomBefore, zoom));
    vScroll_->setValue(
        viewscrolling::valueAfterZoom({vScroll_->value(), vScroll_->maximum(), double(picMain_->height()), musicTop,
                                       musicBottom, vScroll_->minimum()},
                                      zoomBefore, zoom));
    HScroll1_Change();
    VScroll1_Change();
}

void frmTestVM::mnuVoice_Click(int index) {
    runCommand([&] {
        view_.ChooseVoice(index);
        checkOnly(menus_.menus, "mnuVoice", index);
        Redraw();
    });
}

// The views go through the palette's page number, whose change event
// draws the page; without a palette the window changes page itself.
void frmTestVM::mnuScrollView_Click() {
    if (palette_)
        palette_->put_PageNr(ViewState::kScrollView);
    else if (!view_.IsScrollView())
        UCFormChoice_ChangePage(ViewState::kScrollView);
    if (QAction* entry = menuEntry("mnuScrollView")) entry->setChecked(view_.IsScrollView());
}

void frmTestVM::mnuPageView_Click() {
    if (view_.IsScrollView()) {
        if (palette_)
            palette_->put_PageNr(1);
        else
            UCFormChoice_ChangePage(1);
    }
    if (QAction* entry = menuEntry("mnuPageView")) entry->setChecked(!view_.IsScrollView());
}

void frmTestVM::mnuChangeMatenCount_Click() {
    runEdit([&] { asking([&] { return AskMeasureCount(*document_); }); });
}

void frmTestVM::mnuChangeInstrumentenCount_Click() {
    runEdit([&] {
        if (asking([&] { return AskStaffCount(*document_); })) Redraw();
    });
}

com::ComPtr<com::IDispatch> frmTestVM::newDialog(const char* name) {
    const com::ComPtr<com::IDispatch> factory = com::createInstance(frmMain::kDialogFactoryProgId);
    return com::callByName(factory.get(), name).toDispatch();
}

void frmTestVM::mnuChangeInstrumentsAndBars_Click() {
    runEdit([&] {
        const com::ComPtr<com::IDispatch> dialog = newDialog("FORMIB");
        com::callByName(dialog.get(), "Constructor", gclsLanguageChange().GetLanguage());
        OfferInstruments(dialog.get(), *document_);
        com::callByName(dialog.get(), "RefreshList");
        com::callByName(dialog.get(), "RefreshList2");
        asking([&] { return com::callByName(dialog.get(), "Show", 1); });
        if (!com::callByName(dialog.get(), "Success").toBool()) return;
        ApplyInstrumentsAnswer(*document_, ReadInstrumentsAnswer(dialog.get()));
    });
}

void frmTestVM::mnuPrintSetup_Click() {
    runEdit([&] {
        const com::ComPtr<com::IDispatch> dialog = newDialog("FORMPS");
        com::callByName(dialog.get(), "Constructor", gclsLanguageChange().GetLanguage(), document_->PageName,
                        document_->IsPortrait);
        asking([&] { return com::callByName(dialog.get(), "Show", 1); });
        if (!com::callByName(dialog.get(), "Success").toBool()) return;
        if (ApplyPageSetup(*document_, ReadPageSetupAnswer(dialog.get()))) Redraw();
    });
}

WindowPrintView::Window frmTestVM::printViewWindow() {
    return {view_, *scene_, drawnPages_->Pages(), *session_, *canvas_, [this](bool held) { scrollRangesHeld_ = held; }};
}

void frmTestVM::mnuPrint_Click() {
    runCommand([&] {
        if (!printing_) platform::raiseError(platform::ErrObjectNotSet, "The printing control could not be made");
        WindowPrintView view(printViewWindow(), *printing_);
        PrintingControlTarget target(*printing_);
        asking([&] { return PrintDocument(view, target); });
    });
}

// --- playback -------------------------------------------------------------------

void frmTestVM::mnuStartPlayback_Click() {
    runCommand([&] {
        const PlaybackFill fill = playback_.Start(*document_, frame_.MIDI21(), frame_.MIDIPlayFormID, formId_);
        // The box only tells; the silent music goes on beneath it, and the
        // timer keeps the cursor on it.
        if (!fill.silentMessage.empty())
            platform::msgBox(fill.silentMessage, platform::MbOk | platform::MbIconExclamation, Translate("Playback"));
    });
}

void frmTestVM::mnuPlaybackTempo_Click() {
    runEdit([&] {
        if (asking([&] { return AskTempo(*document_); })) Redraw();
    });
}

void installScoreEditor() {
    setDocumentWindowFactory([](frmMain& frame) { return std::make_unique<frmTestVM>(frame); });
}

} // namespace vl
