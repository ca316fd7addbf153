/*
 * Runs the staves dialog: a list of staves and, behind the Advanced button, a list of the sixteen
 * MIDI channels with their sounds, both drawn from one InstrumentTable. The caller fills the table
 * through AddInstrument or AddInstrument2 and sets channel sounds through MIDIChannelPatch, then
 * calls RefreshList and RefreshList2 to show them. The buttons and the add menu change the table
 * and redraw the affected list, reselecting the row they worked on because a redraw clears the
 * list. On OK the glue is recomputed, and the caller reads the rows back by number through the
 * GetInstrument members.
 */
#include "ravelle/dialogs/frmInstrumentBars.h"

#include "ravelle/IsDigitsOnly.h"
#include "ravelle/dialogs/DialogObject.h"

#include "platform/lang/MessageService.h"

#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace ravelle::dialogs {
namespace {

// One entry of the add menu: the menu position it answers to, the sound its channel gets and the
// number of staves it adds.
struct InstrumentChoice {
    int menuIndex;
    const char* caption; // null for a separator
    int32_t program; // 0-based General MIDI program of the instrument's channel
    int staves;
};

// Piano and Keyboard add two staves and Organ three; every other instrument adds one. Separators
// use their menuIndex only for their object name.
const InstrumentChoice kInstruments[] = {
    {1, "Flute", 73, 1},      {2, "Clarinet", 71, 1},   {3, "Oboe", 68, 1},        {4, "Basson", 70, 1},
    {5, nullptr, 0, 0},       {6, "Trumpet", 56, 1},    {7, "Trombone", 57, 1},    {8, "French Horn", 60, 1},
    {9, "Saxophone", 65, 1},  {10, nullptr, 0, 0},      {11, "Piano", 0, 2},       {12, "Guitar", 24, 1},
    {13, "Keyboard", 4, 2},   {14, "Organ", 19, 3},     {15, nullptr, 0, 0},       {16, "Violin", 40, 1},
    {17, "Alt viool", 41, 1}, {18, "Cello", 42, 1},     {19, "Contrabass", 43, 1}, {20, "Elecrical Bass", 38, 1},
    {100, nullptr, 0, 0},     {101, "Other ...", 0, 1},
};

// Returns null for a separator or an unknown index, and addInstrument then does nothing.
const InstrumentChoice* choiceOf(int menuIndex) {
    for (const InstrumentChoice& choice : kInstruments) {
        if (choice.menuIndex == menuIndex && choice.caption) return &choice;
    }
    return nullptr;
}

constexpr int kClosedWidth = 294; // 4410 twips
constexpr int kOpenWidth = 504; // 7560 twips
constexpr int kHeight = 330;
constexpr const char* kNewRow = "New";
constexpr const char* kAddError = "Add Instrument Error";
constexpr const char* kChannelTitle = "Change MIDI Channel";
constexpr const char* kSoundTitle = "Change Sound at MIDI Channel";

QTreeWidget* makeList(QWidget* parent, const char* name, const QRect& place, std::initializer_list<int> widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setColumnCount(static_cast<int>(widths.size()));
    int column = 0;
    for (int width : widths) list->setColumnWidth(column++, width);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->header()->setSectionsMovable(false);
    return list;
}

QToolButton* makeArrow(QWidget* parent, const char* name, Qt::ArrowType arrow, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setGeometry(place);
    return button;
}

// A language that is neither English nor Dutch keeps the headers set in the window's constructor.
void setColumns(QTreeWidget* list, const QStringList& english, const QStringList& dutch, Language language) {
    if (language == Language::English) list->setHeaderLabels(english);
    if (language == Language::Dutch) list->setHeaderLabels(dutch);
}

// The message for a number outside its range; the range names the valid ones.
std::string outOfRangeMessage(const std::string& answer, const char* range) {
    // Example: answer 17 with range 1 till 16 gives "17 is not a valid number!", then the valid
    // numbers on a new line.
    return answer + " is not a valid number!\r\nValid numbers are: " + range;
}

} // namespace

