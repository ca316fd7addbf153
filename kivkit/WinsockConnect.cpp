#include "kivkit/WinsockConnect.h"

#include "kivkit/SocketObjectTable.h"
#include "platform/lang/MessageService.h"
#include "platform/sys/AsyncSelect.h"
#include "platform/sys/HostResolver.h"
#include "platform/sys/SocketErrors.h"

#include <algorithm>
#include <new>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kivkit {

namespace {

constexpr uint32_t kNotificationMask =
    platform::FD_READ | platform::FD_WRITE | platform::FD_ACCEPT | platform::FD_CONNECT | platform::FD_CLOSE; // 0x3B
constexpr size_t kReceiveLimit = 4999;
// Chunks of the send queue offered to the socket at once: more than a
// socket buffer takes, so that one call fills it.
constexpr size_t kSendPieces = 64;

// Texts travel one byte per character; one above U+00FF has none.
bool hasByteForm(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

// False for a text without a byte form.
bool bytesOfText(std::u16string_view text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        if (c > 0xFF) return false;
        bytes.push_back(char(uint8_t(c)));
    }
    return true;
}

com::BSTR textOfBytes(const char* bytes, size_t count) {
    std::u16string text(count, u'\0');
    for (size_t i = 0; i < count; ++i) text[i] = char16_t(uint8_t(bytes[i]));
    return com::SysAllocStringLen(text.data(), com::UINT(text.size()));
}

int32_t lastSocketError() { return platform::socketErrorFromErrno(errno); }

sockaddr_in addressOf(uint32_t networkAddress, int32_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port)); // the low 16 bits, as the original takes them
    address.sin_addr.s_addr = networkAddress;
    return address;
}

int newStreamSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); }

// 0 when the connection is made, else the errno of its failure. A signal
// that lands in connect() does not stop the attempt, which goes on in the
// background: its outcome shows as writability, then as SO_ERROR.
int connectWaiting(int socket, const sockaddr_in& address) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 0;
    if (errno != EINTR) return errno;
    pollfd wait{socket, POLLOUT, 0};
    while (::poll(&wait, 1, -1) < 0) {
        if (errno != EINTR) return errno;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) < 0) return errno;
    return error;
}

} // namespace

WinsockConnect::WinsockConnect() : events_(unknown(), {DIID__WinsockConnectEvents}) {
    message_ = registerSocketObject(this);
    if (message_ == 0) throw std::bad_alloc();
}

WinsockConnect::~WinsockConnect() {
    unregisterSocketObject(this);
    replaceSocket(-1);
}

void* WinsockConnect::queryExtraInterface(const com::IID& riid) { return events_.queryInterface(riid); }

void WinsockConnect::replaceSocket(int socket) {
    if (socket_ >= 0) {
        platform::cancelAsyncSelect(socket_);
        ::close(socket_);
    }
    socket_ = socket;
    listening_ = false;
    connected_ = false;
    sendError_ = 0;
    unsent_.clear();
}

bool WinsockConnect::registerForNotifications() {
    const platform::HWND window = socketWindow();
    const int32_t error =
        window ? platform::asyncSelect(socket_, window, message_, kNotificationMask) : int32_t(platform::WSAEINVAL);
    if (error != 0) raiseError(error);
    return error == 0;
}

void WinsockConnect::raiseError(int32_t code) { events_.fire(DISPID_Error, code); }

void WinsockConnect::peerGone(int32_t error) {
    // Nothing can reach the peer any more: kept, the queue would hold its
    // share of a script's budget until the object goes.
    sendError_ = error;
    unsent_.clear();
}

com::HRESULT WinsockConnect::Connect(const std::u16string& HostName, std::int32_t Port, std::int32_t* retVal) {
    if (retVal) *retVal = 0;
    replaceSocket(newStreamSocket());
    if (socket_ < 0) {
        raiseError(lastSocketError());
        return com::S_OK;
    }
    std::string host;
    uint32_t networkAddress = 0;
    const int32_t lookup = bytesOfText(HostName, host) ? platform::hostResolver().resolve(host, networkAddress)
                                                       : int32_t(platform::WSAHOST_NOT_FOUND);
    if (lookup != 0) {
        raiseError(lookup);
        return com::S_OK;
    }
    const sockaddr_in address = addressOf(networkAddress, Port);
    // Blocking, as callers expect: the connection is made, or refused, when
    // Connect returns. It completed before registration, so no Connected
    // event follows it.
    if (const int error = connectWaiting(socket_, address); error != 0) {
        raiseError(platform::socketErrorFromErrno(error));
        return com::S_OK;
    }
    connected_ = true;
    registerForNotifications();
    return com::S_OK;
}

