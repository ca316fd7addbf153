#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/DispatchTable.h"

class QComboBox;

namespace ravelle::dialogs {

// The MIDI output device. The dialog lists the devices of a MIDI output
// control and stores the choice in the settings itself (the 1-based device
// number); its caller reads no answer.
class frmMidiSelect : public DialogForm {
public:
    frmMidiSelect();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language);

protected:
    void onOk() override;

private:
    void fillDeviceList();
    void selectStoredDevice();

    QComboBox* devices_;
};

} // namespace ravelle::dialogs
