/*
 * Holds the error-window slot and its console fallback. errorWindowService answers the installed
 * service, or else a console service made on first use. setErrorWindowService writes the slot
 * directly, and a RecordingErrorWindow takes the slot for its lifetime.
 */
#include "velmora/services/ErrorWindow.h"

#include "velmora/services/HtmlPages.h"

#include <cstdio>

namespace vl {

namespace {

ServiceSlot<ErrorWindowService> g_errorWindowSlot;

ConsoleErrorWindow& consoleService() {
    static ConsoleErrorWindow service;
    return service;
}

} // namespace

ErrorWindowService& errorWindowService() { return g_errorWindowSlot.get(consoleService()); }

void setErrorWindowService(ErrorWindowService* service) { g_errorWindowSlot.installed = service; }

void ConsoleErrorWindow::ShowErrorWindow(int16_t number) {
    // In Dutch, number 4 gives the caption "Fout #4" and a page named Error4NL.htm.
    std::fprintf(stderr, "[%s] %s\n", ErrorWindowCaption(number).c_str(), ErrorPagePath(number).c_str());
}

RecordingErrorWindow::RecordingErrorWindow() : installation_(g_errorWindowSlot, this) {}

} // namespace vl