frmInstrumentBars::frmInstrumentBars() : DialogForm("frmInstrumentBars", kClosedWidth, kHeight) {
    setWindowTitle("Edit Parts");
    auto* staffFrame = new QGroupBox("Instrument Bars", this);
    staffFrame->setObjectName("fraInstrumentBars");
    staffFrame->setGeometry(6, 4, 282, 284);
    staves_ = makeList(staffFrame, "ListView1", QRect(8, 20, 232, 170), {34, 74, 74, 90, 64});
    staves_->setHeaderLabels({"ID", "Name", "Short Name", "MIDI Channel", "Group ID"});
    makeArrow(staffFrame, "btnMoveUp", Qt::UpArrow, QRect(246, 70, 28, 28));
    makeArrow(staffFrame, "btnMoveDown", Qt::DownArrow, QRect(246, 106, 28, 28));
    makeButton(staffFrame, "btnAddInstrument", "Add Instrument", QRect(8, 196, 131, 24));
    makeButton(staffFrame, "btnDelete", "Delete", QRect(143, 196, 131, 24));
    makeButton(staffFrame, "btnChangeName", "Change Name", QRect(8, 224, 131, 24));
    makeButton(staffFrame, "btnChangeShortName", "Change Short Name", QRect(143, 224, 131, 24));
    makeButton(staffFrame, "btnChangeMidiChannel", "Change MIDI Channel", QRect(8, 252, 266, 24));

    auto* channelFrame = new QGroupBox("MIDI Channels", this);
    channelFrame->setObjectName("fraMidiChannels");
    // The channel frame starts just past the closed width, so it lies outside the window until
    // Advanced widens it to kOpenWidth.
    channelFrame->setGeometry(kClosedWidth + 2, 4, kOpenWidth - kClosedWidth - 8, 284);
    channels_ = makeList(channelFrame, "ListView2", QRect(8, 20, 186, 228), {96, 60});
    channels_->setHeaderLabels({"MIDI Channel", "Sound"});
    makeButton(channelFrame, "btnChangeSound", "Change Sound", QRect(8, 252, 186, 24));

    makeButton(this, "btnAdvanced", "Advanced >>", QRect(6, 296, 104, 25));
    placeOkCancel(118, 296);
    buildMenu();

    // Buttons are found by the object names given above, so a name changed there must change here
    // too.
    const auto onClick = [this](const char* name, auto handler) {
        connect(findChild<QAbstractButton*>(name), &QAbstractButton::clicked, this, handler);
    };
    // The add menu opens at the mouse, and its items call addInstrument with their menuIndex.
    onClick("btnAddInstrument", [this] { menu_->popup(QCursor::pos()); });
    onClick("btnDelete", [this] { deleteRow(); });
    onClick("btnChangeName", [this] { changeName(false); });
    onClick("btnChangeShortName", [this] { changeName(true); });
    onClick("btnChangeMidiChannel", [this] { changeChannel(); });
    onClick("btnMoveUp", [this] { moveRow(-1); });
    onClick("btnMoveDown", [this] { moveRow(+1); });
    onClick("btnChangeSound", [this] { changeSound(); });
    onClick("btnAdvanced", [this] { toggleAdvanced(); });
    // The table is empty at this point, so the list shows nothing and Delete starts disabled; the
    // channel list stays empty until RefreshList2 runs or an instrument is added.
    RefreshList();
}

void frmInstrumentBars::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName("mnuAdd");
    for (const InstrumentChoice& choice : kInstruments) {
        QAction* item = choice.caption ? menu_->addAction(choice.caption) : menu_->addSeparator();
        // Separators get an object name too, but only captioned items are connected.
        item->setObjectName(QString("mnuAddInstr_%1").arg(choice.menuIndex));
        if (choice.caption) {
            const int index = choice.menuIndex;
            connect(item, &QAction::triggered, this, [this, index] { addInstrument(index); });
        }
    }
}

