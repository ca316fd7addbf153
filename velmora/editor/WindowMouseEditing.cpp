/*
 * Connects a document window's compositor mouse events, its palette's image choice and its tool,
 * dots, tuplet and shape menu entries to the toolkit-free ToolChoice and MouseEditing, and answers
 * MouseEditing's calls back into the window. The constructor builds both on EditCursor, has tool
 * changes refresh the menu checks and the palette's selection, then connects the three event
 * sources. The two COM sinks are advised with cookies that the destructor uses to unadvise them.
 * Menu connections are made with window_.connections as their context object, so Qt removes them
 * when that object goes.
 */
#include "velmora/editor/WindowMouseEditing.h"

#include "velmora/editor/DocumentMenus.h"
#include "velmora/editor/DocumentScene.h"
#include "velmora/editor/DrawnPages.h"
#include "velmora/editor/ViewNavigation.h"
#include "velmora/editor/ViewState.h"

#include "layrix/ILayrix.h"
#include "layrix/LayrixEvents.h"
#include "platform/com/EventSource.h"
#include "platform/com/Variant.h"
#include "ravelle/RavelleControls.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

#include <span>
#include <utility>

namespace vl {

namespace {

// An event can bring fewer arguments than are read; a missing one reads as 0 instead of indexing
// past the span.
int32_t longArgument(std::span<com::VARIANT* const> args, size_t i) {
    return i < args.size() ? com::Variant(*args[i]).toLong() : 0;
}

// A missing argument reads as an empty string, in the same way as longArgument.
std::string textArgument(std::span<com::VARIANT* const> args, size_t i) {
    return i < args.size() ? com::Variant(*args[i]).toString() : std::string();
}

// Maps the editing's pointer codes to Qt cursor shapes; any other code, unknown ones included,
// shows the arrow.
Qt::CursorShape cursorShape(int32_t pointer) {
    switch (pointer) {
    case pointer::kText: return Qt::IBeamCursor;
    case pointer::kMove: return Qt::SizeAllCursor;
    case pointer::kSizeUpRight: return Qt::SizeBDiagCursor;
    case pointer::kSizeUpDown: return Qt::SizeVerCursor;
    case pointer::kSizeUpLeft: return Qt::SizeFDiagCursor;
    case pointer::kSizeLeftRight: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

// EditCursor is declared before tools_ and editing_, so it is already built when they are given
// it; declaring it after them would hand them an unconstructed cursor. The callbacks and
// connections come in the body because their lambdas capture this and call tools_ and editing_,
// which only then both exist.
WindowMouseEditing::WindowMouseEditing(Window window)
    : window_(std::move(window)), tools_(EditCursor), editing_(window_.session, EditCursor, window_.pages.Pages(),
                                                               window_.scene.DrawKit(), *this, window_.scene.Layers()) {
    tools_.setChecksChanged([this] { showChecks(); });
    tools_.setPaletteSelect([this](const std::string& naam, int32_t Index) {
        if (window_.palette) window_.palette->SelectItem(naam, Index);
    });
    tools_.setStaffCommands(window_.changeInstrumentsAndBars, window_.changeMeasureCount);
    connectCompositor();
    connectPalette();
    connectMenus();
}

// Only connections that were made are undone: a cookie left at 0 means its connect step did not
// advise, as when the window has no palette.
WindowMouseEditing::~WindowMouseEditing() {
    if (compositorCookie_ != 0)
        com::unadvise(&window_.scene.Compositor(), layrix::DIID__LayrixEvents, compositorCookie_);
    if (paletteCookie_ != 0 && window_.palette)
        com::unadvise(window_.palette, ravelle::DIID___UCFormChoice, paletteCookie_);
}

// The handlers are set before the sink is advised, so it is complete once the compositor can call
// it. Arguments are read by position as longs and passed on in the same order: four for a button,
// three for mouse over, one for leave.
void WindowMouseEditing::connectCompositor() {
    compositorSink_ = com::EventSink::create(layrix::DIID__LayrixEvents);
    compositorSink_->on(layrix::EventMouseButtonDown, [this](std::span<com::VARIANT* const> a) {
        editing_.Layrix1_MouseButtonDown(longArgument(a, 0), longArgument(a, 1), longArgument(a, 2),
                                         longArgument(a, 3));
    });
    compositorSink_->on(layrix::EventMouseButtonUp, [this](std::span<com::VARIANT* const> a) {
        editing_.Layrix1_MouseButtonUp(longArgument(a, 0), longArgument(a, 1), longArgument(a, 2), longArgument(a, 3));
    });
    compositorSink_->on(layrix::EventMouseOver, [this](std::span<com::VARIANT* const> a) {
        editing_.Layrix1_MouseOver(longArgument(a, 0), longArgument(a, 1), longArgument(a, 2));
    });
    compositorSink_->on(layrix::EventMouseLeave,
                        [this](std::span<com::VARIANT* const> a) { editing_.Layrix1_MouseLeave(longArgument(a, 0)); });
    // Kept for the destructor's unadvise.
    compositorCookie_ = com::advise(&window_.scene.Compositor(), layrix::DIID__LayrixEvents, compositorSink_.get());
}

// Without a palette nothing is connected and paletteCookie_ stays 0, which the destructor checks.
void WindowMouseEditing::connectPalette() {
    if (!window_.palette) return;
    paletteSink_ = com::EventSink::create(ravelle::DIID___UCFormChoice);
    paletteSink_->on(ravelle::EventSelectImage, [this](std::span<com::VARIANT* const> a) {
        // A drag begun under the old tool is cancelled before the palette's choice changes the
        // tool.
        editing_.CancelDrag();
        tools_.UCFormChoice_SelectImage(textArgument(a, 0), longArgument(a, 1));
    });
    paletteCookie_ = com::advise(window_.palette, ravelle::DIID___UCFormChoice, paletteSink_.get());
}

void WindowMouseEditing::connectMenus() {
    // Qt drops each connection made here when this owner is destroyed.
    QObject* owner = window_.connections;
    // Entries the menus lack are skipped silently; no index means a single entry rather than one
    // of an array.
    auto onEntry = [&](const char* name, std::optional<int> index, auto handler) {
        if (QAction* entry = menuEntry(name, index)) QObject::connect(entry, &QAction::triggered, owner, handler);
    };
    // Each lambda captures its own index by value, so every entry of an array calls the tool
    // choice with its own number.
    for (int32_t index : ToolChoice::mnuNoteIndexes())
        onEntry("mnuNote", index, [this, index] { tools_.mnuNote_Click(int16_t(index)); });
    for (int32_t index : ToolChoice::mnuInScoreIndexes())
        onEntry("mnuInScore", index, [this, index] { tools_.mnuInScore_Click(int16_t(index)); });
    for (int32_t index : ToolChoice::mnuInShapeIndexes())
        onEntry("mnuInShape", index, [this, index] { tools_.mnuInShape_Click(int16_t(index)); });
    // The dots entries are taken from the menu array itself, and each one's index is read once
    // here and captured.
    for (QAction* entry : menuArray(window_.menus.menus, "mnuPeriods")) {
        const auto index = int16_t(*menuIndexOf(entry));
        QObject::connect(entry, &QAction::triggered, owner, [this, index] { tools_.mnuPeriods_Click(index); });
    }
    onEntry("mnuTuplet", std::nullopt, [this] { tools_.mnuTuplet_Click(); });
    onEntry("mnuShapeEdit", std::nullopt, [this] { editing_.mnuShapeEdit_Click(); });
}

// The menus show the tool state as it is, whichever way it was chosen.
void WindowMouseEditing::showChecks() {
    // Every entry's check is set from the tool choice's state, whether the tool was chosen by
    // menu, palette or code.
    auto show = [&](const char* name, std::span<const int32_t> indexes) {
        for (int32_t index : indexes)
            if (QAction* entry = menuEntry(name, index)) entry->setChecked(tools_.toolChecked(index));
    };
    show("mnuNote", ToolChoice::mnuNoteIndexes());
    show("mnuInScore", ToolChoice::mnuInScoreIndexes());
    show("mnuInShape", ToolChoice::mnuInShapeIndexes());
    for (QAction* entry : menuArray(window_.menus.menus, "mnuPeriods"))
        entry->setChecked(tools_.periodsChecked(*menuIndexOf(entry)));
    // The tuplet entry is a single entry with no index.
    if (QAction* tuplet = menuEntry("mnuTuplet")) tuplet->setChecked(tools_.tupletChecked());
}

QAction* WindowMouseEditing::menuEntry(const char* name, std::optional<int> index) const {
    return findMenuEntry(window_.menus.menus, name, index);
}

int32_t WindowMouseEditing::CurrentVoice() const { return window_.view.CurrentVoice(); }

int32_t WindowMouseEditing::CurrentPage() const { return window_.view.CurrentPage(); }

// The root layer stands where the viewport puts it.
void WindowMouseEditing::ClientToRoot(int32_t& x, int32_t& y) {
    // Layer 0 is the root; its position is subtracted, so a client x of 150 with the root at 30
    // becomes 120.
    x -= window_.scene.Compositor().GetLayerXpos(0);
    y -= window_.scene.Compositor().GetLayerYpos(0);
}

void WindowMouseEditing::SetLayerVisibility(int32_t layerId, int32_t visibility) {
    window_.scene.Compositor().SetLayerVisibility(layerId, visibility);
}

void WindowMouseEditing::Refresh() { window_.scene.Compositor().Refresh(); }

void WindowMouseEditing::SetMousePointer(int32_t pointer) {
    // Without a compositor control widget the pointer stays as it is.
    if (window_.compositorControl) window_.compositorControl->setCursor(QCursor(cursorShape(pointer)));
}

void WindowMouseEditing::PopupShapeMenu() {
    // The shape menu opens at the mouse's current screen position; without one nothing opens.
    if (QMenu* menu = window_.menus.shapeMenu) menu->popup(QCursor::pos());
}

void WindowMouseEditing::EnsureVisibleRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    window_.navigation.EnsureVisibleRect(x1, y1, x2, y2);
}

com::ComPtr<com::IDispatch> WindowMouseEditing::NewDialog(const std::string& factoryMember) {
    return newFactoryDialog(factoryMember);
}

} // namespace vl
