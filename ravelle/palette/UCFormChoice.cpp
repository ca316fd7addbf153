/*
 * Implements the tool palette control. It creates its own compositor and window, builds the
 * PaletteScene on that compositor, and turns the compositor's mouse events into hover, tooltip,
 * tab switches and SelectImage events. Choices go through PaletteSelection, and every path that
 * may change the picture calls noteChange. A timer tick then repaints the navigator and brings the
 * highlights in line, and does nothing when no change was noted. The page navigator works through
 * the PageNavigatorView members.
 */
#include "ravelle/palette/UCFormChoice.h"

#include "layrix/ILayrix.h"
#include "layrix/LayrixEvents.h"
#include "platform/com/ClassRegistry.h"
#include "platform/ui/HostedWindow.h"
#include "platform/ui/QtApplication.h"

#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <utility>

namespace ravelle {
namespace {

constexpr const char* kCompositorProgId = layrix::kLayrixProgId;
// The tooltip's top stays this far above the control's lower edge, less
// the 10 pixels by which it hangs below the mouse.
constexpr std::int32_t kTooltipBottomMargin = 30;

std::int32_t argumentOf(std::span<com::VARIANT* const> args, std::size_t i) {
    // A missing argument reads as 0, so a short event call acts on layer 0 at position (0, 0).
    return i < args.size() ? com::Variant(*args[i]).toLong() : 0;
}

std::int32_t cellOf(std::int32_t position, std::int32_t cellSize) {
    // Flooring keeps negative positions out of cell 0: x = -1 gives cell -1, where truncation
    // would give 0, and x = 55 gives 55 / 28 = 1.96, cell 1.
    return std::int32_t(std::floor(double(position) / cellSize));
}

} // namespace

const com::DispatchTable& UCFormChoice::dispatchTable() {
    static const auto table = com::DispatchTableBuilder<UCFormChoice>()
                                  .members<_UCFormChoice>()
                                  .put(DISPID_language, "language", &UCFormChoice::put_language)
                                  .build();
    return table;
}

UCFormChoice::UCFormChoice() : events_(unknown(), {DIID___UCFormChoice}), navigator_(*this) {
    platform::ui::ensureApplication();
    // The compositor and window exist before the scene, which draws on that compositor. The scene
    // exists before the mouse events are connected, since their handlers use it.
    layrix_ = com::createInstance(kCompositorProgId).as<layrix::ILayrix>();
    window_ = new UCFormChoiceWindow;
    platform::ui::forgetNumberWhenDestroyed(window_);
    platform::ui::nameControlOfWindow(window_, unknown());

    if (QWidget* canvas = platform::ui::controlWindow(layrix_.get())) window_->placeCompositor(canvas);
    scene_ = std::make_unique<PaletteScene>(*layrix_);
    connectCompositor();
    connectNavigator();

    // These only record the starting choices, the whole note and no dots. changedSinceTick_ starts
    // true, so the first tick draws their highlights.
    SelectItem("mnuNote", 1);
    SelectItem("mnuCrossMole", 0);
    SelectItem("mnuPeriods", 0);
    window_->Timer1->start();
}

UCFormChoice::~UCFormChoice() {
    // Events are disconnected while the compositor is still held.
    if (layrixCookie_ != 0) com::unadvise(layrix_.get(), layrix::DIID__LayrixEvents, layrixCookie_);
    // The scene keeps a reference to the compositor, so it is destroyed first.
    scene_.reset();
    layrix_.reset();
    if (window_) window_->Timer1->stop();
    platform::ui::retireWindow(window_);
}

void* UCFormChoice::queryExtraInterface(const com::IID& riid) { return events_.queryInterface(riid); }

com::HRESULT UCFormChoice::GetControlWindow(std::int32_t* handle) {
    if (!handle) return com::E_POINTER;
    *handle = platform::ui::windowNumber(window_);
    return com::S_OK;
}

// --- the compositor's mouse events ---------------------------------------

void UCFormChoice::connectCompositor() {
    layrixSink_ = com::EventSink::create(layrix::DIID__LayrixEvents);
    layrixSink_->on(layrix::EventMouseOver, [this](std::span<com::VARIANT* const> args) {
        onMouseOver(argumentOf(args, 0), argumentOf(args, 1), argumentOf(args, 2));
    });
    layrixSink_->on(layrix::EventMouseLeave,
                    [this](std::span<com::VARIANT* const> args) { onMouseLeave(argumentOf(args, 0)); });
    layrixSink_->on(layrix::EventMouseButtonDown, [this](std::span<com::VARIANT* const> args) {
        // Argument 1 is not read; the layer and position come from arguments 0, 2 and 3.
        onMouseButtonDown(argumentOf(args, 0), argumentOf(args, 2), argumentOf(args, 3));
    });
    layrixCookie_ = com::advise(layrix_.get(), layrix::DIID__LayrixEvents, layrixSink_.get());
}

// The compositor reports the item picture under the mouse also below the
// item area, where the picture is clipped away; only the visible part counts.
bool UCFormChoice::mouseOnItemArea(std::int32_t layerId) {
    return layerId == scene_->ImagesLayerID() && layrix_->MouseIsOnLayer(scene_->ItemAreaLayerID());
}

std::int32_t UCFormChoice::controlHeight() const { return window_ ? window_->height() : 0; }

// Every move over an item rebuilds the tooltip at the mouse, also within
// one cell.
void UCFormChoice::onMouseOver(std::int32_t layerId, std::int32_t x, std::int32_t y) {
    // Events on other layers, or on the clipped-away part of the picture, change nothing, not even
    // the change flag.
    if (!mouseOnItemArea(layerId)) return;
    // Holds a reference so the control outlives a host that releases it while this handler runs.
    com::ComPtr<_UCFormChoice> keepAlive(this);
    const PaletteItem* item = selection_.itemAt(cellOf(x, kCellWidth), cellOf(y, kCellHeight));
    noteChange();
    if (!item) {
        scene_->placeHover(-1, -1);
        ClearNoteText();
        return;
    }
    scene_->placeHover(item->Column, item->Row);
    // The tooltip's y is the mouse's position in the control, clamped so it stays above the lower
    // edge. With a height of 120 the limit is 90, and a mouse at 98 draws at 90. Without a window
    // the height is 0 and the limit is -30.
    const std::int32_t limit = controlHeight() - kTooltipBottomMargin;
    const std::int32_t mouseY = layrix_->GetLayerYposWithinControl(scene_->ImagesLayerID()) + y;
    // x stays in the picture's own coordinates, and the text is translated to the current language
    // at every move.
    RedrawNoteText(x, std::min(mouseY, limit), std::string(translateTooltip(item->Tooltip, language_)));
}

void UCFormChoice::onMouseLeave(std::int32_t layerId) {
    if (layerId != scene_->ItemAreaLayerID()) return;
    com::ComPtr<_UCFormChoice> keepAlive(this);
    noteChange();
    scene_->hideHover();
    ClearNoteText();
}

// Every mouse button acts alike.
void UCFormChoice::onMouseButtonDown(std::int32_t layerId, std::int32_t x, std::int32_t y) {
    com::ComPtr<_UCFormChoice> keepAlive(this);
    noteChange();
    if (mouseOnItemArea(layerId)) {
        const std::int32_t column = cellOf(x, kCellWidth);
        const std::int32_t row = cellOf(y, kCellHeight);
        // Copies: a handler may call back into the palette.
        const std::vector<PaletteItem> items = selection_.Items();
        // Every item of the cell is handled in table order, and each raises SelectImage before it
        // is chosen.
        for (const PaletteItem& item : items) {
            if (item.Column != column || item.Row != row) continue;
            com::BSTR naam = com::bstrFromUtf8(item.MenuName);
            std::int32_t index = item.MenuIndex;
            // Both arguments go by reference, but SelectItem below uses the item's own name and
            // index, so a handler's changes to them do not alter the choice.
            com::Variant args[] = {com::Variant::byRef(&naam), com::Variant::byRef(&index)};
            events_.fireArgs(DIID___UCFormChoice, EventSelectImage, args);
            com::SysFreeString(naam);
            SelectItem(item.MenuName, item.MenuIndex);
        }
    }
    // Called for every click; it shows a tab only when the layer is one of the tabs.
    scene_->clickTab(layerId);
}

// --- timer and navigator ---------------------------------------------------

// The palette ticks for as long as it lives, so an idle tick must cost
// nothing: no paint, nothing sent to the window system. What comes in during
// the tick counts for the next one.
void UCFormChoice::onTimer() {
    if (!std::exchange(changedSinceTick_, false)) return;
    com::ComPtr<_UCFormChoice> keepAlive(this);
    if (window_) window_->repaintNavigator();
    // Highlights chosen since the last tick appear here, not when SelectItem is called.
    UpdateSelected();
}

void UCFormChoice::connectNavigator() {
    UCFormChoiceWindow* w = window_.data();
    QObject* const receiver = &receiver_;
    QObject::connect(w->Timer1, &QTimer::timeout, receiver, [this] { onTimer(); });
    QObject::connect(w->btnPageDown, &QPushButton::clicked, receiver, [this] {
        com::ComPtr<_UCFormChoice> keepAlive(this);
        // Each navigator action notes a change first, so the navigator repaints at the next tick.
        noteChange();
        navigator_.pageDownClicked();
    });
    QObject::connect(w->btnPageUp, &QPushButton::clicked, receiver, [this] {
        com::ComPtr<_UCFormChoice> keepAlive(this);
        noteChange();
        navigator_.pageUpClicked();
    });
    QObject::connect(w->txtPageNr, &QLineEdit::textChanged, receiver, [this] {
        com::ComPtr<_UCFormChoice> keepAlive(this);
        noteChange();
        navigator_.boxChanged();
    });
}

void UCFormChoice::raiseChangePage(std::int32_t& newval) {
    // The page goes by reference, so the caller gets back whatever the host's handler left in
    // newval.
    com::Variant args[] = {com::Variant::byRef(&newval)};
    events_.fireArgs(DIID___UCFormChoice, EventChangePage, args);
}

std::string UCFormChoice::pageBoxText() {
    // Without a window, the box text is taken to be the navigator's page number, such as "3".
    return window_ ? window_->txtPageNr->text().toStdString() : std::to_string(navigator_.PageNr());
}

void UCFormChoice::setPageBoxText(const std::string& text) {
    if (window_) window_->txtPageNr->setText(QString::fromStdString(text));
}

// --- members -------------------------------------------------------------

void UCFormChoice::ClearNoteText() {
    noteChange();
    scene_->ClearNoteText();
}

void UCFormChoice::RedrawNoteText(std::int32_t x, std::int32_t y, const std::string& txt) {
    noteChange();
    scene_->RedrawNoteText(x, y, txt);
}

void UCFormChoice::UpdateSelected() { selection_.UpdateSelected(*scene_); }

void UCFormChoice::SelectItem(const std::string& naam, std::int32_t Index) {
    noteChange();
    // Records only; the highlights change at the next tick or at UpdateSelected.
    selection_.SelectItem(naam, Index);
}

std::int32_t UCFormChoice::get_PageNr() { return navigator_.PageNr(); }

void UCFormChoice::put_PageNr(std::int32_t V) {
    com::ComPtr<_UCFormChoice> keepAlive(this);
    noteChange();
    navigator_.setPageNr(V);
}

std::int32_t UCFormChoice::get_MaxPageNr() { return navigator_.MaxPageNr(); }

// The host sets the page count after each drawing of its document: a
// drawing is news for the next tick even when the count stays.
void UCFormChoice::put_MaxPageNr(std::int32_t V) {
    com::ComPtr<_UCFormChoice> keepAlive(this);
    noteChange();
    navigator_.setMaxPageNr(V);
}

void UCFormChoice::SetPageNrNoEvent(std::int32_t V) {
    noteChange();
    navigator_.SetPageNrNoEvent(V);
}

bool UCFormChoice::get_PageNrVisible() { return pageNrVisible_; }

void UCFormChoice::put_PageNrVisible(bool V) {
    noteChange();
    // The flag is kept even without a window, so get_PageNrVisible still answers what was set.
    pageNrVisible_ = V;
    if (window_) window_->setNavigatorVisible(V);
}

void UCFormChoice::put_language(const std::string& V) {
    noteChange();
    // Captions are rebuilt before language_ changes, and tooltips read language_ at the next move.
    // Any code other than "ENG" or "NL" gives empty captions and tooltips.
    scene_->SetTabCaptions(V);
    language_ = V;
}

} // namespace ravelle
