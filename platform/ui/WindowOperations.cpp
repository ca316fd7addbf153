#include "platform/ui/WindowOperations.h"

#include "platform/ui/QtWindowOperations.h"

namespace platform::ui {

namespace {

WindowOperations* g_installed = nullptr;

} // namespace

WindowOperations& windowOperations() {
    static QtWindowOperations qtOperations;
    return g_installed ? *g_installed : qtOperations;
}

void setWindowOperations(WindowOperations* operations) { g_installed = operations; }

} // namespace platform::ui
