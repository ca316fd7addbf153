/*
 * Owns the status-text slot. The headless service is a function-local static made on first use,
 * and it answers whenever nothing is installed or nullptr was set.
 */
#include "velmora/services/StatusText.h"

namespace vl {

namespace {

ServiceSlot<StatusTextService> g_statusTextSlot;

HeadlessStatusText& headlessService() {
    static HeadlessStatusText service;
    return service;
}

} // namespace

StatusTextService& statusTextService() { return g_statusTextSlot.get(headlessService()); }

void setStatusTextService(StatusTextService* service) { g_statusTextSlot.installed = service; }

RecordingStatusText::RecordingStatusText() : installation_(g_statusTextSlot, this) {}

} // namespace vl
