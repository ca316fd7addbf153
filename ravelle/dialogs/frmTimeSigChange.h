#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

class QCheckBox;
class QLineEdit;

namespace ravelle::dialogs {

// The time signature of a bar: upper and lower number, whether it is shown,
// and whether 4/4 and 2/2 are drawn as their symbols.
class frmTimeSigChange : public DialogForm {
public:
    frmTimeSigChange();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language, bool vis, int32_t above, int32_t below, bool graphical);
    bool CheckVisible() const;
    bool CheckGraphical() const;
    int32_t above() const;
    int32_t below() const;

protected:
    void onOk() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void visibleChanged();
    void numbersChanged();
    enum class Fault { None, NotWholeNumbers, GreaterThanNine, LowerNumber };
    // The first check the two boxes fail.
    Fault firstFault() const;
    void showFault(Fault fault) const;
    int32_t valueOf(const QLineEdit* box) const;

    QLineEdit* txtA_;
    QLineEdit* txtB_;
    QCheckBox* chkVisible_;
    QCheckBox* chkGraphical_;
    Language language_ = Language::Designed;
};

} // namespace ravelle::dialogs