void frmInstrumentBars::Constructor(const std::string& language) {
    language_ = languageOf(language);
    caption(language_, this, "Edit Parts", "Bewerk Notenbalken");
    caption(language_, findChild<QGroupBox*>("fraMidiChannels"), "MIDI Channels", "MIDI Kanalen");
    caption(language_, findChild<QGroupBox*>("fraInstrumentBars"), "Instrument Bars", "Instrument Balken");
    caption(language_, findChild<QPushButton*>("btnAddInstrument"), "Add Instrument", "Voeg instrument toe");
    caption(language_, findChild<QPushButton*>("btnDelete"), "Delete", "Verwijder");
    caption(language_, findChild<QPushButton*>("btnChangeName"), "Change Name", "Verander Naam");
    caption(language_, findChild<QPushButton*>("btnChangeMidiChannel"), "Change MIDI Channel", "Verander MIDI-kanaal");
    caption(language_, findChild<QPushButton*>("btnChangeSound"), "Change Sound", "Verander geluid");
    caption(language_, cancelButton(), "Cancel", "Annuleren");
    setColumns(staves_, {"ID", "Name", "Short Name", "MIDI Channel", "Group ID"},
               {"ID", "Naam", "Korte Naam", "MIDI Kanaal", "Groep ID"}, language_);
    setColumns(channels_, {"MIDI Channel", "Sound"}, {"MIDI Kanaal", "Geluid"}, language_);
    // Any other language keeps the Advanced texts unchanged.
    if (language_ == Language::Dutch) {
        advancedClosed_ = "Meer >>";
        advancedOpen_ = "Meer <<";
    } else if (language_ == Language::English) {
        advancedClosed_ = "Advanced >>";
        advancedOpen_ = "Advanced <<";
    }
    // Reapplied so the button matches the current state even when Constructor comes after a
    // toggle.
    findChild<QPushButton*>("btnAdvanced")->setText(advanced_ ? advancedOpen_ : advancedClosed_);
}

void frmInstrumentBars::AddInstrument(const std::string& name, const std::string& shortname, int32_t glue,
                                      int32_t gluetype, int32_t MIDIChannel, int32_t groupID) {
    // Index is the row number the staff will get: 4 when three rows are already there.
    AddInstrument2(table_.count() + 1, name, shortname, glue, gluetype, MIDIChannel, groupID);
}

void frmInstrumentBars::AddInstrument2(int32_t Index, const std::string& name, const std::string& shortname,
                                       int32_t glue, int32_t gluetype, int32_t MIDIChannel, int32_t groupID) {
    // Rows go in as given; a 101st raises the table's subscript-out-of-range error, and the list
    // shows nothing new until RefreshList.
    table_.append({Index, name, shortname, glue, gluetype, MIDIChannel, groupID});
}

void frmInstrumentBars::RefreshList() {
    staves_->clear();
    // Table rows are 1-based, matching selectedRow and selectRow.
    for (int32_t nr = 1; nr <= table_.count(); ++nr) {
        const InstrumentBarRow& row = table_.row(nr);
        // Both -1 and -2 rows show as New.
        staves_->addTopLevelItem(new QTreeWidgetItem(
            {row.Index < 0 ? QString(kNewRow) : QString::number(row.Index), QString::fromStdString(row.name),
             QString::fromStdString(row.shortname), QString::number(row.MIDIChannel), QString::number(row.groupID)}));
    }
    // The last staff stays: a score needs one.
    findChild<QPushButton*>("btnDelete")->setEnabled(table_.count() > 1);
}

void frmInstrumentBars::RefreshList2() {
    channels_->clear();
    for (int32_t channel = 1; channel <= InstrumentTable::kChannels; ++channel)
        channels_->addTopLevelItem(
            new QTreeWidgetItem({QString::number(channel), QString::number(int64_t(table_.patch(channel)) + 1)}));
}

// An instrument comes whole or not at all: a table that has no room for
// all its staves is left as it is.
void frmInstrumentBars::addInstrument(int menuIndex) {
    const InstrumentChoice* choice = choiceOf(menuIndex);
    if (!choice) return;
    // The name is made unique before the room check, so the message names the staff as it would
    // have been called: adding Piano beside a Piano gives Piano2.
    const std::string name = table_.MakeUniqueName(choice->caption);
    // Example: 99 rows and a Piano's 2 staves make 101, over kMaxRows, so nothing is added.
    if (!table_.hasRoomFor(choice->staves)) {
        platform::msgBox("Adding " + name + " not possible, since there are 100 staves.", platform::MbOk, kAddError);
        return;
    }
    int32_t channel = table_.GetFreeMIDIChannel();
    const int32_t group = table_.GetNewGroupID();
    if (channel != 0) {
        // The new channel gets the instrument's sound, and the channel list is redrawn to show it.
        table_.setPatch(channel, choice->program);
        RefreshList2();
    } else {
        platform::msgBox("Adding " + name + " not possible, since there are no MIDI-channels left.", platform::MbOk,
                         kAddError);
        channel = 1;
    }
    if (choice->staves == 1) {
        // A single staff gets no glue; its short name starts as X, and all staves of one
        // instrument share the new group and channel.
        table_.append({-1, name, "X", 0, 0, channel, group});
    } else {
        // The first of several staves has glue 1 and the others carry -2 as Index; all have glue
        // type 1 and the same name, which RecalculateGlue joins as a pair. Organ's third staff is
        // named with (b), so its name differs from the pair.
        table_.append({-1, name, "X", 1, 1, channel, group});
        table_.append({-2, name, "X", 0, 1, channel, group});
        if (choice->staves == 3) table_.append({-2, name + "(b)", "X", 0, 1, channel, group});
    }
    RefreshList();
}

