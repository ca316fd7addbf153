/*
 * Exercises the per-thread window message queue and the socket event notification built on it. A
 * recording window procedure appends each message to the shared `received` list. The Messages
 * fixture registers that procedure's class, clears the list and creates a hidden window for each
 * test, and pumpFor drives the current thread's queue until enough messages have arrived or
 * patience runs out. Socket tests bind loopback sockets to the window with asyncSelect, read the
 * event code from the low 16 bits of lParam, and check that each event is posted once until
 * reenableSocketEvent allows it again.
 */
#include "platform/sys/WindowMessages.h"
#include "platform/sys/AsyncSelect.h"
#include "platform/sys/SocketErrors.h"
#include "tests/support/Patience.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// One message, recorded as the window procedure received it.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Shared by every test in this file, and cleared in SetUp so that counts start at zero.
std::vector<Received> received;

// Window procedure of the "Recorder" class: it records each message and returns 0.
LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back({window, message, wParam, lParam});
    return 0;
}

struct Messages : ::testing::Test {
    void SetUp() override {
        registerWindowClass("Recorder", &recordingProc);
        received.clear();
        window = createHiddenWindow("Recorder", "hidden");
        // A zero handle means creation failed, and ASSERT ends the test before anything posts to
        // it.
        ASSERT_NE(window, 0u);
    }
    void TearDown() override { destroyWindow(window); }

    // Pumps until count messages came, for at most the patience, doing
    // `between` before each pump.
    void pumpFor(
        size_t count, const std::function<void()>& between = [] {}) {
        // The deadline is fixed once, so too few messages make the test fail after kPatienceMs
        // instead of hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::kPatienceMs);
        while (received.size() < count && std::chrono::steady_clock::now() < giveUp) {
            between();
            // Each pump waits at most 10 ms, so `between` runs again soon even when nothing
            // arrives.
            MessageQueue::current().pump(10ms);
        }
    }

    // 0 is the handle value createHiddenWindow returns when it fails.
    HWND window = 0;
};

// A connected pair of loopback TCP sockets, and a listener.
struct Loopback {
    // -1 marks a socket that is not open or is already closed, and the destructor closes only
    // descriptors that are 0 or above.
    int listener = -1, client = -1, server = -1;
    Loopback() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 lets bind pick a free port, and getsockname then reads that port back into
        // `address` for connect.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // By now the client's connection is queued on the listener, so accept returns it.
        server = ::accept(listener, nullptr, nullptr);
    }
    ~Loopback() {
        for (int fd : {listener, client, server})
            if (fd >= 0) ::close(fd);
    }
};

std::vector<uint32_t> eventsOf(const std::vector<Received>& messages) {
    std::vector<uint32_t> events;
    // Keeps only the event code in the low 16 bits of lParam; the high 16 bits carry the error,
    // which the tests read with a shift of 16.
    for (const auto& m : messages) events.push_back(uint32_t(m.lParam) & 0xFFFF);
    return events;
}

} // namespace

TEST_F(Messages, DispatchedInOrderToTheWindowProcedure) {
    EXPECT_EQ(windowTitle(window), "hidden");
    EXPECT_EQ(createHiddenWindow("NoSuchClass", "x"), 0u);
    // lParam carries the negated index, so the checks also cover order and a negative, full-width
    // lParam.
    for (UINT i = 0; i < 5; ++i) ASSERT_TRUE(postMessage(window, WM_USER + i, i, -LPARAM(i)));
    // With no wait given, pump dispatches what is queued and returns the count.
    EXPECT_EQ(MessageQueue::current().pump(), 5);
    ASSERT_EQ(received.size(), 5u);
    for (UINT i = 0; i < 5; ++i) {
        EXPECT_EQ(received[i].window, window);
        EXPECT_EQ(received[i].message, WM_USER + i);
        EXPECT_EQ(received[i].lParam, -LPARAM(i));
    }
    EXPECT_EQ(MessageQueue::current().pump(10ms), 0) << "nothing left: the wait ends after its time";

    postMessage(window, WM_USER, 7, 0);
    postMessage(window, WM_USER, 8, 0);
    // Whatever of these two posts is still queued must be dropped once the window is destroyed, as
    // the zero count from the pump below shows.
    removePostedMessages(window, WM_USER, 7);
    destroyWindow(window);
    EXPECT_FALSE(postMessage(window, WM_USER, 9, 0)) << "no window";
    EXPECT_EQ(MessageQueue::current().pump(), 0) << "messages of a destroyed window are dropped";
    EXPECT_EQ(received.size(), 5u);
}

