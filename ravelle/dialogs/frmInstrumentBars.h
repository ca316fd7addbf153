#pragma once
#include "ravelle/dialogs/DialogForm.h"
#include "ravelle/dialogs/InstrumentTable.h"

#include "platform/com/DispatchTable.h"

class QMenu;
class QTreeWidget;

namespace ravelle::dialogs {

// The staves of a document and the sound of each MIDI channel: instruments
// of one to three staves are added from a menu, staves deleted, moved,
// renamed and given a channel. The dialog edits only its own copy; the
// caller reads the rows back after OK.
class frmInstrumentBars : public DialogForm {
public:
    frmInstrumentBars();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language);
    void AddInstrument(const std::string& name, const std::string& shortname, int32_t glue, int32_t gluetype,
                       int32_t MIDIChannel, int32_t groupID);
    void AddInstrument2(int32_t Index, const std::string& name, const std::string& shortname, int32_t glue,
                        int32_t gluetype, int32_t MIDIChannel, int32_t groupID);
    void RefreshList();
    void RefreshList2();
    const InstrumentTable& table() const { return table_; }
    InstrumentTable& table() { return table_; }

    // What the instrument menu item menuIndex adds.
    void addInstrument(int menuIndex);

protected:
    void onOk() override;

private:
    void buildMenu();
    void changeName(bool shortName);
    void changeChannel();
    void changeSound();
    void deleteRow();
    void moveRow(int step);
    void toggleAdvanced();
    // The selected row of a list, 1-based, or 0 when none is selected.
    static int selectedRow(const QTreeWidget* list);
    // Selects row nr when the list has it; else leaves the list as it is.
    static void selectRow(QTreeWidget* list, int nr);

    InstrumentTable table_;
    Language language_ = Language::Designed;
    bool advanced_ = false;
    QString advancedClosed_ = "Advanced >>";
    QString advancedOpen_ = "Advanced <<";
    QTreeWidget* staves_;
    QTreeWidget* channels_;
    QMenu* menu_;
};

} // namespace ravelle::dialogs
