#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

class QLineEdit;

namespace ravelle::dialogs {

class PictureToolbar;

// The repeat-ending bracket over a bar (line type 0 none, 1 hooked left,
// 2 hooked right, 3 hooked at both ends) and the text written at it.
class frmMeasureRepeatChange2 : public DialogForm {
public:
    frmMeasureRepeatChange2();
    static const com::DispatchTable& dispatchTable();

    // A LineType outside 0 to 3 raises the subscript-out-of-range error.
    void Constructor(const std::string& language, int32_t LineType, const std::string& capt);
    int32_t GetLinetype() const;
    std::string GetCaption() const;

private:
    PictureToolbar* toolbar_;
    QLineEdit* text_;
};

} // namespace ravelle::dialogs
