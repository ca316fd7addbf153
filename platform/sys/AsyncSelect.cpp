#include "platform/sys/AsyncSelect.h"

#include "platform/sys/SocketErrors.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include <cerrno>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace platform {

namespace {

struct Selection {
    int socket;
    HWND window;
    UINT message;
    uint32_t mask;
    bool listening;
    bool readArmed = false;
    bool acceptArmed = false;
    bool writeArmed = false;
    bool closePosted = false;

    void post(uint32_t events, int32_t error = 0) const {
        if (mask & events) postMessage(window, message, WPARAM(socket), makeSelectLParam(events, error));
    }

    uint32_t interest() const {
        if (listening) return acceptArmed ? uint32_t(EPOLLIN) : 0u;
        const uint32_t write = writeArmed ? uint32_t(EPOLLOUT) : 0u;
        // After the close nothing more comes in, and a read re-enabled then
        // is answered at once from what is left; but a peer that only
        // half-closed still takes what is written to it. With interest 0 the
        // socket leaves the epoll set, whose hang-up and error reports would
        // otherwise come on every wait.
        if (closePosted) return write;
        return (readArmed ? uint32_t(EPOLLIN) : 0u) | write | uint32_t(EPOLLRDHUP);
    }
};

std::mutex selectionsMutex;
std::unordered_map<int, std::shared_ptr<Selection>> selections;

int bytesWaiting(int socket) {
    int count = 0;
    return ::ioctl(socket, FIONREAD, &count) == 0 ? count : 0;
}

int pendingError(int socket) {
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length);
    return error;
}

void postReadIfDataWaits(Selection& s) {
    if (s.readArmed && bytesWaiting(s.socket) > 0) {
        s.readArmed = false;
        s.post(FD_READ);
    }
}

void postClose(Selection& s) {
    postReadIfDataWaits(s);
    s.closePosted = true;
    const int32_t error = socketErrorFromErrno(pendingError(s.socket));
    // A reset: the close's error says that nothing more can be written.
    if (error != 0) s.writeArmed = false;
    s.post(FD_CLOSE, error);
}

void onConnectionReady(Selection& s, uint32_t events) {
    if (events & EPOLLIN) postReadIfDataWaits(s);
    if ((events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) && !s.closePosted) postClose(s);
    // A connection that dies while a write waits (after an orderly close
    // too) shows as a hang-up or an error, whatever else comes with it: the
    // write is posted then, and the send it asks for fails with the reason.
    if ((events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) && s.writeArmed) {
        s.writeArmed = false;
        s.post(FD_WRITE);
    }
}

void onReady(Selection& s, uint32_t events) {
    if (!s.listening) {
        onConnectionReady(s, events);
    } else if ((events & EPOLLIN) && s.acceptArmed) {
        s.acceptArmed = false;
        s.post(FD_ACCEPT);
    }
    MessageQueue::current().setInterest(s.socket, s.interest());
}

std::shared_ptr<Selection> selectionOf(int socket) {
    std::lock_guard lock(selectionsMutex);
    const auto it = selections.find(socket);
    return it == selections.end() ? nullptr : it->second;
}

} // namespace

int32_t asyncSelect(int socket, HWND window, UINT message, uint32_t mask) {
    // The window must be this thread's: its queue is the one that watches.
    if (!isWindowOfThisThread(window)) return WSAEINVAL;
    MessageQueue& queue = MessageQueue::current();

    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0) return socketErrorFromErrno(errno);
    int listening = 0;
    socklen_t length = sizeof listening;
    if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) < 0) return socketErrorFromErrno(errno);

    auto s = std::make_shared<Selection>(Selection{socket, window, message, mask, listening != 0});
    s->readArmed = !s->listening && (mask & FD_READ);
    s->writeArmed = !s->listening && (mask & FD_WRITE);
    s->acceptArmed = s->listening && (mask & FD_ACCEPT);
    {
        std::lock_guard lock(selectionsMutex);
        selections[socket] = s;
    }
    std::weak_ptr<Selection> weak = s;
    queue.watch(socket, s->interest(), [weak](uint32_t events) {
        if (const auto alive = weak.lock()) onReady(*alive, events);
    });
    return 0;
}

void reenableSocketEvent(int socket, SocketEvent event) {
    const auto s = selectionOf(socket);
    if (!s || !(s->mask & event)) return;
    switch (event) {
    case FD_READ:
        if (s->listening) return;
        if (s->closePosted) {
            s->readArmed = true;
            postReadIfDataWaits(*s);
            s->readArmed = false;
            return;
        }
        s->readArmed = true;
        break;
    case FD_ACCEPT: s->acceptArmed = s->listening; break;
    case FD_WRITE: s->writeArmed = !s->listening; break;
    default: return;
    }
    MessageQueue::current().setInterest(socket, s->interest());
}

void cancelAsyncSelect(int socket) {
    std::shared_ptr<Selection> s;
    {
        std::lock_guard lock(selectionsMutex);
        const auto it = selections.find(socket);
        if (it == selections.end()) return;
        s = it->second;
        selections.erase(it);
    }
    MessageQueue::current().unwatch(socket);
    removePostedMessages(s->window, s->message, WPARAM(socket));
}

} // namespace platform
