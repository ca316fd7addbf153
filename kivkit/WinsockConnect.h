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
// object's send queue and goes out at the write notifications.
//
// A peer that closes in order (Closed, without Error) may only have ended
// its own sending and still read: the queue goes on draining to it, and
// what the script sends after Closed is queued and sent as before. Only
// when the peer is really gone, as a failed send or a reset shows, does the
// queue go, with what it held of a script's memory budget; the script then
// hears Error with the socket's error, and every later send raises that
// Error again and queues nothing.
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
    // The connection is lost, with this socket error number: the queue goes
    // and every later send fails with it.
    void peerGone(int32_t error);
    void sendUnsent();
    // Sends from the queue until it is empty or the socket would block (the
    // write notification is then asked for again): 0. On any other failure
    // the queue goes, with the peer of a connection, and the answer is the
    // socket error number.
    int32_t sendQueued();

    platform::UINT message_ = 0;
    int socket_ = -1;
    bool listening_ = false;
    // The socket was connected to a peer, so a send that fails means that
    // peer is gone.
    bool connected_ = false;
    // What a send fails with once the peer is gone; 0 while it may send.
    int32_t sendError_ = 0;
    SendQueue unsent_;
    com::EventSource events_;
};

} // namespace kivkit
