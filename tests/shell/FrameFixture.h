#pragma once
#include "velmora/shell/DocumentWindow.h"
#include "velmora/shell/FileDialogService.h"
#include "velmora/shell/frmMain.h"

#include "platform/lang/MessageService.h"
#include "platform/midi/RecordingMidiDevices.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <deque>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A main frame in the test process with stand-ins for what lies beyond the
// shell: the dialog factory answers with a scripted wizard, the MIDI output
// control is the real one over recorded devices, and document windows are
// recorders unless a test asks for the program's own.
namespace shelltest {

// What the scripted new-document wizard answers, and what it saw.
struct WizardScript {
    bool success = false;
    std::string title, composer, copyright, pageName = "Letter";
    double width = 8.5, height = 11;
    bool portrait = true;

    int shown = 0;
    std::string language;
    // Called while the wizard is "shown".
    std::function<void()> onShow;
};
WizardScript& wizard();

class RecordingDocumentWindow;

struct DocumentLog {
    std::vector<std::string> opened; // paths given to Constructor2
    std::vector<std::string> created; // titles given to Constructor3
    std::vector<double> sizes; // width, height of each Constructor3
    int unloadQuestions = 0;
    int destroyed = 0;
    bool refuse = false; // Constructor2 refuses every document
    bool keepOpen = false; // QueryUnload answers false
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `action` on the next modal window that shows. A modal window
    // that shows with no action left fails the test and is closed; an
    // action left at the end fails it too.
    void whenModalShows(std::function<void(QDialog&)> action);
    // Sets the settings a later start finds: no first run, no splash.
    void seedLaterStart();

    vl::frmMain& frame() { return *frame_; }
    std::string dataFolder() const { return dataFolder_; }
    std::string tempFile(const std::string& name, const std::string& content = "x");

    std::unique_ptr<vl::frmMain> frame_;
    DocumentLog documents;
    platform::RecordingMessageService messages;
    platform::midi::RecordingMidiDevices midiDevices{{"Recorder"}};
    vl::ScriptedFileDialog* fileDialog = nullptr;
    std::string dataFolder_;

private:
    void answerModal();

    std::deque<std::function<void(QDialog&)>> modalActions_;
    QPointer<QWidget> answered_;
    std::unique_ptr<QTimer> modalPoll_;
};

} // namespace shelltest
