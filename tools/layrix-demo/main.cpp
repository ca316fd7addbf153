// layrix-demo: a window with the compositor control. Coloured tiles light
// a border while the mouse is over them, a click moves the caption, and the
// scene scrolls with the arrow keys.
#include "layrix/ILayrix.h"
#include "layrix/LayrixConstants.h"
#include "layrix/LayrixEvents.h"
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/process/HandleTable.h"
#include "platform/ui/QtApplication.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <string>

namespace {

using layrix::ILayrix;

// Makes one tile as a layer group 120 by 80 in fill mode, painted in its effect colour and placed
// at (x, y). The id it returns is what the mouse handlers later receive in their first argument.
std::int32_t addTile(ILayrix& c, std::int32_t x, std::int32_t y, std::int32_t color) {
    const std::int32_t tile = c.AddLayerGroup();
    c.SetLayerSize(tile, 120, 80);
    c.SetLayerRenderMode(tile, layrix::LX_BLEND_FILL);
    c.SetLayerEffectColor(tile, color);
    c.MoveLayer(tile, x, y);
    return tile;
}

// Turns the text into a bitmap, puts it in a new layer, and uses stencil mode so that only the
// glyph shapes take the effect colour.
std::int32_t addText(ILayrix& c, const std::string& text, std::int32_t size, std::int32_t color) {
    const std::int32_t layer = c.AddLayer(c.AddBitmapText(text, "Arial", size, true, false, false));
    c.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    c.SetLayerEffectColor(layer, color);
    return layer;
}

// Reads the variant's long member without checking its type, so every argument passed in must hold
// a 32-bit integer.
std::int32_t intOf(const com::VARIANT* v) { return v->lVal; }

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Creates the control through its version-independent prog id, then asks the same object for
    // the ILayrix interface that all the calls below use.
    com::ComPtr<com::IDispatch> object = com::createInstance(layrix::kLayrixVersionIndependentProgId);
    com::ComPtr<ILayrix> control = object.as<ILayrix>();
    ILayrix& c = *control;
    // The control's window handle is looked up in the process-wide handle table to get the widget
    // that shows the scene, and the frame then hosts that widget.
    auto* canvas = static_cast<QWidget*>(
        platform::HandleTable::global().find(std::uint32_t(c.Hwnd()), platform::HandleKind::Window));

    QMainWindow frame;
    frame.setWindowTitle("Layrix");
    frame.setCentralWidget(canvas);
    frame.resize(640, 420);
    auto* status = new QLabel("Move the mouse over the tiles");
    frame.statusBar()->addWidget(status);

    // The handlers treat any layer id above the background's, except the caption's, as a tile. The
    // background therefore has to be created before the tiles. Its 2000 by 2000 size leaves room
    // for scrolling.
    const std::int32_t background = c.AddLayerGroup();
    c.SetLayerSize(background, 2000, 2000);
    c.SetLayerRenderMode(background, layrix::LX_BLEND_FILL);
    c.SetLayerEffectColor(background, 0xF0E8E0);
    const std::int32_t colours[] = {0x3040C0, 0x30A040, 0xC07030, 0x8030A0, 0x20A0C0, 0x606060};
    // Lays the tiles out in three columns and two rows. For example, i = 4 gives x = 40 + 1·190 =
    // 230 and y = 120 + 1·120 = 240.
    for (int i = 0; i < 6; ++i) addTile(c, 40 + (i % 3) * 190, 120 + (i / 3) * 120, colours[i]);
    const std::int32_t caption = addText(c, "Velmora compositor", 20, 0x402010);
    c.MoveLayer(caption, 40, 40);

    // Every handler is registered on the sink before it is advised, so no event can arrive before
    // its handler exists.
    auto sink = com::EventSink::create(layrix::DIID__LayrixEvents);
    // Draws a 4-pixel solid border on the tile under the mouse and refreshes only that layer.
    sink->on(layrix::EventMouseEnter, [&](std::span<com::VARIANT* const> args) {
        if (const std::int32_t layer = intOf(args[0]); layer > background && layer != caption) {
            c.SetLayerBorder(layer, true, 4, layrix::LX_BORDER_SOLID, 0x00FFFF);
            c.RefreshLayer(layer);
        }
    });
    // Clears the border again, and the refresh repaints the area it covered.
    sink->on(layrix::EventMouseLeave, [&](std::span<com::VARIANT* const> args) {
        if (const std::int32_t layer = intOf(args[0]); layer > background && layer != caption) {
            c.SetLayerBorder(layer, false, 0, 0, 0);
            c.RefreshLayer(layer);
        }
    });
    // Acts only when the first argument is 0. The caption is refreshed before and after the move
    // so that both its old and its new areas are repainted.
    sink->on(layrix::EventMouseButtonDown, [&](std::span<com::VARIANT* const> args) {
        if (intOf(args[0]) != 0) return;
        c.RefreshLayer(caption);
        c.MoveLayer(caption, intOf(args[2]), intOf(args[3]));
        c.RefreshLayer(caption);
        status->setText(QString("Pressed at %1, %2").arg(intOf(args[2])).arg(intOf(args[3])));
    });
    // Each of the four handled key codes shifts the origin by 20 units, and any other key gives 0.
    // The current origin is read back as the negated position of layer 0. For example, if layer 0
    // is at (−100, 0) and dx is 20, the new origin is (120, 0).
    sink->on(layrix::EventKeyDown, [&](std::span<com::VARIANT* const> args) {
        const std::int32_t key = intOf(args[0]);
        const std::int32_t dx = key == 37 ? -20 : key == 39 ? 20 : 0;
        const std::int32_t dy = key == 38 ? -20 : key == 40 ? 20 : 0;
        c.SetViewportOrigin(-c.GetLayerXpos(0) + dx, -c.GetLayerYpos(0) + dy);
        c.Refresh();
    });
    // The returned cookie is the only way to undo this connection, and unadvise needs it after the
    // loop ends.
    const com::DWORD cookie = com::advise(object.get(), layrix::DIID__LayrixEvents, sink.get());

    frame.show();
    canvas->setFocus();
    const int result = application.exec();
    // Disconnects the sink while the control still exists, before the locals are destroyed.
    com::unadvise(object.get(), layrix::DIID__LayrixEvents, cookie);
    // Takes the canvas back from the frame, so the frame's destructor does not delete the widget
    // the control handed out.
    frame.takeCentralWidget();
    return result;
}
