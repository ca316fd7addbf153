#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

namespace ravelle::dialogs {

class PictureToolbar;

// One bar line: the sign ending the bar on its left (0 single, 1 end
// repeat, 2 double) and the sign starting the bar on its right (0 single,
// 1 begin repeat). A side that cannot be edited shows a note instead.
class frmMeasureRepeatChange : public DialogForm {
public:
    frmMeasureRepeatChange();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language, int32_t LeftNr, int32_t RightNr, bool LeftEnabled, bool RightEnabled,
                     int32_t lMeasureNr);
    // Both read the buttons whether or not their side is shown.
    int32_t GetLeft() const;
    int32_t GetRight() const;

private:
    PictureToolbar* left_;
    PictureToolbar* right_;
};

} // namespace ravelle::dialogs
