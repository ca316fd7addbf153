#include "TestMachine.h"
#include "TestNatives.h"
#include "tests/support/DualInterfaceChecks.h"
#include "tests/support/LoopbackListener.h"

#include "kivkit/KivkitGuids.h"
#include "kivkit/SocketObjectTable.h"
#include "kivkit/VMAConversion.h"
#include "kivkit/WinsockConnect.h"
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/sys/AsyncSelect.h"
#include "platform/sys/HostResolver.h"
#include "platform/sys/SocketErrors.h"
#include "tests/support/Patience.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include <csignal>
#include <poll.h>
#include <pthread.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kivkit;
using namespace kivkittest;
using namespace std::chrono_literals;
using com::ComPtr;
using com::Variant;

namespace {

// Names that tests use, so that nothing asks a name server.
class TestResolver final : public platform::HostResolver {
public:
    TestResolver() { platform::setHostResolver(this); }
    ~TestResolver() override { platform::setHostResolver(nullptr); }
    int32_t resolve(const std::string& host, uint32_t& address) override {
        if (host != "loopback.test") return platform::WSAHOST_NOT_FOUND;
        address = htonl(INADDR_LOOPBACK);
        return 0;
    }
};

// What one object raised, in order, with Error's and ConnectionRequest's
// argument.
struct Heard {
    com::DISPID id;
    int32_t argument;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard> onlyError(int32_t code) { return {Heard{DISPID_Error, code}}; }
void PrintTo(const Heard& h, std::ostream* out) { *out << "event " << h.id << " (" << h.argument << ")"; }

struct Socket {
    ComPtr<WinsockConnect> object = com::makeObject<WinsockConnect>();
    ComPtr<com::EventSink> sink = com::EventSink::create(DIID__WinsockConnectEvents);
    std::vector<Heard> heard;
    com::DWORD cookie = 0;

    Socket() {
        sink->onAny([this](com::DISPID id, std::span<com::VARIANT* const> args) {
            heard.push_back({id, args.empty() ? 0 : Variant(*args[0]).toLong()});
        });
        cookie = com::advise(object.get(), DIID__WinsockConnectEvents, sink.get());
    }
    size_t count(com::DISPID id) const {
        return size_t(std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.id == id; }));
    }
    std::string receive() {
        com::BSTR text = nullptr;
        object->RawReceiveString(&text);
        const auto bytes = com::bstrView(text);
        std::string result(bytes.begin(), bytes.end());
        com::SysFreeString(text);
        return result;
    }
    void send(std::string_view bytes) {
        std::u16string text;
        for (const char c : bytes) text.push_back(char16_t(uint8_t(c)));
        object->SendString(text);
    }
    int32_t connect(const char* host, int port) {
        int32_t result = -1;
        const std::string name(host);
        object->Connect(std::u16string(name.begin(), name.end()), port, &result);
        return result;
    }
};

// Pumps until done() holds, for at most the patience.
template <typename F>
bool pumpUntil(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(testsupport::kPatienceMs);
    while (!done() && std::chrono::steady_clock::now() < giveUp) platform::MessageQueue::current().pump(10ms);
    return done();
}
void pumpAWhile() {
    for (int i = 0; i < 10; ++i) platform::MessageQueue::current().pump(5ms);
}

// A port nobody listens on now.
int freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

bool isOpen(int fd) { return fd >= 0 && ::fcntl(fd, F_GETFD) != -1; }

struct Sockets : ::testing::Test {
    TestResolver resolver;
    platform::RecordingMessageService boxes;

    // A listener on a free port, a client connected to it and the accepted
    // server side.
    struct Connection {
        Socket listener, client, server;
    };
    std::unique_ptr<Connection> connected() {
        auto c = std::make_unique<Connection>();
        const int port = freePort();
        c->listener.object->Listen(port);
        EXPECT_TRUE(c->listener.heard.empty());
        EXPECT_EQ(c->client.connect("loopback.test", port), 0);
        EXPECT_TRUE(pumpUntil([&] { return c->listener.count(DISPID_ConnectionRequest) == 1; }));
        const int32_t request = c->listener.heard.back().argument;
        EXPECT_EQ(request, c->listener.object->socketHandle());
        c->server.object->Accept(request);
        EXPECT_TRUE(c->server.heard.empty());
        return c;
    }
};

} // namespace

