#pragma once
#include "platform/com/CallByName.h"
#include "platform/com/ComPtr.h"
#include "platform/lang/MessageService.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QWidget;

// Dialogs as the program meets them: made by the factory by ProgID, called
// by name, shown through the modal Show with the user's actions queued to
// run inside the window's own event loop. Message and input boxes go to a
// recording service; the MIDI output and font-list controls are stand-ins
// with fixed lists.
namespace ravelle::dialogs::test {

using com::callByName;
using com::ComPtr;
using com::IDispatch;
using com::Variant;

// What the stand-ins report; each test starts from these.
struct StandIns {
    static inline std::vector<std::string> midiDevices{"Synth A", "Synth B", "Synth C"};
    static inline std::vector<std::string> fontFamilies{"Liberation Serif", "arial", "Courier", "Arial", "DejaVu Sans"};
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new dialog from the factory member of that name.
    ComPtr<IDispatch> make(const char* member);
    ComPtr<IDispatch> factory;
    platform::RecordingMessageService boxes;
};

// Shows the dialog modally and runs action on its window once it is up;
// the action must end the showing (a guard closes a window left open).
void showModal(IDispatch* dialog, const std::function<void(QDialog&)>& action);
// Runs Show 1 and presses a button of the window by name.
void showAndClick(IDispatch* dialog, const char* button);
// The one live window of that name.
QDialog* formNamed(const char* name);
// A control of a window by name; fails the test when it is missing.
template <typename W = QWidget>
W* child(QWidget* form, const char* name) {
    W* found = form->findChild<W*>(name);
    EXPECT_TRUE(found) << "no control " << name;
    return found;
}
// What a control shows: a window's title, a label's or button's text, a
// frame's title, a list's column headers joined by '|'.
QString textOf(QWidget* control);
// Clicks a control found by name (a button, a tool button, an option).
void click(QWidget* form, const char* name);
// Types a key into the window as the user would: to its focused control.
void pressKey(QDialog& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace ravelle::dialogs::test
