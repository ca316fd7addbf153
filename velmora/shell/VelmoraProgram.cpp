#include "velmora/shell/VelmoraProgram.h"

#include "velmora/shell/HtmlWindows.h"
#include "velmora/shell/LibraryRegistration.h"
#include "velmora/shell/frmMain.h"

#include "platform/ui/QtMessageService.h"

#include <QApplication>

#include <string>

namespace vl {

namespace {

// Installs the program's message boxes and error window for the run.
class ProgramServices {
public:
    ProgramServices() {
        platform::setMessageService(&messages_);
        setErrorWindowService(&errors_);
    }
    ~ProgramServices() {
        setErrorWindowService(nullptr);
        platform::setMessageService(nullptr);
    }
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

private:
    platform::ui::QtMessageService messages_;
    QtErrorWindow errors_;
};

} // namespace

int runVelmora(int argc, char** argv) {
    const std::string argument = argc > 1 && argv[1] ? argv[1] : "";
    // Qt sees no argument of ours: a document's path is never read as one
    // of its options.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    ProgramServices services;
    RegisterMissingLibraries();
    // The frame, and every control on it, goes before the application.
    frmMain frame;
    frame.MDIForm_Load(argument);
    return frame.isVisible() ? application.exec() : 0;
}

} // namespace vl