void frmInstrumentBars::deleteRow() {
    const int nr = selectedRow(staves_);
    // Refuses with nothing selected or with one row left, the same rule that disables Delete.
    if (nr == 0 || table_.count() <= 1) return;
    table_.remove(nr);
    RefreshList();
    // Selecting the same number lands on the row that moved up into place; after deleting the last
    // row no row has that number and the selection stays empty.
    selectRow(staves_, nr);
}

void frmInstrumentBars::moveRow(int step) {
    const int nr = selectedRow(staves_);
    if (nr == 0) return;
    // step is -1 for up and +1 for down: moving row 1 up gives target 0 and the upward message.
    const int target = nr + step;
    if (target < 1) {
        platform::msgBox("Can't move any further upwards.");
        return;
    }
    if (target > table_.count()) {
        platform::msgBox("Can't move any further downwards.");
        return;
    }
    table_.swap(nr, target);
    RefreshList();
    // The moved row stays selected, so repeated clicks keep moving it.
    selectRow(staves_, target);
}

void frmInstrumentBars::changeName(bool shortName) {
    const int nr = selectedRow(staves_);
    if (nr == 0) return;
    std::string prompt, title;
    if (language_ == Language::English) {
        prompt = shortName ? "Please enter new short name.." : "Please enter new name..";
        title = shortName ? "Change short name" : "Change name";
    } else if (language_ == Language::Dutch) {
        prompt = shortName ? "Voer een nieuwe verkorte naam in.." : "Voer een nieuwe naam in..";
        title = shortName ? "Verander verkorte naam" : "Verander naam";
    }
    // value refers into the table row itself, so assigning to it changes the table directly.
    InstrumentBarRow& row = table_.at(nr);
    std::string& value = shortName ? row.shortname : row.name;
    const std::string answer = platform::inputBox(prompt, title, value);
    // An empty answer keeps the old value, so a name cannot be cleared here.
    if (!answer.empty()) value = answer;
    RefreshList();
    selectRow(staves_, nr);
}

// Playback plays on channels 1 to 16 only, so nothing else is taken.
void frmInstrumentBars::changeChannel() {
    const int nr = selectedRow(staves_);
    if (nr == 0) return;
    InstrumentBarRow& row = table_.at(nr);
    const std::string answer =
        platform::inputBox("Please enter new channel number..", kChannelTitle, std::to_string(row.MIDIChannel));
    if (!answer.empty()) {
        // Digits are checked before the range: a1 gets the not-a-number message, 0 or 17 the range
        // message, and a digit string DigitsValue gives no value for also gets the range message.
        const auto channel = DigitsValue(answer);
        if (!IsDigitsOnly(answer))
            platform::msgBox(answer + " is not a valid number!", platform::MbOk, kChannelTitle);
        else if (!channel || *channel < 1 || *channel > InstrumentTable::kChannels)
            platform::msgBox(outOfRangeMessage(answer, "1 till 16"), platform::MbOk, kChannelTitle);
        else
            row.MIDIChannel = *channel;
    }
    // Redrawn even when nothing changed, then the row is reselected.
    RefreshList();
    selectRow(staves_, nr);
}

void frmInstrumentBars::changeSound() {
    // Channel rows are listed 1 to 16 in order, so the row number is the channel number.
    const int channel = selectedRow(channels_);
    if (channel == 0) {
        platform::msgBox("Please select a MIDI channel..", platform::MbOk, kSoundTitle);
        return;
    }
    const std::string answer = platform::inputBox("Please enter new Sound number.. (1..128)", kSoundTitle,
                                                  std::to_string(int64_t(table_.patch(channel)) + 1));
    if (!answer.empty()) {
        const auto sound = DigitsValue(answer);
        if (!IsDigitsOnly(answer))
            platform::msgBox(answer + " is not a valid number!", platform::MbOk, kSoundTitle);
        else if (!sound || *sound < 1 || *sound > 128)
            platform::msgBox(outOfRangeMessage(answer, "1 till 128"), platform::MbOk, kSoundTitle);
        else
            table_.setPatch(channel, *sound - 1);
    }
    RefreshList2();
    selectRow(channels_, channel);
}

