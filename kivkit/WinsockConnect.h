#pragma once
#include "kivkit/IWinsockConnect.h"
#include "kivkit/SendQueue.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/EventSource.h"
#include "platform/sys/WindowMessages.h"

// One TCP socket (IPv4) of an automation client. The object owns its
// socket: it closes the one it holds when a new one replaces it and when it
// goes, so that no notification of an old socket reaches this object or a
// later one in its slot. Notifications come as messages of its slot to the
// hidden socket window and are raised as events while that window's thread
// pumps its messages. What the socket does not take at once waits in the
// object's send queue and goes out at the write notifications. Once the
// peer has closed or reset the connection nothing can reach it: the queue
// goes at the close, with what it held of a script's memory budget, and a
// later send fails with the socket's error.
namespace kivkit {

class WinsockConnect final : public com::DispatchObject<WinsockConnect, IWinsockConnect> {
public:
    // Takes a slot of the socket table; std::bad_alloc when all are taken.
    WinsockConnect();
    ~WinsockConnect() override;

    VELMORA_DUAL_OVERRIDES(IWINSOCKCONNECT_MEMBERS)

    // A notification of the object's socket: the events in the low word of
    // lParam, a socket error number in the high word.
    void OnSocketMessage(platform::WPARAM wParam, platform::LPARAM lParam);

    platform::UINT messageNumber() const { return message_; }
    int socketHandle() const { return socket_; }
    bool isListeningOn(int socket) const { return listening_ && socket == socket_; }

protected:
    void* queryExtraInterface(const com::IID& riid) override;

private:
    void replaceSocket(int socket);
    bool registerForNotifications();
    void raiseError(int32_t code);
    // The peer has closed the connection, with the error number of its
    // close (0 for an orderly one).
    void stopSending(int32_t closeError);
    void sendUnsent();
    // Sends from the queue until it is empty or the socket would block (the
    // write notification is then asked for again): 0. On any other failure
    // the queue goes and the answer is the socket error number.
    int32_t sendQueued();

    platform::UINT message_ = 0;
    int socket_ = -1;
    bool listening_ = false;
    // What a send fails with once the peer has closed; 0 while it may send.
    int32_t sendError_ = 0;
    SendQueue unsent_;
    com::EventSource events_;
};

} // namespace kivkit
