#include "velmora/editor/DocumentSession.h"

#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/shell/TextReplace.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "ravelle/clsVelmoraWFile.h"
#include "velmora/shell/ModuleProcedures.h"
#include "velmora/shell/clsLanguageChange.h"
#include "velmora/shell/clsRecentFilesList.h"

namespace vl {

DocumentSession::DocumentSession(ScoreDocument& document, std::string untitledName)
    : document_(document), fileName_(std::move(untitledName)) {}

void DocumentSession::NameAfter(const std::string& path) {
    fileName_ = path;
    named_ = true;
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
    ModalScope drawing(*this);
    if (!viewRedraw_ || !viewRedraw_()) return;
    if (!History.noAdd) History.Add(Snapshot());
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

void DocumentSession::mnuUndo_Click() {
    if (!History.CanGoBack()) {
        messageBox("Can't do more undo's", platform::MbOk);
        return;
    }
    History.ToBack();
    showSnapshot();
}

void DocumentSession::mnuRedo_Click() {
    if (!History.CanGoForward()) {
        messageBox("Can't do more redo's", platform::MbOk);
        return;
    }
    History.ToForward();
    showSnapshot();
}

// The next tick redraws what was read; it is in the history already.
void DocumentSession::showSnapshot() {
    History.noAdd = true;
    DocumentFile::ReadFrom(document_, *History.GetState());
}

bool DocumentSession::saveTo(const std::string& path) {
    try {
        ravelle::clsVelmoraWFile file;
        file.OpenFile(path);
        DocumentFile::WriteTo(document_, file);
        file.CloseFile();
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
