#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/clsCursor.h"
#include "velmora/engraving/StaffReach.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vl {

class clsLYXNoot;
class clsMaat;

// What mouse editing asks of its document window beyond the document: the
// view it shows, the compositor members that only the window's control
// has, the pop-up menu and the dialog factory.
class EditingWindow {
public:
    virtual ~EditingWindow() = default;

    // The voice being edited (0: all voices) and the page shown (0: the
    // scroll view).
    virtual int32_t CurrentVoice() const = 0;
    virtual int32_t CurrentPage() const = 0;
    // Turns a pointer position that the control reported for a move (client
    // pixels) into the root layer's frame, in which it reports presses.
    virtual void ClientToRoot(int32_t& x, int32_t& y) = 0;
    // The control's SetLayerVisibility with a visibility of its own.
    virtual void SetLayerVisibility(int32_t layerId, int32_t visibility) = 0;
    virtual void Refresh() = 0;
    virtual void SetMousePointer(int32_t pointer) = 0;
    // Pops up the menu of a text shape at the pointer.
    virtual void PopupShapeMenu() = 0;
    // Scrolls so that the rectangle (page units) is in view.
    virtual void EnsureVisibleRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // A new dialog of the dialog factory, by the factory's member name
    // ("FORMCC", ...); the dialog is driven by name.
    virtual com::ComPtr<com::IDispatch> NewDialog(const std::string& factoryMember) = 0;
};

// A new dialog of the program's dialog factory.
com::ComPtr<com::IDispatch> newFactoryDialog(const std::string& factoryMember);

// The layer groups of a document window and the document bitmaps it added
// first (0 the paper, 1 the eraser picture, 2 to 5 slurs and hairpins, 6
// the playback cursor).
struct EditingLayers {
    int32_t PageGroupID = 0;
    int32_t HoverGroupID = 0;
    int32_t PlaybackGroupID = 0;
    std::array<int32_t, 7> DocBitmapIDs = {0, 1, 2, 3, 4, 5, 6};
};

// The document bitmap of the playback cursor, which also marks a chord's
// lyric while it is edited.
inline constexpr size_t kPlaybackCursorBitmap = 6;

// Everything the mouse tools of one window work on.
struct EditingContext {
    DocumentSession& session;
    clsCursor& cursor;
    clsAllePaginas& pages;
    clsLYXNoot& kit;
    EditingWindow& window;
    EditingLayers layers;

    ScoreDocument& document() const { return session.document(); }
    clsRenderResults& results() const { return pages.Results(); }
    Canvas& canvas() const { return document().shapeContext().canvas; }
};

// Where the compositor places the window's layer groups, in pixels.
inline constexpr int32_t kGroupOffset = 5000;
// Half a line space in page units: one staff position.
inline constexpr double kStaffStep = StaffReach::kStepUnits;
// A staff's top line lies this far above its middle line.
inline constexpr double kTopLineAbove = 140;

// What the render results of the last redraw say lies under a point.
struct PointHit {
    double x = 0, y = 0; // page units
    int32_t MaatNr = 0, GroepNr = 0;
    double BarX = 0, BarY = 0, WUnits = 0;
    std::shared_ptr<clsAccoord> acc; // the chord under the point
    int32_t AccX1 = 0, AccX2 = 0;

    bool inBar() const { return GroepNr >= 1; }
    bool rightHalf() const { return x > BarX + WUnits / 2; }
    // The staff position of y on the hit staff (4 the middle line).
    int32_t NoteNr() const { return NoteNrAt(y); }
    int32_t NoteNrAt(double yUnits) const;
};

// Selects the point in the render results and reads the hit back.
PointHit hitTest(clsRenderResults& results, double x, double y);

// The measure of a voice in a staff of a bar; none when the score has no
// such bar, staff or voice (a record older than the score).
std::shared_ptr<clsMaat> voiceMeasure(const clsSyncMaatGroep& score, int32_t MaatNr, int32_t GroepNr, int32_t voice);

} // namespace vl
