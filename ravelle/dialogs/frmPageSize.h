#pragma once
#include "ravelle/dialogs/DialogForm.h"
#include "ravelle/dialogs/PageSizeChoice.h"

#include "platform/com/DispatchTable.h"

namespace ravelle::dialogs {

// The page size and orientation of an open document. Sizes are answered in
// inches as portrait values whatever the orientation.
class frmPageSize : public DialogForm {
public:
    frmPageSize();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language, const std::string& itemname, bool IsPortrait);
    const PageSizeChoice& page() const { return page_; }

private:
    PageSizeChoice page_;
};

} // namespace ravelle::dialogs
