#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

class QScrollBar;

namespace ravelle::dialogs {

// A key signature, KeySignatureNr 1 to 15, chosen with a scroll bar while
// a picture shows it on a staff.
class frmKeySigChange : public DialogForm {
public:
    frmKeySigChange();
    static const com::DispatchTable& dispatchTable();

    // A number outside 1 to 15 is a program error: a message, then the
    // invalid-value error (380) to the caller.
    void Constructor(const std::string& language, int32_t SignatureNr);
    int32_t SignatureNr() const;

private:
    void showPreview(int nr);

    QScrollBar* scroll_;
    QLabel* preview_;
};

} // namespace ravelle::dialogs
