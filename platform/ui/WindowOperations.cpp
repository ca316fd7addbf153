#include "platform/ui/WindowOperations.h"

#include "platform/process/ProcessWide.h"
#include "platform/ui/QtWindowOperations.h"

#include <atomic>

namespace platform::ui {

namespace {

// The set installed, one per process, so that the windows of a component
// library's objects are those the program (or a test) chose.
std::atomic<WindowOperations*>& installed() {
    return processWide<std::atomic<WindowOperations*>>("ui.WindowOperations");
}

} // namespace

WindowOperations& windowOperations() {
    static QtWindowOperations qtOperations;
    WindowOperations* operations = installed().load();
    return operations ? *operations : qtOperations;
}

void setWindowOperations(WindowOperations* operations) { installed().store(operations); }

} // namespace platform::ui
