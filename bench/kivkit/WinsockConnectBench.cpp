// The socket object's send queue: n MiB of text queued behind a peer that
// has not read yet, then the peer reads it all. The drain's time grows with
// n, not with its square (goal: the bytes per second do not fall from 4 to
// 16 to 64 MiB). Measured on the thread's processor clock; the peer reads on
// the same thread, between the socket object's messages. Most of the time
// is the system's copying, which varies a good deal on a shared machine:
// compare the medians of a few repetitions.
#include "bench/ResidentBytes.h"
#include "bench/ThreadCpuTime.h"
#include "tests/support/LoopbackListener.h"

#include "kivkit/WinsockConnect.h"
#include "platform/com/EventSink.h"
#include "platform/com/MemoryBudget.h"
#include "platform/lang/MessageService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr size_t kTextBytes = 1u << 20;
// Socket buffers of this size make the queue drain in many partial sends.
constexpr int kSocketBuffer = 64 << 10;

// A peer on the loopback address and a socket object connected to it.
struct Connection {
    const testsupport::LoopbackListener listening = testsupport::listenOnLoopback(1, kSocketBuffer);
    int peer = -1;
    com::ComPtr<kivkit::WinsockConnect> sender = com::makeObject<kivkit::WinsockConnect>();

    Connection() {
        std::int32_t ignored = 0;
        sender->Connect(u"127.0.0.1", listening.port, &ignored);
        peer = ::accept4(listening.fd, nullptr, nullptr, SOCK_CLOEXEC);
        ::setsockopt(sender->socketHandle(), SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
    }
    ~Connection() {
        sender.reset();
        if (peer >= 0) ::close(peer);
        ::close(listening.fd);
    }

    // Reads until total bytes have come, pumping the sender's messages in
    // between; false if the connection failed first.
    bool drain(size_t total, std::span<char> buffer) {
        size_t received = 0;
        while (received < total) {
            const ssize_t got = ::recv(peer, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (got == 0) return false;
            if (got > 0) received += size_t(got);
            platform::MessageQueue::current().pump();
        }
        return true;
    }
};

void BM_DrainSendQueue(benchmark::State& state) {
    platform::RecordingMessageService boxes;
    const size_t texts = size_t(state.range(0));
    const std::u16string text(kTextBytes, u'q');
    // Filled once, so that no page of it is first touched while timed.
    std::vector<char> buffer(kTextBytes, '\0');
    for (auto _ : state) {
        Connection connection;
        for (size_t i = 0; i < texts; ++i) connection.sender->SendString(text);
        const double start = threadCpuSeconds();
        const bool drained = connection.drain(texts * kTextBytes, buffer);
        state.SetIterationTime(threadCpuSeconds() - start);
        if (!drained || boxes.count() > 0) state.SkipWithError("the connection failed");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(texts * kTextBytes));
}
BENCHMARK(BM_DrainSendQueue)
    ->ArgName("MiB")
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A peer that goes (a reset) while n MiB, sent under a script's memory
// budget, wait unread in the socket object's queue. Goal: once Closed is
// raised the queue holds nothing: the counters charged_MiB (still charged to
// the budget) and resident_MiB (the process's resident memory then, above
// what it was before the first send) are 0, up to a few pages. The time is
// the handling of the close, on the thread's processor clock.
void BM_PeerGoesWithTheQueueFull(benchmark::State& state) {
    platform::RecordingMessageService boxes;
    const size_t texts = size_t(state.range(0));
    const std::u16string text(kTextBytes, u'q');
    auto* budget = new com::MemoryBudget(uint64_t(texts + 1) * kTextBytes);
    double queuedMiB = 0, chargedMiB = 0, residentMiB = 0;
    const int64_t residentBefore = residentBytes();
    for (auto _ : state) {
        Connection connection;
        bool closed = false;
        auto sink = com::EventSink::create(kivkit::DIID__WinsockConnectEvents);
        sink->on(kivkit::DISPID_Closed, [&](auto) { closed = true; });
        com::advise(connection.sender.get(), kivkit::DIID__WinsockConnectEvents, sink.get());

        {
            const com::BudgetScope scope(budget);
            for (size_t i = 0; i < texts; ++i) connection.sender->SendString(text);
        }
        queuedMiB += double(budget->used()) / (1 << 20);
        const linger abort{1, 0};
        ::setsockopt(connection.peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(std::exchange(connection.peer, -1));

        const double start = threadCpuSeconds();
        for (int round = 0; round < 1000 && !closed; ++round)
            platform::MessageQueue::current().pump(std::chrono::milliseconds(10));
        state.SetIterationTime(threadCpuSeconds() - start);
        chargedMiB += double(budget->used()) / (1 << 20);
        residentMiB += double(residentBytes() - residentBefore) / (1 << 20);
        if (!closed || boxes.count() > 0) state.SkipWithError("the close did not come");
    }
    budget->release();
    const auto perIteration = [&](double sum) { return benchmark::Counter(sum / double(state.iterations())); };
    state.counters["queued_MiB"] = perIteration(queuedMiB);
    state.counters["charged_MiB"] = perIteration(chargedMiB);
    state.counters["resident_MiB"] = perIteration(residentMiB);
}
BENCHMARK(BM_PeerGoesWithTheQueueFull)
    ->ArgName("MiB")
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