TEST_F(Messages, GoToTheThreadThatMadeTheWindow) {
    // Both start opposite to the expected results, so a thread body that never ran fails the
    // checks.
    int pumpedElsewhere = -1;
    bool belongsElsewhere = true;
    std::thread other([&] {
        // The message goes to the queue of the thread that created the window, so this thread's
        // own pump finds nothing.
        postMessage(window, WM_USER + 1, 0, 0);
        belongsElsewhere = isWindowOfThisThread(window);
        pumpedElsewhere = MessageQueue::current().pump(20ms);
    });
    // Joining first makes the captured results readable here.
    other.join();
    EXPECT_EQ(pumpedElsewhere, 0);
    EXPECT_FALSE(belongsElsewhere);
    EXPECT_TRUE(isWindowOfThisThread(window));
    pumpFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_USER + 1u);

    // A post from another thread wakes a pump that waits.
    std::thread poster([&] {
        // The delay lets pumpFor already be waiting, which checks that a post from another thread
        // wakes it.
        std::this_thread::sleep_for(20ms);
        postMessage(window, WM_USER + 2, 0, 0);
    });
    pumpFor(2);
    poster.join();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(Messages, SocketEventsArePostedOnceUntilReenabled) {
    Loopback pair;
    ASSERT_GE(pair.server, 0);
    // Events come to `window` as WM_USER + 3, with the socket in wParam.
    ASSERT_EQ(asyncSelect(pair.server, window, WM_USER + 3, FD_READ | FD_WRITE | FD_CLOSE), 0);
    pumpFor(1);
    // A freshly connected socket can take data, so FD_WRITE arrives without any send.
    ASSERT_EQ(eventsOf(received), std::vector<uint32_t>{FD_WRITE}) << "writable at once";
    EXPECT_EQ(received[0].wParam, WPARAM(pair.server));

    ASSERT_EQ(::send(pair.client, "abcdef", 6, 0), 6);
    pumpFor(2);
    // The extra short pumps leave room for a repeated FD_READ, and none may come while the data
    // sits unread.
    for (int i = 0; i < 5; ++i) MessageQueue::current().pump(5ms);
    EXPECT_EQ(eventsOf(received), (std::vector<uint32_t>{FD_WRITE, FD_READ})) << "one read while data waits";

    char buffer[4];
    ASSERT_EQ(::recv(pair.server, buffer, 4, 0), 4);
    // Only 4 of the 6 bytes were read, so re-enabling posts FD_READ again for the 2 bytes left.
    reenableSocketEvent(pair.server, FD_READ);
    pumpFor(3);
    EXPECT_EQ(eventsOf(received).back(), FD_READ) << "data left after a receive: read again";

    // The peer sends and closes: the read and the close come as two
    // messages, read first, and the data stays readable.
    ASSERT_EQ(::recv(pair.server, buffer, 4, 0), 2);
    ::send(pair.client, "xyz", 3, 0);
    ::close(pair.client);
    // Already closed by hand, so the destructor must skip it.
    pair.client = -1;
    reenableSocketEvent(pair.server, FD_READ);
    pumpFor(5);
    for (int i = 0; i < 5; ++i) MessageQueue::current().pump(5ms);
    // The fourth entry is the read for "xyz", posted before the close.
    EXPECT_EQ(eventsOf(received), (std::vector<uint32_t>{FD_WRITE, FD_READ, FD_READ, FD_READ, FD_CLOSE}));
    EXPECT_EQ(uint32_t(received.back().lParam) >> 16, 0u) << "an orderly close carries no error";
    // The 3 bytes are still readable after FD_CLOSE.
    EXPECT_EQ(::recv(pair.server, buffer, 4, 0), 3);
    reenableSocketEvent(pair.server, FD_READ);
    // At end of stream, with everything read, re-enabling FD_READ posts nothing.
    EXPECT_EQ(MessageQueue::current().pump(5ms), 0) << "nothing left to read after the close";

    // Stops the notifications before Loopback's destructor closes the socket.
    cancelAsyncSelect(pair.server);
}

