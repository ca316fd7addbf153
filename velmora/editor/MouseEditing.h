#pragma once
#include "velmora/editor/EditingContext.h"
#include "velmora/editor/GlyphTools.h"
#include "velmora/editor/HoverPreview.h"
#include "velmora/editor/ScoreCommands.h"
#include "velmora/editor/ShapeTools.h"

#include <cstdint>

namespace vl {

// Editing a document with the mouse, free of any window toolkit: the
// window forwards the compositor's mouse events here as the control raises
// them (a press once for the control, LayerID 0, in the root layer's frame,
// then once for each layer under the pointer; moves in client pixels) and
// this routes each to the current tool. The tools change the document; the
// window's timer then redraws it and stores an undo snapshot.
//
// The control tells the first two layers of its tree of every press, under
// the pointer or not: the root (0) and the first layer the window adds, its
// background (1). So every click comes at least twice, each press an edit
// of its own; the session checks only the presses that change the document.
//
// A drag the mouse holds is ended by every command of the session (an edit
// other than this class's own, undo, redo, save, close): the mouse editing
// hands the session its CancelDrag while it lives.
class MouseEditing {
public:
    MouseEditing(DocumentSession& session, clsCursor& cursor, clsAllePaginas& pages, clsLYXNoot& kit,
                 EditingWindow& window, EditingLayers layers);
    ~MouseEditing();
    MouseEditing(const MouseEditing&) = delete;
    MouseEditing& operator=(const MouseEditing&) = delete;

    void Layrix1_MouseButtonDown(int32_t LayerID, int32_t Flags, int32_t Xpos, int32_t Ypos);
    void Layrix1_MouseButtonUp(int32_t LayerID, int32_t Flags, int32_t Xpos, int32_t Ypos);
    void Layrix1_MouseOver(int32_t LayerID, int32_t Xpos, int32_t Ypos);
    void Layrix1_MouseLeave(int32_t LayerID);
    // Edit in the pop-up menu of a text shape: a command like any other, so
    // it first ends a drag the mouse holds.
    void mnuShapeEdit_Click();

    // Whether the button holds what a select press picked up: a note, or
    // shapes that follow the pointer.
    bool HoldsDrag() const;
    // A command given while the button holds a note or a shape: the note
    // and the shapes go back where they were and the drag ends, so that
    // the release after it changes nothing. Nothing happens while one of
    // this class's own handlers runs (a box it shows can take the focus,
    // and each press and the release of the drag are edits of the session);
    // that handler ends its drag itself.
    void CancelDrag();

    const std::shared_ptr<Shape>& SelectedShape() const { return shapes_.SelectedShape(); }
    const HoverPreview& hover() const { return hover_; }

private:
    void pressOnPage(int32_t Flags, int32_t Xpos, int32_t Ypos);
    void startShapeDrag(int32_t LayerID);
    void enterNote(const PointHit& hit);
    void giveToolValues(clsAccoord& chord) const;
    // Runs a handler as the window's modal work: no timer redraw replaces
    // the render results under it, and a run-time error is reported
    // instead of leaving the event loop.
    template <typename Handler>
    void guarded(Handler handler);
    // A guarded handler that may change the document: the session keeps
    // the change only within what a document may hold.
    template <typename Handler>
    void editing(Handler handler);

    EditingContext c_;
    GlyphTools glyphs_;
    ShapeTools shapes_;
    ScoreCommands commands_;
    HoverPreview hover_;
    int handlersRunning_ = 0;
};

} // namespace vl
