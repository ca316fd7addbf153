#pragma once
#include "platform/sys/WindowMessages.h"

#include <cstdint>

// Socket readiness as window messages: after asyncSelect, what happens on
// a socket is posted to a window with wParam the socket and lParam the
// events in the low word and a socket error number (SocketErrors.h) in the
// high word.
//
// Each event is posted once and then waits until the client re-enables it
// by doing what the event asked for, so that data left unread gives one
// message, not a flood: read until the next receive, accept until the next
// accept, write after registration of a connected socket and after a send
// that would block, close once. Data that arrives with the close is posted
// as its own read message before the close message.
//
// The close is the peer's. After an orderly one (error 0) the peer may
// still read, so a write re-enabled then is still posted; if the connection
// dies while a write waits, that write is posted too, and the send it asks
// for fails with the reason. A close with an error (a reset) ends writing:
// a write that waited is not posted after it.
namespace platform {

enum SocketEvent : uint32_t {
    FD_READ = 0x01,
    FD_WRITE = 0x02,
    FD_OOB = 0x04,
    FD_ACCEPT = 0x08,
    FD_CONNECT = 0x10,
    FD_CLOSE = 0x20,
};

constexpr LPARAM makeSelectLParam(uint32_t events, int32_t error) {
    return LPARAM((uint32_t(error & 0xFFFF) << 16) | (events & 0xFFFF));
}

// Registers a connected or listening socket for the events in mask and
// makes it non-blocking. The window must belong to the calling thread,
// whose queue watches the socket. Answers 0 or a socket error number.
int32_t asyncSelect(int socket, HWND window, UINT message, uint32_t mask);
// After a receive (FD_READ), an accept (FD_ACCEPT) or a send that would
// block (FD_WRITE) on a registered socket.
void reenableSocketEvent(int socket, SocketEvent event);
// Ends the registration and drops the messages of the socket still queued;
// call it before closing the socket.
void cancelAsyncSelect(int socket);

} // namespace platform
