#include "velmora/editor/DocumentSession.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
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
        return;
    }
    ModalScope drawing(*this);
    snapshotIsDocument_ = false;
    const Drawing drawn = drawView();
    if (drawn == Drawing::NotYet) return;
    // A drawing that failed stores no snapshot, so undo goes back to the
    // document last drawn; nor do the flags the failed layout raised ask
    // the timer to fail again.
    if (drawn == Drawing::Failed) document_.ClearChanged();
    if (drawn == Drawing::Drawn && !History.noAdd) {
        History.Add(Snapshot());
        snapshotIsDocument_ = true;
    }
    History.noAdd = false;
}

UndoSnapshot DocumentSession::Snapshot() {
    ravelle::clsVelmoraRWRam stream(lastSnapshotBytes_, std::move(writingMemory_));
    DocumentFile::WriteTo(document_, stream);
    lastSnapshotBytes_ = size_t(stream.position());
    auto snapshot = std::make_shared<ravelle::SharedChunkSnapshot>(stream.view(), History.GetState().get());
    writingMemory_ = stream.TakeStorage();
    return snapshot;
}

ravelle::ChunkReader* DocumentSession::EditStart::reader() const {
    if (drawn) return drawn.get();
    return copy.get();
}

// A document unchanged since the redraw that stored the history's current
// snapshot is that snapshot, so a refused edit reads it back; any other
// is first written into a copy to go back to.
DocumentSession::EditStart DocumentSession::startOfEdit() {
    EditStart start;
    start.wasDrawn = !document_.IsChanged();
    if (start.wasDrawn && snapshotIsDocument_) start.drawn = History.GetState();
    if (!start.drawn) start.copy = copyOfDocument();
    return start;
}

bool DocumentSession::Edit(const std::function<void()>& change) { return !checkedEdit(change, true); }

void DocumentSession::EditOrRaise(const std::function<void()>& change) {
    if (const std::optional<std::string> reason = checkedEdit(change, false))
        platform::raiseError(platform::ErrInvalidCall, *reason);
}

// An edit that an edit before it continues into starts where that one
// started; only the outermost edit takes or hands on such a start.
std::optional<std::string> DocumentSession::checkedEdit(const std::function<void()>& change, bool tell) {
    const bool outermost = editing_ == 0;
    std::optional<EditStart> continued = outermost ? std::exchange(continued_, std::nullopt) : std::nullopt;
    EditStart start = continued ? std::move(*continued) : startOfEdit();
    if (outermost) continueRequested_ = false;
    std::exception_ptr failure;
    ++editing_;
    snapshotIsDocument_ = false;
    try {
        change();
    } catch (...) {
        failure = std::current_exception();
    }
    --editing_;
    const std::optional<std::string> reason = readBackCheck();
    if (reason)
        snapshotIsDocument_ = refuseEdit(start, *reason, tell);
    else if (outermost && continueRequested_)
        continued_ = std::move(start);
    if (outermost) continueRequested_ = false;
    if (editing_ == 0 && std::exchange(redrawAfterEdit_, false) && !reason) Redraw();
    if (failure) std::rethrow_exception(failure);
    return reason;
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
// the history's current snapshot already: it is drawn at once without a
// snapshot, which leaves the next edit's redraw to store its own.
bool DocumentSession::refuseEdit(const EditStart& start, const std::string& reason, bool tell) {
    bool putBack = false;
    if (ravelle::ChunkReader* before = start.reader()) {
        try {
            DocumentFile::Restore(document_, *before);
            putBack = true;
            if (start.wasDrawn && editing_ == 0) redrawWithoutSnapshot();
        } catch (const platform::RuntimeError&) {
            // Only a shape already beyond its own limits gets here; the
            // message below still tells what is wrong with the document.
        }
    }
    if (tell)
        messageBox(Translate("This change is refused, as a document cannot hold it:") + "\n" + reason,
                   platform::MbOk | platform::MbIconExclamation);
    // A start handed on from an earlier edit may be a snapshot that undo
    // or redo has since moved away from.
    return putBack && start.drawn && start.drawn == History.GetState();
}

std::unique_ptr<ravelle::clsVelmoraRWRam> DocumentSession::copyOfDocument() {
    try {
        auto copy = std::make_unique<ravelle::clsVelmoraRWRam>(lastSnapshotBytes_);
        DocumentFile::WriteSilently(document_, *copy);
        return copy;
    } catch (const platform::RuntimeError&) {
        // A document that cannot be written has nothing to go back to; the
        // check after the edit still refuses what it cannot hold.
        return nullptr;
    }
}

// Written in the snapshots' reused memory, so a check touches no fresh
// memory; the snapshot that follows writes it over.
std::optional<std::string> DocumentSession::readBackCheck() {
    ravelle::clsVelmoraRWRam scratch(lastSnapshotBytes_, std::move(writingMemory_));
    std::optional<std::string> reason = DocumentFile::Unreadable(document_, scratch);
    writingMemory_ = scratch.TakeStorage();
    return reason;
}

void DocumentSession::redrawWithoutSnapshot() {
    ModalScope drawing(*this);
    drawView();
    document_.ClearChanged();
}

void DocumentSession::mnuUndo_Click() {
    if (!History.CanGoBack()) {
        messageBox("Can't do more undo's", platform::MbOk);
        return;
    }
    showSnapshot(&clsHistory::ToBack, &clsHistory::ToForward);
}

void DocumentSession::mnuRedo_Click() {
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
    History.noAdd = true;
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

bool DocumentSession::mnuSave_Click() { return named_ && saveTo(fileName_); }

bool DocumentSession::mnuSaveAs_Click() {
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
    if (History.AtSavedPosition()) return true;
    const int answer = messageBox(GetFileNameFromPath(fileName_) + "\n" + Translate("Save Changes?"),
                                  platform::MbYesNoCancel, Translate("Velmora Document"));
    if (answer == platform::AnswerNo) return true;
    if (answer == platform::AnswerYes) return mnuSaveAs_Click();
    return false;
}

} // namespace vl
