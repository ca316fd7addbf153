#include "velmora/services/StatusText.h"

namespace vl {

namespace {

ServiceSlot<StatusTextService> g_slot;

HeadlessStatusText& headlessService() {
    static HeadlessStatusText service;
    return service;
}

} // namespace

StatusTextService& statusTextService() { return g_slot.get(headlessService()); }

void setStatusTextService(StatusTextService* service) { g_slot.installed = service; }

RecordingStatusText::RecordingStatusText() : installation_(g_slot, this) {}

} // namespace vl
