#pragma once
#include "platform/sys/WindowMessages.h"

#include <cstdint>

// The socket objects of the process, one per slot; slot s owns the window
// message WM_USER + s of the one hidden window "CWinsockConnect", through
// which every socket notification reaches its object.
namespace kivkit {

class WinsockConnect;

inline constexpr int kSocketSlots = 1000;
inline constexpr platform::UINT kFirstSocketMessage = platform::WM_USER;

// Puts the object into the first free slot and answers its message number;
// 0 when every slot is taken.
platform::UINT registerSocketObject(WinsockConnect* object);
void unregisterSocketObject(const WinsockConnect* object);
// The hidden window, made on first use on the calling thread (and made
// again should its thread have ended); 0 when it cannot be made.
platform::HWND socketWindow();
// The live object whose listening socket this is, else null.
WinsockConnect* objectListeningOn(int socket);

} // namespace kivkit
