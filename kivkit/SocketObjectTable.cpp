/*
 * Keeps a process-wide table of socket objects, one per slot, each owning the window message
 * kFirstSocketMessage plus its slot number. registerSocketObject hands out message numbers from
 * the first free slot, and socketWindowProc sends each message in the table's range to the object
 * in that slot. socketWindow makes the single hidden window on demand and pumps its messages
 * within the Qt event loop.
 */
#include "kivkit/SocketObjectTable.h"

#include "kivkit/WinsockConnect.h"
#include "platform/sys/QtMessagePump.h"

#include <array>

namespace kivkit {

namespace {

constexpr const char* kWindowName = "CWinsockConnect";

// Not references: a slot names its object until the object goes.
std::array<WinsockConnect*, kSocketSlots> slots{};
platform::HWND hiddenWindow = 0;

platform::LRESULT socketWindowProc(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                                   platform::LPARAM lParam) {
    // Messages outside the table's range go to the default window procedure.
    if (message < kFirstSocketMessage || message >= kFirstSocketMessage + kSocketSlots)
        return platform::defWindowProc(hwnd, message, wParam, lParam);
    // A message for an emptied slot is answered 0 and reaches nobody.
    if (WinsockConnect* object = slots[message - kFirstSocketMessage]) object->OnSocketMessage(wParam, lParam);
    return 0;
}

} // namespace

platform::UINT registerSocketObject(WinsockConnect* object) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot]) continue;
        slots[slot] = object;
        // A slot freed by unregisterSocketObject is handed out again, so a later object may get
        // the same message number.
        return kFirstSocketMessage + platform::UINT(slot);
    }
    return 0;
}

void unregisterSocketObject(const WinsockConnect* object) {
    for (auto& slot : slots) {
        if (slot != object) continue;
        slot = nullptr;
        return;
    }
}

platform::HWND socketWindow() {
    // The window is made again whenever the handle no longer names a window.
    if (!platform::isWindow(hiddenWindow)) {
        platform::registerWindowClass(kWindowName, &socketWindowProc);
        hiddenWindow = platform::createHiddenWindow(kWindowName, kWindowName);
    }
    // Each call on the window's own thread also pumps its messages within the Qt event loop.
    if (hiddenWindow && platform::isWindowOfThisThread(hiddenWindow)) platform::pumpMessagesInQtEventLoop();
    return hiddenWindow;
}

WinsockConnect* objectListeningOn(int socket) {
    if (socket < 0) return nullptr;
    // The first slot whose object listens on the socket wins.
    for (WinsockConnect* object : slots)
        if (object && object->isListeningOn(socket)) return object;
    return nullptr;
}

} // namespace kivkit