void frmInstrumentBars::toggleAdvanced() {
    advanced_ = !advanced_;
    findChild<QPushButton*>("btnAdvanced")->setText(advanced_ ? advancedOpen_ : advancedClosed_);
    // Only the width changes; the channel frame exists all the time.
    setFixedWidth(advanced_ ? kOpenWidth : kClosedWidth);
}

void frmInstrumentBars::onOk() {
    // Glue is recomputed from the final order and names before confirm, so moved, renamed or
    // deleted staves come back with matching glue.
    table_.RecalculateGlue();
    confirm();
}

int frmInstrumentBars::selectedRow(const QTreeWidget* list) {
    const auto selected = list->selectedItems();
    // Returns the 1-based row of the first selected item, 0 with none.
    return selected.isEmpty() ? 0 : list->indexOfTopLevelItem(selected.first()) + 1;
}

void frmInstrumentBars::selectRow(QTreeWidget* list, int nr) {
    // A number with no row, such as 0 or one past the end, leaves the selection as it is.
    if (QTreeWidgetItem* item = list->topLevelItem(nr - 1)) list->setCurrentItem(item);
}

const com::DispatchTable& frmInstrumentBars::dispatchTable() {
    using F = frmInstrumentBars;
    using S = const std::string&;
    // Built once on first use; members take consecutive numbers from kFirstOwnDispid in the order
    // listed. MIDIChannelPatch gets and sets the 0-based program for channels 0 to 16, and the
    // GetInstrument getters read rows by number, where 0 and numbers beyond the count up to 100
    // give an empty row.
    static const auto table =
        protocolMembers<F>()
            .method(kDispidConstructor, "Constructor", [](F& f, S language) { f.Constructor(language); })
            .method(kFirstOwnDispid, "AddInstrument",
                    [](F& f, S name, S shortname, int32_t glue, int32_t gluetype, int32_t channel, int32_t group) {
                        f.AddInstrument(name, shortname, glue, gluetype, channel, group);
                    })
            .method(kFirstOwnDispid + 1, "AddInstrument2",
                    [](F& f, int32_t index, S name, S shortname, int32_t glue, int32_t gluetype, int32_t channel,
                       int32_t group) { f.AddInstrument2(index, name, shortname, glue, gluetype, channel, group); })
            .property(
                kFirstOwnDispid + 2, "MIDIChannelPatch", [](F& f, int32_t channel) { return f.table().patch(channel); },
                [](F& f, int32_t channel, int32_t program) { f.table().setPatch(channel, program); })
            .method(kFirstOwnDispid + 3, "RefreshList", [](F& f) { f.RefreshList(); })
            .method(kFirstOwnDispid + 4, "RefreshList2", [](F& f) { f.RefreshList2(); })
            .get(kFirstOwnDispid + 5, "GetInstrumentCount", [](F& f) { return f.table().count(); })
            .get(kFirstOwnDispid + 6, "GetInstrumentIndex", [](F& f, int32_t nr) { return f.table().row(nr).Index; })
            .get(kFirstOwnDispid + 7, "GetInstrumentName", [](F& f, int32_t nr) { return f.table().row(nr).name; })
            .get(kFirstOwnDispid + 8, "GetInstrumentShortName",
                 [](F& f, int32_t nr) { return f.table().row(nr).shortname; })
            .get(kFirstOwnDispid + 9, "GetInstrumentGlue", [](F& f, int32_t nr) { return f.table().row(nr).glue; })
            .get(kFirstOwnDispid + 10, "GetInstrumentGlueType",
                 [](F& f, int32_t nr) { return f.table().row(nr).gluetype; })
            .get(kFirstOwnDispid + 11, "GetInstrumentMIDIChannel",
                 [](F& f, int32_t nr) { return f.table().row(nr).MIDIChannel; })
            .get(kFirstOwnDispid + 12, "GetInstrumentGroupID",
                 [](F& f, int32_t nr) { return f.table().row(nr).groupID; })
            .build();
    return table;
}

} // namespace ravelle::dialogs
