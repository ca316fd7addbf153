#pragma once
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/clsHistory.h"

#include "ravelle/clsVelmoraRWRam.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vl {

// What a document window does with its document apart from showing it:
// the timer's redraw of a changed document with its undo snapshot, undo and
// redo, Save and Save As, and the question before the window closes. The
// window hands in what needs a screen: its redraw and the file dialog.
class DocumentSession {
public:
    // Draws the document; false when nothing could be drawn yet (the glyph
    // set does not exist), which then stores no snapshot.
    using ViewRedraw = std::function<bool()>;
    // The Save dialog, opened on the given name; nothing when cancelled.
    using SaveDialog = std::function<std::optional<std::string>(const std::string& fileName)>;
    // Puts back what the mouse holds (a note picked up, shapes following
    // the pointer) and ends the drag; it does nothing while the mouse's own
    // handlers run, whose release ends the drag by dropping it.
    using HeldDragEnd = std::function<void()>;

    DocumentSession(ScoreDocument& document, std::string untitledName);

    void setViewRedraw(ViewRedraw redraw) { viewRedraw_ = std::move(redraw); }
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    // Every command that changes, steps, stores or closes the document
    // first ends a drag the mouse holds, however the command arrives: a
    // release after it must find nothing to drop into a document that has
    // moved on under the held note. Empty: nothing is held.
    void setHeldDragEnd(HeldDragEnd end) { heldDragEnd_ = std::move(end); }

    ScoreDocument& document() { return document_; }
    clsHistory History;
    // The document's file, or the untitled name before the first save.
    const std::string& FileName() const { return fileName_; }
    bool IsNamed() const { return named_; }
    // An opened document takes its file's name.
    void NameAfter(const std::string& path);
    // A document without a file takes the untitled name of the language in
    // force; a named one keeps its name.
    void UntitledName(const std::string& untitledName);

    // The timer: a changed document is redrawn once for all its changes,
    // then its flags are cleared. Nothing happens while a redraw or a modal
    // box of this window is running.
    void Timer1_Timer();
    // Draws and stores the document as the newest snapshot, unless the
    // drawing only shows again what the history holds (see
    // RedrawWithoutSnapshot and undo). Asked for during an edit, it waits
    // for the edit's check and is left out when the edit is refused. The snapshot
    // keeps the bytes the last edit's check wrote when nothing has changed
    // since; only a document changed outside any edit is written anew. A
    // drawing that raises an error says so in a box and stores nothing; it
    // never ends the program.
    void Redraw();
    // Redraw for a change of what is shown, not of the document (another
    // page or voice, printing's pages and the screen put back after them):
    // the drawing stores no snapshot. Asked for during an edit that then
    // changes the document, the redraw after the edit stores one all the
    // same; before the glyph set exists it waits, still without a
    // snapshot, for the first redraw that draws.
    void RedrawWithoutSnapshot();
    // Draws the document again for the view alone (the scroll view showing
    // a part that came into view), the timer waiting meanwhile: no
    // snapshot, no flags cleared. After a drawing that failed it draws
    // nothing until the next Redraw, so that the timer does not tell the
    // same failure again and again. True when drawn.
    bool DrawView();

    // The whole document as a memory stream holds it after writing, kept
    // in pieces shared with the snapshot the window shows where the bytes
    // are the same. The stream is written in memory reused from the last
    // snapshot, so an edit touches little fresh memory.
    UndoSnapshot Snapshot();

    // Runs an edit of the document (a tool, a command, a dialog's answer)
    // and keeps it only when the document still reads back as a saved file
    // would: otherwise the document is put back as it was before the edit
    // and a message names the limit the edit went beyond. An error the edit
    // raises passes on after the same check. True when the edit stands.
    //
    // The check lays the score out as the redraw will, writes it once and
    // reads it back; those bytes become the next snapshot. An edit that
    // changes nothing (no changed flag raised, no value moved, no redraw
    // asked for) is not checked and costs no write. An edit that stands
    // after an undo not drawn yet is stored by the next redraw all the same.
    bool Edit(const std::function<void()>& change);
    // The same check for a change whose caller tells the user itself (the
    // new-document wizard, which comes back with its answers): a refused
    // change is put back as Edit puts it back, nothing is shown, and the
    // reason is raised as the invalid-call error.
    void EditOrRaise(const std::function<void()>& change);
    // Called from within an edit whose change goes on outside any edit
    // until the next edit ends it: a press that may start a shape drag,
    // after which the pointer moves the shape and the release ends it.
    // Should that next edit be refused, the document goes back to how it
    // was before this one, the moves included.
    void ContinueIntoNextEdit() { continueRequested_ = true; }
    // Whether an edit's change goes on into the next edit.
    bool HasContinuedChange() const { return continued_.has_value(); }
    // Gives up the change that goes on outside any edit: the document goes
    // back to how the edit that started it left it, is drawn so, and the
    // next edit starts afresh.
    void PutBackContinuedChange();

