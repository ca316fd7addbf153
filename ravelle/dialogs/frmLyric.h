#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

class QPlainTextEdit;

namespace ravelle::dialogs {

// The lyric of one chord. Made for typing a text chord after chord: Tab
// confirms and asks for the next chord, and every lyric window of the
// process opens where the user left the last one.
class frmLyric : public DialogForm {
public:
    frmLyric();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language, const std::string& newText);
    // Makes the middle of the screen the place where lyric windows open.
    void Center();
    std::string GetLyric() const;

    bool DidTab = false;

protected:
    void onOk() override;
    void onCancel() override;
    void placeBeforeShowing() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leave(bool success, bool tab);

    QPlainTextEdit* text_;
};

} // namespace ravelle::dialogs
