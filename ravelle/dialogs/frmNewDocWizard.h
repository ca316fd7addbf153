#pragma once
#include "ravelle/dialogs/DialogForm.h"
#include "ravelle/dialogs/PageSizeChoice.h"

#include "platform/com/DispatchTable.h"

class QLineEdit;

namespace ravelle::dialogs {

// The title, composer and copyright line of a new score and its page size
// and orientation. Texts come back exactly as typed, empty ones included.
class frmNewDocWizard : public DialogForm {
public:
    frmNewDocWizard();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language);
    std::string MyTitle() const;
    std::string MyComposer() const;
    std::string MyCopyright() const;
    const PageSizeChoice& page() const { return page_; }

private:
    QLineEdit* title_;
    QLineEdit* composer_;
    QLineEdit* copyright_;
    PageSizeChoice page_;
};

} // namespace ravelle::dialogs
