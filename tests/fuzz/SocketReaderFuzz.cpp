// What a socket object reads from the network: a peer sends any bytes in
// pieces of any size, and closes or not. A script-like sink reads on every
// DataReadyToRead.
//
// Properties: every byte sent comes back once, in order, zeros included;
// each read gives at most 4,999 bytes; a close is raised once, and what
// came before it is still read whole after it; nothing fails, and a reply
// sent at the close reaches the peer, which has only ended its sending.
//
// A run makes tens of thousands of loopback connections. Each one ends in
// a reset rather than a close handshake, so none waits out TIME_WAIT and
// the machine's ports do not run out under the fuzzer.
#include "FuzzInput.h"
#include "tests/support/LoopbackListener.h"

#include "kivkit/WinsockConnect.h"
#include "platform/com/EventSink.h"
#include "platform/lang/MessageService.h"
#include "platform/sys/WindowMessages.h"

#include <chrono>
#include <string>
#include <string_view>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, std::min<size_t>(size, 32768)); // stays inside the loopback buffers
    const bool peerCloses = in.byte() & 1;
    const size_t piece = 1 + size_t{in.byte()} * 37;
    const std::string sent = in.rest();

    platform::RecordingMessageService boxes;
    auto socket = com::makeObject<kivkit::WinsockConnect>();
    std::string received;
    int reads = 0, closes = 0;
    auto sink = com::EventSink::create(kivkit::DIID__WinsockConnectEvents);
    sink->on(kivkit::DISPID_DataReadyToRead, [&](auto) {
        ++reads;
        com::BSTR text = nullptr;
        socket->RawReceiveString(&text);
        const auto units = com::bstrView(text);
        VELMORA_FUZZ_CHECK(units.size() <= 4999);
        for (const char16_t unit : units) {
            VELMORA_FUZZ_CHECK(unit <= 0xFF);
            received.push_back(char(unit));
        }
        com::SysFreeString(text);
    });
    static constexpr std::string_view kReply = "a reply at the close";
    sink->on(kivkit::DISPID_Closed, [&](auto) {
        ++closes;
        socket->SendString(std::u16string(kReply.begin(), kReply.end()));
    });
    sink->on(kivkit::DISPID_Error, [&](auto args) {
        std::fprintf(stderr, "socket error %d after %d reads, %zu of %zu bytes\n",
                     args.empty() ? -1 : int(args[0]->lVal), reads, received.size(), sent.size());
        velmoraFuzzFailed("no error on a healthy connection", __FILE__, __LINE__);
    });
    com::advise(socket.get(), kivkit::DIID__WinsockConnectEvents, sink.get());

    // One loopback listener for the whole run.
    static const testsupport::LoopbackListener listening = testsupport::listenOnLoopback(16);
    int32_t result = -1;
    socket->Connect(u"127.0.0.1", listening.port, &result);
    const int peer = ::accept(listening.fd, nullptr, nullptr);
    VELMORA_FUZZ_CHECK(peer >= 0);
    for (size_t at = 0; at < sent.size(); at += piece) {
        const size_t n = std::min(piece, sent.size() - at);
        VELMORA_FUZZ_CHECK(::send(peer, sent.data() + at, n, MSG_NOSIGNAL) == ssize_t(n));
    }
    if (peerCloses) ::shutdown(peer, SHUT_WR); // the close the socket object sees

    std::string replied;
    const size_t replyLength = peerCloses ? kReply.size() : 0;
    for (int round = 0; round < 2000; ++round) {
        char buffer[64];
        const ssize_t got = ::recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) replied.append(buffer, size_t(got));
        if (received.size() == sent.size() && closes == (peerCloses ? 1 : 0) && replied.size() >= replyLength) break;
        platform::MessageQueue::current().pump(std::chrono::milliseconds(5));
    }
    VELMORA_FUZZ_CHECK(received == sent);
    VELMORA_FUZZ_CHECK(closes == (peerCloses ? 1 : 0));
    VELMORA_FUZZ_CHECK(replied == (peerCloses ? kReply : std::string_view()));
    VELMORA_FUZZ_CHECK(boxes.count() == 0);
    const linger abort{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(peer);
    socket.reset(); // unseen by the sink: no message is pumped any more
    return 0;
}