    // Each reads the neighbouring snapshot back; the next tick redraws it
    // without a snapshot. At either end a message says there is no more. A
    // snapshot that cannot be read is reported, and the history and the
    // document stay where they were.
    void mnuUndo_Click();
    void mnuRedo_Click();
    // Saves under the document's name. A failure says so, naming the file
    // and the reason; the old file stays whole and the document changed.
    bool mnuSave_Click();
    // Asks for a name and saves there; true once saved. Cancelled, refused
    // overwrite or a failed save leave the window's name as it was.
    bool mnuSaveAs_Click();
    // Before the window closes: a changed document asks whether to save it.
    // False keeps the window open (Cancel, or a Save As that did not save).
    bool QueryUnload();

    // While alive, the window counts as showing a modal box: the timer waits.
    class ModalScope {
    public:
        explicit ModalScope(DocumentSession& session) : session_(session) { ++session_.busy_; }
        ~ModalScope() { --session_.busy_; }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        DocumentSession& session_;
    };
    bool isBusy() const { return busy_ > 0; }

    // What the session has done with the whole document in memory so far,
    // for measuring what an edit costs: the times it wrote the document and
    // the times it read it back to check an edit.
    struct Work {
        int64_t writes = 0;
        int64_t readBacks = 0;
    };
    const Work& WorkDone() const { return work_; }

private:
    // What a refused edit goes back to: the document's bytes as they were
    // written last, when nothing changed since, else written before it. Null
    // for a document that cannot be written.
    struct EditStart {
        UndoSnapshot bytes;
        bool wasDrawn = false;
    };
    EditStart startOfEdit();
    // Runs the change and the check, putting a refused change back and,
    // when told to, saying why; the reason, or nothing when it stands. An
    // error the change raises passes on after the check.
    std::optional<std::string> checkedEdit(const std::function<void()>& change, bool tell);
    // Reads the snapshot that a step of the history leads to and only then
    // takes the step; false (after a message) when it cannot be read.
    bool showSnapshot(void (clsHistory::*step)(), void (clsHistory::*stepBack)());
    // Draws the document put back by a refused edit, which the history
    // holds already, and clears its flags.
    void redrawPutBack();
    enum class Drawing { Drawn, NotYet, Failed };
    Drawing drawView();
    // Puts the document back from the start of the edit, without the limits
    // of a file: it may have gone beyond them outside any checked edit.
    void refuseEdit(const EditStart& start, const std::string& reason, bool tell);
    // Why the document would not read back as a saved file, or nothing;
    // bytes that read back become the bytes known to be the document.
    std::optional<std::string> readBackCheck();
    void layOutAsDrawn();
    // The document's bytes as written last, while nothing has changed since;
    // null otherwise.
    UndoSnapshot bytesOfDocument() const;
    UndoSnapshot snapshotOfDocument();
    // The document written without status texts or warnings, or null when
    // it cannot be written.
    UndoSnapshot silentSnapshot();
    UndoSnapshot keepBytes(const ravelle::clsVelmoraRWRam& written);
    void wrote(UndoSnapshot bytes);
    bool saveTo(const std::string& path);
    int messageBox(const std::string& text, int style, const std::string& caption = {});
    // Ends a held drag before a command; nothing inside an edit, whose
    // outermost edit has ended it already.
    void endHeldDrag();

    ScoreDocument& document_;
    std::string fileName_;
    bool named_ = false;
    ViewRedraw viewRedraw_;
    SaveDialog saveDialog_;
    HeldDragEnd heldDragEnd_;
    int busy_ = 0;
    // The next redraw that draws stores no snapshot: what it shows is in
    // the history already, or is no change of the document.
    bool skipNextSnapshot_ = false;
    bool drawingFailed_ = false;
    size_t lastSnapshotBytes_ = 0;
    int editing_ = 0;
    bool redrawAfterEdit_ = false;
    uint64_t redrawsAskedInEdits_ = 0;
    // The document's bytes as written last (by an edit's check, a snapshot,
    // or a step of the history read back) and the document's mark then:
    // while the mark holds they are the document, and neither the start of
    // an edit nor the next snapshot writes it again.
    struct Written {
        UndoSnapshot bytes;
        ScoreDocument::ChangeMark mark;
    };
    std::optional<Written> written_;
    Work work_;
    // The start of an edit whose change goes on into the next edit.
    std::optional<EditStart> continued_;
    bool continueRequested_ = false;
    ravelle::clsVelmoraRWRam::Storage writingMemory_;
};

} // namespace vl