TEST_F(Sockets, SlotsAreMessageNumbersTakenAndFreedInOrder) {
    auto first = com::makeObject<WinsockConnect>();
    auto second = com::makeObject<WinsockConnect>();
    EXPECT_EQ(first->messageNumber(), 1024u);
    EXPECT_EQ(second->messageNumber(), 1025u);
    first.reset();
    auto third = com::makeObject<WinsockConnect>();
    EXPECT_EQ(third->messageNumber(), 1024u);
    EXPECT_EQ(platform::windowTitle(socketWindow()), "CWinsockConnect");

    // Messages outside the table and of empty slots reach nobody.
    for (platform::UINT message : {1023u, 1026u, 2023u, 2024u, 5000u})
        platform::postMessage(socketWindow(), message, 0, platform::FD_READ);
    pumpAWhile();

    // With every slot taken no object is made, and no message number
    // leaves the table.
    std::vector<ComPtr<WinsockConnect>> all;
    for (int i = 0; i < kSocketSlots - 2; ++i) all.push_back(com::makeObject<WinsockConnect>());
    EXPECT_EQ(all.back()->messageNumber(), 2023u);
    void* none = nullptr;
    EXPECT_EQ(com::createObjectOf<WinsockConnect>(IID_IWinsockConnect, &none), com::E_OUTOFMEMORY);
    EXPECT_EQ(none, nullptr);
}

