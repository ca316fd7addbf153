#include "velmora/editor/DocumentSession.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/BarLayout.h"
#include "velmora/services/TextReplace.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/RavelleGuids.h"
#include "ravelle/RavelleInterfaces.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/clsLanguageChange.h"
#include "velmora/services/clsRecentFilesList.h"

#include <exception>
#include <memory>
#include <utility>

namespace vl {

namespace {

// Files are written, as they are read, by the stream classes of the
// component library, made through the component runtime.
constexpr const char* kFileWriterProgId = ravelle::kVelmoraWFileProgId;

} // namespace

DocumentSession::DocumentSession(ScoreDocument& document, std::string untitledName)
    : document_(document), fileName_(std::move(untitledName)) {}

void DocumentSession::NameAfter(const std::string& path) {
    fileName_ = path;
    named_ = true;
}

void DocumentSession::UntitledName(const std::string& untitledName) {
    if (!named_) fileName_ = untitledName;
}

int DocumentSession::messageBox(const std::string& text, int style, const std::string& caption) {
    ModalScope modal(*this);
    return platform::msgBox(text, style, caption);
}

void DocumentSession::Timer1_Timer() {
    if (isBusy() || !document_.IsChanged()) return;
    Redraw();
    document_.ClearChanged();
}

void DocumentSession::Redraw() {
    if (editing_ > 0) {
        redrawAfterEdit_ = true;
        ++redrawsAskedInEdits_;
        return;
    }
    ModalScope drawing(*this);
    const Drawing drawn = drawView();
    if (drawn == Drawing::NotYet) return;
    // A drawing that failed stores no snapshot, so undo goes back to the
    // document last drawn; nor do the flags the failed layout raised ask
    // the timer to fail again.
    if (drawn == Drawing::Failed) document_.ClearChanged();
    if (drawn == Drawing::Drawn && !skipNextSnapshot_) History.Add(snapshotOfDocument());
    skipNextSnapshot_ = false;
}

void DocumentSession::RedrawWithoutSnapshot() {
    skipNextSnapshot_ = true;
    Redraw();
}

UndoSnapshot DocumentSession::snapshotOfDocument() {
    UndoSnapshot known = bytesOfDocument();
    if (!known) return Snapshot();
    DocumentFile::ReportWritten(document_);
    return known;
}

UndoSnapshot DocumentSession::Snapshot() {
    ravelle::clsVelmoraRWRam stream(lastSnapshotBytes_, std::move(writingMemory_));
    DocumentFile::WriteTo(document_, stream);
    ++work_.writes;
    UndoSnapshot snapshot = keepBytes(stream);
    writingMemory_ = stream.TakeStorage();
    return snapshot;
}

UndoSnapshot DocumentSession::silentSnapshot() {
    ravelle::clsVelmoraRWRam stream(lastSnapshotBytes_, std::move(writingMemory_));
    UndoSnapshot snapshot;
    try {
        DocumentFile::WriteSilently(document_, stream);
        ++work_.writes;
        snapshot = keepBytes(stream);
    } catch (const platform::RuntimeError&) {
        // A document that cannot be written has nothing to go back to; the
        // check after the edit still refuses what it cannot hold.
    }
    writingMemory_ = stream.TakeStorage();
    return snapshot;
}

// Cut into pieces shared with the bytes written before, which differ from
// these in a few places.
UndoSnapshot DocumentSession::keepBytes(const ravelle::clsVelmoraRWRam& written) {
    const ravelle::SharedChunkSnapshot* neighbour = written_ ? written_->bytes.get() : History.GetState().get();
    auto bytes = std::make_shared<ravelle::SharedChunkSnapshot>(written.view(), neighbour);
    lastSnapshotBytes_ = bytes->size();
    wrote(bytes);
    return bytes;
}

void DocumentSession::wrote(UndoSnapshot bytes) { written_ = Written{std::move(bytes), document_.Mark()}; }

UndoSnapshot DocumentSession::bytesOfDocument() const {
    if (written_ && written_->mark == document_.Mark()) return written_->bytes;
    return nullptr;
}

// A refused edit goes back to the bytes of the document as it was drawn
// or checked last, when nothing has changed since; any other document is
// first written to go back to.
DocumentSession::EditStart DocumentSession::startOfEdit() {
    EditStart start;
    start.wasDrawn = !document_.IsChanged();
    start.bytes = bytesOfDocument();
    if (!start.bytes) start.bytes = silentSnapshot();
    return start;
}

bool DocumentSession::Edit(const std::function<void()>& change) { return !checkedEdit(change, true); }

void DocumentSession::EditOrRaise(const std::function<void()>& change) {
    if (const std::optional<std::string> reason = checkedEdit(change, false))
        platform::raiseError(platform::ErrInvalidCall, *reason);
}

// An edit that an edit before it continues into starts where that one
// started; only the outermost edit takes or hands on such a start. Such an
// edit is always checked: the document may have moved away from its start
// between the two edits, outside either.
std::optional<std::string> DocumentSession::checkedEdit(const std::function<void()>& change, bool tell) {
    endHeldDrag();
    const bool outermost = editing_ == 0;
    std::optional<EditStart> continued = outermost ? std::exchange(continued_, std::nullopt) : std::nullopt;
    const bool handedOn = continued.has_value();
    EditStart start = continued ? std::move(*continued) : startOfEdit();
    if (outermost) continueRequested_ = false;
    const ScoreDocument::ChangeMark before = document_.Mark();
    const uint64_t redrawsAsked = redrawsAskedInEdits_;
    std::exception_ptr failure;
    ++editing_;
    try {
        change();
    } catch (...) {
        failure = std::current_exception();
    }
    --editing_;
    const bool changed = handedOn || redrawsAskedInEdits_ != redrawsAsked || !(document_.Mark() == before);
    const std::optional<std::string> reason = changed ? readBackCheck() : std::nullopt;
    if (reason)
        refuseEdit(start, *reason, tell);
    else if (changed)
        skipNextSnapshot_ = false; // an undo not drawn yet is no longer what the window shows
    if (!reason && outermost && continueRequested_) continued_ = std::move(start);
    if (outermost) continueRequested_ = false;
    if (editing_ == 0 && std::exchange(redrawAfterEdit_, false) && !reason) Redraw();
    if (failure) std::rethrow_exception(failure);
    return reason;
}

// What goes on outside an edit (a shape following the pointer) raises no
// mark, so the bytes known for the mark in force are the document as the
// edit that started it left it; the start of that edit, when none are.
void DocumentSession::PutBackContinuedChange() {
    const std::optional<EditStart> start = std::exchange(continued_, std::nullopt);
    if (!start) return;
    UndoSnapshot bytes = bytesOfDocument();
    if (!bytes) bytes = start->bytes;
    if (!bytes) return;
    const bool wasDrawn = !document_.IsChanged();
    DocumentFile::Restore(document_, *bytes);
    wrote(bytes);
    if (wasDrawn) redrawPutBack();
}

bool DocumentSession::DrawView() {
    if (drawingFailed_) return false;
    ModalScope drawing(*this);
    return drawView() == Drawing::Drawn;
}

// Whatever a drawing raises ends the drawing, not the program: the window
// says so and goes on with what it shows. The document is as the last edit
// left it, so it can still be edited, undone and saved.
DocumentSession::Drawing DocumentSession::drawView() {
    try {
        drawingFailed_ = false;
        return viewRedraw_ && viewRedraw_() ? Drawing::Drawn : Drawing::NotYet;
    } catch (const std::exception& error) {
        drawingFailed_ = true;
        messageBox(Translate("The score could not be drawn:") + "\n" + error.what(),
                   platform::MbOk | platform::MbIconExclamation, Translate("Error"));
        return Drawing::Failed;
    }
}

// The render results of the view may name chords the edit made, so the
// document put back is drawn again. One that was drawn before the edit is
// a snapshot of the history already: it is drawn at once without one.
void DocumentSession::refuseEdit(const EditStart& start, const std::string& reason, bool tell) {
    if (start.bytes) {
        try {
            DocumentFile::Restore(document_, *start.bytes);
            wrote(start.bytes);
            if (start.wasDrawn && editing_ == 0) redrawPutBack();
        } catch (const platform::RuntimeError&) {
            // Only a shape already beyond its own limits gets here; the
            // message below still tells what is wrong with the document.
        }
    }
    if (tell)
        messageBox(Translate("This change is refused, as a document cannot hold it:") + "\n" + reason,
                   platform::MbOk | platform::MbIconExclamation);
}

// Written once, in the snapshots' reused memory, so that a check touches no
// fresh memory; the bytes that read back are kept for the snapshot.
std::optional<std::string> DocumentSession::readBackCheck() {
    layOutAsDrawn();
    ravelle::clsVelmoraRWRam scratch(lastSnapshotBytes_, std::move(writingMemory_));
    ++work_.writes;
    ++work_.readBacks;
    std::optional<std::string> reason = DocumentFile::Unreadable(document_, scratch);
    if (!reason) keepBytes(scratch);
    writingMemory_ = scratch.TakeStorage();
    return reason;
}

// The redraw lays the changed bars out before it draws, and documents
// store what that sets (the chords' times and positions, the whole-bar
// rests). Laid out before it is written, the document's bytes are those
// the redraw leaves, so its snapshot can keep them.
void DocumentSession::layOutAsDrawn() {
    try {
        layOutScoreForDrawing(document_.Score);
    } catch (const std::exception&) {
        // The redraw meets the same error and reports it, as it reports
        // whatever a drawing raises; the check goes on with the score as it
        // is.
    }
}

void DocumentSession::redrawPutBack() {
    ModalScope drawing(*this);
    drawView();
    document_.ClearChanged();
}

void DocumentSession::endHeldDrag() {
    if (editing_ == 0 && heldDragEnd_) heldDragEnd_();
}

void DocumentSession::mnuUndo_Click() {
    endHeldDrag();
    if (!History.CanGoBack()) {
        messageBox("Can't do more undo's", platform::MbOk);
        return;
    }
    showSnapshot(&clsHistory::ToBack, &clsHistory::ToForward);
}

void DocumentSession::mnuRedo_Click() {
    endHeldDrag();
    if (!History.CanGoForward()) {
        messageBox("Can't do more redo's", platform::MbOk);
        return;
    }
    showSnapshot(&clsHistory::ToForward, &clsHistory::ToBack);
}

// The history names a snapshot only by its position, so the step is taken
// to fetch it and taken back when it cannot be read; the reader changes
// nothing when it refuses. The next tick redraws what was read, which is in
// the history already.
bool DocumentSession::showSnapshot(void (clsHistory::*step)(), void (clsHistory::*stepBack)()) {
    (History.*step)();
    try {
        DocumentFile::ReadFrom(document_, *History.GetState());
    } catch (const platform::RuntimeError& error) {
        (History.*stepBack)();
        messageBox(Translate("This step of the history cannot be read; the document stays as it is.") + "\n" +
                       error.description(),
                   platform::MbOk | platform::MbIconExclamation);
        return false;
    }
    wrote(History.GetState());
    skipNextSnapshot_ = true;
    return true;
}

bool DocumentSession::saveTo(const std::string& path) {
    try {
        // Released without CloseFile, the writer leaves the old file as it was.
        const com::ComPtr<com::IDispatch> file = com::createInstance(kFileWriterProgId);
        const auto stream = file.as<ravelle::IChunkWriter>();
        if (!stream) platform::raiseError(platform::ErrTypeMismatch, "The document writer is no chunk stream");
        com::callByName(file.get(), "OpenFile", path);
        DocumentFile::WriteTo(document_, stream->writer());
        com::callByName(file.get(), "CloseFile");
    } catch (const platform::RuntimeError& error) {
        messageBox(Translate("Can't save the file") + " " + path + "\n" + error.description(), platform::MbOk,
                   Translate("Saving file"));
        return false;
    }
    History.DidSave();
    return true;
}

bool DocumentSession::mnuSave_Click() {
    endHeldDrag();
    return named_ && saveTo(fileName_);
}

bool DocumentSession::mnuSaveAs_Click() {
    endHeldDrag();
    std::optional<std::string> chosen;
    {
        ModalScope modal(*this);
        if (saveDialog_) chosen = saveDialog_(fileName_);
    }
    if (!chosen || chosen->empty()) return false;
    if (FileExists(*chosen)) {
        const std::string question =
            replaceAll(Translate("Are you sure you want to overwrite fname?"), "fname", GetFileNameFromPath(*chosen));
        if (messageBox(question, platform::MbYesNo, Translate("Saving file")) != platform::AnswerYes) return false;
    }
    // The window takes the new name only once the file holds the document,
    // so a failed save leaves no name or recent entry of a file not written.
    if (!saveTo(*chosen)) return false;
    NameAfter(*chosen);
    gclsRecentFilesList().RecentFilesAdd(fileName_);
    return true;
}

bool DocumentSession::QueryUnload() {
    endHeldDrag();
    if (History.AtSavedPosition()) return true;
    const int answer = messageBox(GetFileNameFromPath(fileName_) + "\n" + Translate("Save Changes?"),
                                  platform::MbYesNoCancel, Translate("Velmora Document"));
    if (answer == platform::AnswerNo) return true;
    if (answer == platform::AnswerYes) return mnuSaveAs_Click();
    return false;
}

} // namespace vl