com::HRESULT WinsockConnect::Listen(std::int32_t Port) {
    replaceSocket(newStreamSocket());
    if (socket_ < 0) {
        raiseError(lastSocketError());
        return com::S_OK;
    }
    // Every local IPv4 address; a port that only connections in their
    // closing wait still hold may be taken again, one that a listener holds
    // may not.
    const int reuse = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in address = addressOf(htonl(INADDR_ANY), Port);
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        raiseError(lastSocketError());
        replaceSocket(-1);
        return com::S_OK;
    }
    if (::listen(socket_, SOMAXCONN) < 0) {
        raiseError(lastSocketError());
        return com::S_OK;
    }
    listening_ = true;
    if (!registerForNotifications()) replaceSocket(-1);
    return com::S_OK;
}

com::HRESULT WinsockConnect::Accept(std::int32_t RequestID) {
    // Only the listening socket of a live socket object: any other number
    // could name a descriptor the process uses for something else.
    if (!objectListeningOn(RequestID)) {
        raiseError(platform::WSAENOTSOCK);
        return com::S_OK;
    }
    const int accepted = ::accept4(RequestID, nullptr, nullptr, SOCK_CLOEXEC);
    const int32_t error = lastSocketError();
    platform::reenableSocketEvent(RequestID, platform::FD_ACCEPT);
    if (accepted < 0) {
        raiseError(error);
        return com::S_OK;
    }
    replaceSocket(accepted);
    connected_ = true;
    registerForNotifications();
    return com::S_OK;
}

com::HRESULT WinsockConnect::SendString(const std::u16string& tosend) {
    if (!hasByteForm(tosend)) {
        platform::msgBox("Sending failed..", platform::MbOk, "SendString");
        return com::S_OK;
    }
    if (sendError_ != 0) {
        raiseError(sendError_);
        return com::S_OK;
    }
    const bool queueWasEmpty = unsent_.empty();
    // Refused by the memory budget in force: nothing of the text goes, and
    // the budget, marked exceeded, stops the script that sent it.
    if (!unsent_.append(tosend)) return com::S_OK;
    if (!queueWasEmpty) return com::S_OK; // the write notification sends it, in order
    const int32_t error = sendQueued();
    if (error == 0) return com::S_OK;
    // A connection's failed send means its peer is gone, which the script
    // hears as Error, as it does at every send after it; the box is for a
    // socket that never had a peer.
    if (connected_)
        raiseError(error);
    else
        platform::msgBox("Sending failed..", platform::MbOk, "SendString");
    return com::S_OK;
}

void WinsockConnect::sendUnsent() {
    if (const int32_t error = sendQueued(); error != 0) raiseError(error);
}

int32_t WinsockConnect::sendQueued() {
    while (!unsent_.empty()) {
        iovec pieces[kSendPieces];
        msghdr message{};
        message.msg_iov = pieces;
        message.msg_iovlen = unsent_.front(pieces);
        const ssize_t sent = ::sendmsg(socket_, &message, MSG_NOSIGNAL);
        if (sent >= 0) {
            unsent_.consume(uint64_t(sent));
            continue;
        }
        // A failed send ends the connection; a signal that lands in one
        // does not.
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            platform::reenableSocketEvent(socket_, platform::FD_WRITE);
            return 0;
        }
        const int32_t error = lastSocketError();
        if (connected_)
            peerGone(error);
        else
            unsent_.clear();
        return error;
    }
    return 0;
}

com::HRESULT WinsockConnect::RawReceiveString(com::BSTR* retVal) {
    char buffer[kReceiveLimit];
    const ssize_t received = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    platform::reenableSocketEvent(socket_, platform::FD_READ);
    if (retVal) *retVal = textOfBytes(buffer, received > 0 ? size_t(received) : 0);
    return com::S_OK;
}

void WinsockConnect::OnSocketMessage(platform::WPARAM, platform::LPARAM lParam) {
    // A sink may release the last reference while an event runs.
    const com::ComPtr<com::IUnknown> keepAlive(unknown());
    const uint32_t events = uint32_t(lParam) & 0xFFFF;
    const int32_t error = int32_t((uint32_t(lParam) >> 16) & 0xFFFF);
    if (events & platform::FD_WRITE) sendUnsent();
    if (events & platform::FD_ACCEPT) events_.fire(DISPID_ConnectionRequest, int32_t(socket_));
    if (events & platform::FD_CONNECT) events_.fire(DISPID_Connected);
    if (events & platform::FD_CLOSE) {
        // After an orderly close the peer may still read: the queue goes on
        // draining at the write notifications, and later sends join it.
        if (error != 0) peerGone(error);
        events_.fire(DISPID_Closed);
    }
    if (events & platform::FD_READ) events_.fire(DISPID_DataReadyToRead);
    if (error != 0) raiseError(error);
}

} // namespace kivkit