TEST_F(Sockets, ListenAcceptSendAndReceive) {
    auto c = connected();
    EXPECT_EQ(c->client.count(DISPID_Connected), 0u) << "a Connect that returned has already completed";

    // 6,000 bytes come as 4,999 and 1,001, with one DataReadyToRead while
    // they wait unread.
    const std::string sixThousand(6000, 'a');
    c->client.send(sixThousand);
    ASSERT_TRUE(pumpUntil([&] { return c->server.count(DISPID_DataReadyToRead) == 1; }));
    std::this_thread::sleep_for(20ms);
    pumpAWhile();
    EXPECT_EQ(c->server.count(DISPID_DataReadyToRead), 1u) << "no flood while data waits";
    EXPECT_EQ(c->server.receive().size(), 4999u);
    EXPECT_EQ(c->server.receive().size(), 1001u);
    EXPECT_EQ(c->server.receive(), "") << "nothing waiting";

    // Texts of any length arrive whole and in order, zero bytes and all
    // of the single-byte range included; small socket buffers make most of
    // it wait in the object's queue.
    const int small = 16384;
    ::setsockopt(c->server.object->socketHandle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ::setsockopt(c->client.object->socketHandle(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    std::string large(100000, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = char(i * 7 % 256);
    c->server.send(large);
    c->server.send(std::string("ab\0cd", 5));
    std::string arrived;
    ASSERT_TRUE(pumpUntil([&] {
        arrived += c->client.receive();
        return arrived.size() >= large.size() + 5;
    })) << arrived.size();
    EXPECT_TRUE(arrived == large + std::string("ab\0cd", 5));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(c->server.heard.size() <= 1u && c->client.count(DISPID_Error) == 0);
}

TEST_F(Sockets, APeerThatSendsAndClosesLosesNothing) {
    auto c = connected();
    c->client.send("last words");
    c->client.object.reset(); // releasing closes the socket
    ASSERT_TRUE(pumpUntil([&] { return c->server.count(DISPID_Closed) == 1; }));
    ASSERT_GE(c->server.heard.size(), 2u);
    EXPECT_EQ(c->server.heard[0].id, DISPID_DataReadyToRead) << "the data before the close";
    EXPECT_EQ(c->server.heard[1].id, DISPID_Closed);
    EXPECT_EQ(c->server.receive(), "last words");
    pumpAWhile();
    EXPECT_EQ(c->server.heard.size(), 2u);
}

TEST_F(Sockets, FailuresRaiseErrorWithTheKnownNumbers) {
    Socket socket;
    EXPECT_EQ(socket.connect("loopback.test", freePort()), 0);
    EXPECT_EQ(socket.heard, onlyError(10061)) << "refused";

    socket.heard.clear();
    EXPECT_EQ(socket.connect("nowhere.test", 80), 0);
    EXPECT_EQ(socket.heard, onlyError(11001)) << "no such host";

    socket.heard.clear();
    socket.object->Connect(u"loopback.test\u0100", 80, nullptr);
    EXPECT_EQ(socket.heard, onlyError(11001)) << "no single-byte form";

    // A port in use: the bind's error, and the socket is closed.
    Socket holder, second;
    const int port = freePort();
    holder.object->Listen(port);
    ASSERT_TRUE(holder.heard.empty());
    second.object->Listen(port);
    EXPECT_EQ(second.heard, onlyError(10048));
    EXPECT_EQ(second.object->socketHandle(), -1);

    // Registration fails on a thread whose queue does not own the socket
    // window: the error, and the listening socket is closed.
    ASSERT_NE(socketWindow(), 0u);
    Socket elsewhere;
    std::thread([&] { elsewhere.object->Listen(freePort()); }).join();
    EXPECT_EQ(elsewhere.heard, onlyError(10022));
    EXPECT_EQ(elsewhere.object->socketHandle(), -1);

    // Accept takes only the listening socket of a live socket object.
    const int plain = ::socket(AF_INET, SOCK_STREAM, 0);
    for (int32_t request : {0, plain, -1, socket.object->socketHandle()}) {
        Socket acceptor;
        acceptor.object->Accept(request);
        EXPECT_EQ(acceptor.heard, onlyError(10038)) << request;
    }
    ::close(plain);
    // Nothing waiting on a real listener: the would-block number.
    Socket acceptor;
    acceptor.object->Accept(holder.object->socketHandle());
    EXPECT_EQ(acceptor.heard, onlyError(10035));

    // A character without a single-byte form sends nothing.
    socket.send("x");
    EXPECT_EQ(boxes.count(), 1u) << "not connected";
    boxes.clear();
    socket.object->SendString(u"caf\u00e9 \u20ac");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Sending failed..");
    EXPECT_EQ(boxes.last().caption, "SendString");
}

namespace {

// A listener on 127.0.0.1 whose backlog is full: the system drops the first
// attempts of a connect to it, which then waits for a later one. A thread
// takes the waiting connections once told to, so that they go through.
struct FullListener {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port = 0;
    std::vector<int> sockets;
    std::atomic<bool> accepting{false}, done{false};
    std::thread acceptor;

    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 0);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        for (int i = 0; i < 16; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            sockets.push_back(filler);
            pollfd wait{filler, POLLOUT, 0};
            if (::poll(&wait, 1, 100) == 0) break; // this one waits: the backlog is full
        }
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        acceptor = std::thread([this] {
            while (!done) {
                for (int taken; accepting && (taken = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                    accepted.push_back(taken);
                std::this_thread::sleep_for(10ms);
            }
        });
    }
    ~FullListener() {
        done = true;
        acceptor.join();
        for (int s : sockets) ::close(s);
        for (int s : accepted) ::close(s);
        ::close(fd);
    }
    std::vector<int> accepted; // by the acceptor thread until done
};

void noteSignal(int) {}

} // namespace

// A signal that lands while Connect waits (a timer, a finished child) does
// not end the attempt: Connect waits on and takes its real outcome.
TEST_F(Sockets, ASignalDuringConnectDoesNotEndIt) {
    FullListener listener;
    struct sigaction handler {
    }, previous{};
    handler.sa_handler = noteSignal; // no SA_RESTART: the call is interrupted
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGALRM, &handler, &previous);
    const pthread_t connecting = ::pthread_self();
    std::atomic<bool> signalled{false};
    std::thread signaller([&] {
        std::this_thread::sleep_for(200ms);
        signalled = true;
        ::pthread_kill(connecting, SIGALRM);
        std::this_thread::sleep_for(100ms);
        listener.accepting = true;
    });
    Socket client;
    EXPECT_EQ(client.connect("loopback.test", listener.port), 0);
    const bool cameBackAfterTheSignal = signalled;
    signaller.join();
    ::sigaction(SIGALRM, &previous, nullptr);
    EXPECT_TRUE(cameBackAfterTheSignal) << "the backlog was not full";
    EXPECT_EQ(client.heard, std::vector<Heard>{});
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    EXPECT_EQ(::getpeername(client.object->socketHandle(), reinterpret_cast<sockaddr*>(&peer), &length), 0);
    EXPECT_EQ(ntohs(peer.sin_port), listener.port);
}

TEST_F(Sockets, ASocketReplacedOrReleasedIsClosedAndHeardNoMore) {
    auto c = connected();
    const int first = c->client.object->socketHandle();
    c->client.connect("loopback.test", freePort()); // refused, but the first connection goes anyway
    EXPECT_FALSE(isOpen(first));
    ASSERT_TRUE(pumpUntil([&] { return c->server.count(DISPID_Closed) == 1; })) << "the peer sees the close";

    // An object goes while its data waits unread and a notification of its
    // socket is still queued; the next object in its slot hears nothing.
    auto d = connected();
    d->client.send("unread");
    ASSERT_TRUE(pumpUntil([&] { return d->server.count(DISPID_DataReadyToRead) == 1; }));
    const platform::UINT slot = d->server.object->messageNumber();
    platform::postMessage(socketWindow(), slot, platform::WPARAM(d->server.object->socketHandle()),
                          platform::FD_READ | platform::FD_CLOSE);
    d->server.object.reset();
    d->client.send("more");
    std::vector<std::unique_ptr<Socket>> later;
    while (later.empty() || later.back()->object->messageNumber() != slot) {
        later.push_back(std::make_unique<Socket>());
        ASSERT_LT(later.size(), 10u);
    }
    pumpAWhile();
    EXPECT_TRUE(later.back()->heard.empty());
    EXPECT_TRUE(pumpUntil([&] { return d->client.count(DISPID_Closed) == 1; })) << "its peer sees the close";
}

TEST_F(Sockets, AScriptHandlerClassHearsTheEvents) {
    TestMachine m;
    auto recorder = com::makeObject<Recorder>();
    m.vm->put_Global(recorder.get());
    ClassAssembler events("WinsockEvents");
    events.namedValue("Closed", DISPID_Closed).namedValue("DataReadyToRead", DISPID_DataReadyToRead);
    ClassAssembler listener("Listener");
    listener.eventBinding("sock", "WinsockEvents", 0);
    // Each handler records its event's number through the global object.
    for (const auto& [name, id] :
         {std::pair{"sock_DataReadyToRead", DISPID_DataReadyToRead}, std::pair{"sock_Closed", DISPID_Closed}})
        listener.method(name, 0).pushLong(id).pushGlobal().call(kMethod, 1, 1).pop(2).ret();
    ASSERT_EQ(m.load(events), com::S_OK);
    ASSERT_EQ(m.load(listener), com::S_OK);
    auto sink = m.create("Listener");
    ASSERT_TRUE(sink);

    auto c = connected();
    auto conversion = com::makeObject<VMAConversion>();
    int32_t cookie = 0;
    ASSERT_EQ(conversion->ConnectionPoint_Advise(c->server.object.get(), sink.get(), &cookie), com::S_OK)
        << m.lastBox();
    c->client.send("hello");
    c->client.object.reset();
    ASSERT_TRUE(pumpUntil([&] { return recorder->values.size() >= 2; })) << m.lastBox();
    EXPECT_EQ(recorder->values[0].lVal, DISPID_DataReadyToRead);
    EXPECT_EQ(recorder->values[1].lVal, DISPID_Closed);
    EXPECT_EQ(c->server.receive(), "hello");
}

// Made by ProgID in the library (with its own message queue), and pumped by
// a real Qt event loop, as in a program.
TEST_F(Sockets, MadeByProgIdAndServedByTheQtEventLoop) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ComPtr<com::IDispatch> listener = com::createInstance(kivkit::kWinsockConnectVersionIndependentProgId);
    ComPtr<com::IDispatch> server = com::createInstance(kivkit::kWinsockConnectProgId);
    ComPtr<com::IDispatch> client = com::createInstance(kivkit::kWinsockConnectVersionIndependentProgId);
    ASSERT_TRUE(listener && server && client);
    testsupport::expectEveryListedMemberAnswers<IWinsockConnect>(client.get());

    QEventLoop loop;
    std::string received;
    auto onListener = com::EventSink::create(DIID__WinsockConnectEvents);
    onListener->on(DISPID_ConnectionRequest,
                   [&](auto args) { com::callByName(server.get(), "Accept", Variant(*args[0]).toLong()); });
    auto onServer = com::EventSink::create(DIID__WinsockConnectEvents);
    onServer->on(DISPID_DataReadyToRead, [&](auto) {
        received += com::callByName(server.get(), "RawReceiveString").toString();
        if (received == "over the loop") loop.quit();
    });
    com::advise(listener.get(), DIID__WinsockConnectEvents, onListener.get());
    com::advise(server.get(), DIID__WinsockConnectEvents, onServer.get());

    const int port = freePort();
    com::callByName(listener.get(), "Listen", port);
    EXPECT_EQ(com::callByName(client.get(), "Connect", "127.0.0.1", port).toLong(), 0);
    com::callByName(client.get(), "SendString", "over the loop");
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a bound, never reached when all works
    loop.exec();
    EXPECT_EQ(received, "over the loop");
}

namespace {

// A plain TCP peer on the loopback address that reads only when told to,
// with a small receive buffer so that a sender's data soon waits in its
// queue. Every wait is bounded.
struct SlowPeer {
    const testsupport::LoopbackListener listening = testsupport::listenOnLoopback(1, 4096);
    int fd = -1;

    ~SlowPeer() {
        if (fd >= 0) ::close(fd);
        ::close(listening.fd);
    }
    // Connects the socket object to this peer and keeps its sends small.
    void connect(Socket& sender) {
        ASSERT_EQ(sender.connect("loopback.test", listening.port), 0);
        fd = ::accept4(listening.fd, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(fd, 0);
        const int small = 4096;
        ::setsockopt(sender.object->socketHandle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
        const timeval bound{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }
    // At most one piece of what waits; nothing when nothing does.
    std::string readSome() {
        char buffer[4999];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        return std::string(buffer, got > 0 ? size_t(got) : 0);
    }
    // Everything up to the sender's close.
    std::string readToEnd() {
        std::string all;
        char buffer[65536];
        for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, size_t(got));
        return all;
    }
};

// A script class whose Send(socket, text, count) sends the text count times.
ClassAssembler senderClass() {
    ClassAssembler cls("Sender");
    Code& send = cls.method("Send", 1);
    send.pushLong(0).label("send");
    send.pushEmpty(1).copySlot(16, 80).pushEmpty(1).copySlot(16, 80).call(kMethod, 1, 2).pop(2);
    send.inc().pushEmpty(1).copySlot(16, 32).pushEmpty(1).copySlot(16, 112).jump(0x85, "send").ret();
    return cls;
}

// The arguments of Send: a text of one character per byte.
std::vector<Variant> sendArguments(Socket& sender, std::string_view bytes, int32_t count) {
    std::u16string text;
    for (const char c : bytes) text.push_back(char16_t(uint8_t(c)));
    return {Variant(static_cast<com::IDispatch*>(sender.object.get())), Variant(com::Bstr(text)), Variant(count)};
}

// Reads slowly (a piece, then the sender's messages) until the sender's
// queue has given back all it charged to the budget, then closes the sender
// and takes the rest. Calls seen(budget used) each round.
template <typename Seen>
std::string drainSlowly(Socket& sender, SlowPeer& peer, const com::MemoryBudget& budget, uint64_t emptyQueue,
                        Seen seen) {
    std::string received;
    for (int round = 0; round < 10000 && budget.used() != emptyQueue; ++round) {
        received += peer.readSome();
        platform::MessageQueue::current().pump(1ms);
        seen(budget.used());
    }
    sender.object.reset();
    return received + peer.readToEnd();
}

} // namespace

// What a script queues on a socket counts against its machine's memory
// budget. A send beyond it stops the script as any other overrun does, and
// sends nothing of its text: the peer gets whole texts only.
TEST_F(Sockets, ASendBeyondTheMachinesBudgetStopsTheScript) {
    const struct {
        const char* what;
        size_t length;
        int32_t count;
    } cases[] = {
        {"texts that pile up unread", 64 << 10, 200},
        {"one text that does not fit", 1792 << 10, 1},
    };
    for (const auto& c : cases) {
        TestMachine m;
        m.vm->memory().setLimit(8 << 20);
        ASSERT_EQ(m.load(senderClass()), com::S_OK);
        auto script = m.create("Sender");
        Socket sender;
        SlowPeer peer;
        peer.connect(sender);
        const uint64_t emptyQueue = m.vm->memory().used();

        std::string text(c.length, '\0');
        for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
        m.call(script.get(), 1, sendArguments(sender, text, c.count));
        EXPECT_EQ(m.lastResult, com::E_FAIL) << c.what;
        ASSERT_EQ(m.boxes.count(), 1u) << c.what << ": " << m.lastBox();
        EXPECT_EQ(m.lastBox(), "Class:Sender\nThe scripts of this machine need more than 8 MiB of memory.");
        EXPECT_EQ(m.lastCaption(), "VM Memory Error");

        const std::string received = drainSlowly(sender, peer, m.vm->memory(), emptyQueue, [](uint64_t) {});
        EXPECT_EQ(m.vm->memory().used(), emptyQueue) << c.what;
        ASSERT_EQ(received.size() % text.size(), 0u) << c.what;
        EXPECT_LT(received.size(), text.size() * size_t(c.count)) << c.what;
        for (size_t at = 0; at < received.size(); at += text.size())
            ASSERT_EQ(received.compare(at, text.size(), text), 0) << c.what << " at " << at;
    }
}

// Many texts queued by a script behind a peer that reads a little at a
// time: they arrive whole and in order, after many partial sends, and the
// queue gives its memory back to the machine as it drains.
TEST_F(Sockets, AQueueDrainsWholeAndInOrderGivingItsMemoryBack) {
    TestMachine m;
    ASSERT_EQ(m.load(senderClass()), com::S_OK);
    auto script = m.create("Sender");
    Socket sender;
    SlowPeer peer;
    peer.connect(sender);
    const com::MemoryBudget& budget = m.vm->memory();
    const uint64_t emptyQueue = budget.used();

    std::string sent;
    for (int i = 0; i < 200; ++i) {
        std::string text = "<" + std::to_string(i) + ">";
        text.resize(5000 + size_t(i), char('A' + i % 26));
        sent += text;
        m.call(script.get(), 1, sendArguments(sender, text, 1));
        ASSERT_EQ(m.lastResult, com::S_OK) << m.lastBox();
    }
    // What the socket buffers hold is never much; the rest waits, charged.
    const uint64_t queued = budget.used() - emptyQueue;
    EXPECT_GT(queued, sent.size() - (256u << 10));
    EXPECT_LE(queued, sent.size());

    uint64_t last = budget.used();
    bool partlyGivenBack = false;
    const std::string received = drainSlowly(sender, peer, budget, emptyQueue, [&](uint64_t used) {
        EXPECT_LE(used, last) << "the queue only shrinks";
        last = used;
        if (used > emptyQueue && used - emptyQueue < queued / 2) partlyGivenBack = true;
    });
    EXPECT_TRUE(partlyGivenBack) << "memory comes back while the queue drains, not only at its end";
    EXPECT_EQ(budget.used(), emptyQueue);
    ASSERT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
    EXPECT_EQ(m.boxes.count(), 0u) << m.lastBox();
}

namespace {

// Closes the socket with a reset rather than the close handshake.
void resetAndClose(int& fd) {
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(std::exchange(fd, -1));
}

} // namespace

// A peer that half-closes (Closed, with no Error) may still read: what the
// script queued, and what it sends after Closed, reaches it whole and in
// order. A peer that is really gone, one that closes unread after its
// half-close or one that resets, takes the queue with it: the machine has
// the queue's memory back, the script hears Error once with the socket's
// error, and every later send raises it again and queues nothing.
TEST_F(Sockets, AHalfClosedPeerGetsEverythingAndAGonePeerTakesTheQueue) {
    enum class Ending { HalfCloseAndReadOn, HalfCloseThenCloseUnread, Reset };
    const struct {
        const char* what;
        Ending ending;
        int32_t goneWith; // 0 while the peer reads on
    } cases[] = {
        {"half-closes and reads on", Ending::HalfCloseAndReadOn, 0},
        // The peer's system answers its close with data unread by a reset;
        // one that comes after the peer's own close is the broken pipe of a
        // send, which the waiting write meets.
        {"half-closes, then closes unread", Ending::HalfCloseThenCloseUnread, platform::WSAESHUTDOWN},
        {"resets", Ending::Reset, platform::WSAECONNRESET},
    };
    const Heard closed{DISPID_Closed, 0};
    for (const auto& c : cases) {
        TestMachine m;
        ASSERT_EQ(m.load(senderClass()), com::S_OK);
        auto script = m.create("Sender");
        Socket sender;
        SlowPeer peer;
        peer.connect(sender);
        const com::MemoryBudget& budget = m.vm->memory();
        const uint64_t emptyQueue = budget.used();
        uint64_t usedAtClose = 0;
        sender.sink->on(DISPID_Closed, [&](auto) { usedAtClose = budget.used(); });

        // Texts that do not end at the queue's chunk boundaries, so that a
        // chunk out of place shows.
        std::string text((64 << 10) + 7, '\0');
        for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
        m.call(script.get(), 1, sendArguments(sender, text, 64));
        ASSERT_EQ(m.lastResult, com::S_OK) << m.lastBox();
        ASSERT_GT(budget.used() - emptyQueue, 3u << 20) << c.what << ": most of it waits";

        if (c.ending == Ending::Reset)
            resetAndClose(peer.fd);
        else
            ::shutdown(peer.fd, SHUT_WR);
        ASSERT_TRUE(pumpUntil([&] { return sender.count(DISPID_Closed) == 1; })) << c.what;
        if (c.ending == Ending::Reset)
            EXPECT_EQ(usedAtClose, emptyQueue) << c.what << ": the queue goes with the reset";
        else
            EXPECT_GT(usedAtClose, emptyQueue) << c.what << ": the queue stays for a peer that may read";
        if (c.ending == Ending::HalfCloseThenCloseUnread) {
            ::close(std::exchange(peer.fd, -1));
            EXPECT_TRUE(pumpUntil([&] { return budget.used() == emptyQueue; })) << c.what;
        }

        m.call(script.get(), 1, sendArguments(sender, "LATE", 1));
        EXPECT_EQ(m.lastResult, com::S_OK) << c.what << ": " << m.lastBox();
        if (c.goneWith == 0) {
            const std::string received = drainSlowly(sender, peer, budget, emptyQueue, [](uint64_t) {});
            EXPECT_EQ(budget.used(), emptyQueue) << c.what;
            std::string sent;
            for (int i = 0; i < 64; ++i) sent += text;
            ASSERT_EQ(received.size(), sent.size() + 4) << c.what;
            EXPECT_TRUE(received == sent + "LATE") << c.what;
            EXPECT_EQ(sender.heard, std::vector<Heard>{closed}) << c.what;
        } else {
            EXPECT_EQ(budget.used(), emptyQueue) << c.what << ": the late text is not queued";
            pumpAWhile();
            const Heard gone{DISPID_Error, c.goneWith};
            EXPECT_EQ(sender.heard, (std::vector<Heard>{closed, gone, gone})) << c.what << ": once, then at the send";
        }
        EXPECT_EQ(m.boxes.count(), 0u) << c.what << ": " << m.lastBox();
    }
}
