#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

namespace ravelle::dialogs {

class PictureToolbar;

// A clef change: none, G, F or C clef (ClefNr 0 to 3).
class frmClefChange : public DialogForm {
public:
    frmClefChange();
    static const com::DispatchTable& dispatchTable();

    // A value outside 0 to 3 presses no button and leaves the choice open.
    void Constructor(const std::string& language, int32_t ClefNr);
    int32_t ClefNr() const;

private:
    PictureToolbar* toolbar_;
};

} // namespace ravelle::dialogs