// A peer that half-closes may still read: a write re-enabled after its close
// is posted when the socket can take more. When the peer then goes while a
// write waits, that write is posted so that its send meets the failure, and
// nothing is watched any more.
TEST_F(Messages, WritesGoOnAfterAnOrderlyCloseUntilTheConnectionDies) {
    Loopback pair;
    ASSERT_EQ(asyncSelect(pair.server, window, WM_USER + 3, FD_READ | FD_WRITE | FD_CLOSE), 0);
    pumpFor(1);
    // Sends until the send buffer is full; MSG_NOSIGNAL makes a broken connection show as an error
    // rather than SIGPIPE, and the ASSERT accepts only EAGAIN, meaning a full buffer.
    const auto fillAndWaitForWrite = [&] {
        const std::vector<char> block(1 << 16, 'w');
        while (::send(pair.server, block.data(), block.size(), MSG_NOSIGNAL) > 0) {}
        ASSERT_EQ(errno, EAGAIN);
        reenableSocketEvent(pair.server, FD_WRITE);
    };
    fillAndWaitForWrite();
    ::shutdown(pair.client, SHUT_WR);
    pumpFor(2);
    // The half-close posts FD_CLOSE while the write re-enabled earlier is still waiting.
    EXPECT_EQ(eventsOf(received), (std::vector<uint32_t>{FD_WRITE, FD_CLOSE}));
    EXPECT_EQ(uint32_t(received.back().lParam) >> 16, 0u) << "an orderly close carries no error";

    // The peer reads: the waiting write comes.
    std::vector<char> buffer(1 << 16);
    // The peer drains without blocking between pumps, and once room returns the waiting FD_WRITE
    // is posted.
    pumpFor(3, [&] { ::recv(pair.client, buffer.data(), buffer.size(), MSG_DONTWAIT); });
    EXPECT_EQ(eventsOf(received), (std::vector<uint32_t>{FD_WRITE, FD_CLOSE, FD_WRITE}));

    // The peer closes with data unread, which resets the connection.
    fillAndWaitForWrite();
    ::close(std::exchange(pair.client, -1));
    // Closing with data unread resets the connection, and the waiting write is posted so that its
    // send meets the failure.
    pumpFor(4);
    EXPECT_EQ(eventsOf(received), (std::vector<uint32_t>{FD_WRITE, FD_CLOSE, FD_WRITE, FD_WRITE}));
    EXPECT_EQ(::send(pair.server, "x", 1, MSG_NOSIGNAL), -1);
    EXPECT_EQ(errno, EPIPE) << "a reset after the peer's close breaks the pipe";
    for (int i = 0; i < 5; ++i) MessageQueue::current().pump(5ms);
    // The pumps that follow bring nothing more.
    EXPECT_EQ(received.size(), 4u);
    // A zero-timeout poll on the queue's handle returns 0, so nothing is readable and the dead
    // socket no longer wakes the queue.
    pollfd queue{MessageQueue::current().pollHandle(), POLLIN, 0};
    EXPECT_EQ(::poll(&queue, 1, 0), 0) << "the dead socket is no longer watched";

    cancelAsyncSelect(pair.server);
}

TEST_F(Messages, AcceptIsPostedOnceUntilTheNextAccept) {
    Loopback pair;
    ASSERT_EQ(asyncSelect(pair.listener, window, WM_USER, FD_ACCEPT | FD_READ | FD_WRITE | FD_CLOSE), 0);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(pair.listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Two more connections, so that one is still pending after the first accept.
    int second = ::socket(AF_INET, SOCK_STREAM, 0), third = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(second, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::connect(third, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pumpFor(1);
    for (int i = 0; i < 5; ++i) MessageQueue::current().pump(5ms);
    // Two waiting connections still give a single FD_ACCEPT until it is re-enabled.
    EXPECT_EQ(eventsOf(received), std::vector<uint32_t>{FD_ACCEPT});
    ::close(::accept(pair.listener, nullptr, nullptr));
    // One connection was accepted and another still waits, so re-enabling posts FD_ACCEPT again.
    reenableSocketEvent(pair.listener, FD_ACCEPT);
    pumpFor(2);
    EXPECT_EQ(eventsOf(received), (std::vector<uint32_t>{FD_ACCEPT, FD_ACCEPT})) << "the second one waiting";

    cancelAsyncSelect(pair.listener);
    // Loopback does not own these two sockets, so they are closed here.
    for (int fd : {second, third}) ::close(fd);
}

TEST(SocketErrors, TheNumbersSocketClientsKnow) {
    // Each errno is paired with the number socketErrorFromErrno must return for it, and 0 maps to
    // 0.
    const std::tuple<int, int32_t> errnos[] = {
        {0, 0},          {ECONNREFUSED, 10061}, {EADDRINUSE, 10048}, {ECONNRESET, 10054}, {ETIMEDOUT, 10060},
        {EAGAIN, 10035}, {EBADF, 10038},
    };
    for (const auto& [error, number] : errnos) EXPECT_EQ(socketErrorFromErrno(error), number) << error;
    // Name-lookup failures use their own table, keyed by getaddrinfo's EAI_ codes.
    EXPECT_EQ(socketErrorFromLookup(EAI_NONAME), 11001);
    EXPECT_EQ(socketErrorFromLookup(EAI_AGAIN), 11002);
    EXPECT_EQ(socketErrorFromLookup(EAI_FAIL), 11003);
}
