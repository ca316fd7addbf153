#pragma once
#include "platform/com/MemoryBudget.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>

#include <sys/uio.h>

// The bytes a socket object has yet to hand to its socket, in order. They
// sit in chunks of fixed size with an offset into the first, so that a
// partial send moves nothing and a queue drains in time linear in its size;
// a chunk goes as soon as its last byte is sent.
//
// Queued bytes count against the memory budget in force when they are
// queued (a script machine's while its script runs; none for a host's own
// call), like the strings and objects of that machine, until the socket
// takes them or the queue drops them. A text the budget refuses is not
// queued at all, so that the peer never gets part of it.
namespace kivkit {

inline constexpr size_t kSendChunkBytes = 64u << 10;

class SendQueue {
public:
    SendQueue() = default;
    ~SendQueue() { clear(); }
    SendQueue(const SendQueue&) = delete;
    SendQueue& operator=(const SendQueue&) = delete;

    // Queues the text one byte per character; each character must be at
    // most U+00FF. False, with nothing queued and the budget marked
    // exceeded, when the budget in force refuses the bytes.
    bool append(std::u16string_view text);
    bool empty() const { return size_ == 0; }
    // The unsent bytes from the front, as up to pieces.size() pieces in
    // order (one per chunk); the number of pieces filled.
    size_t front(std::span<iovec> pieces) const;
    // Drops count bytes from the front, which the socket has taken.
    void consume(uint64_t count);
    // Drops every byte unsent, and gives the memory of a large queue back
    // to the system.
    void clear();

private:
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
    };
    // A run of queued bytes charged to one budget, or to none.
    struct Charge {
        com::MemoryBudget* budget;
        uint64_t bytes;
    };

    // Charges the budget in force for bytes queued last; uncharge takes
    // them back off the last run, refund gives back the first bytes.
    bool charge(uint64_t bytes);
    void uncharge(uint64_t bytes);
    void refund(uint64_t bytes);
    void copyIn(std::u16string_view text);

    std::deque<Chunk> chunks_;
    std::deque<Charge> charges_;
    size_t offset_ = 0; // bytes of the first chunk already sent
    uint64_t size_ = 0;
};

} // namespace kivkit
