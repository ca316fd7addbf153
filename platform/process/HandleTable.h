#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

// 32-bit numbers for objects, windows and device contexts that interfaces
// pass as a Long (pointers do not fit). Entries are weak: they keep nothing
// alive, and an owner removes its entries as it dies. An unknown number, a
// removed one or one of another kind looks up as nothing. The table is one
// per process (see ProcessWide.h), so a number made in one component library
// resolves in another.
namespace platform {

enum class HandleKind : uint8_t { Object = 1, Window = 2, DeviceContext = 3, Other = 4 };

class HandleTable {
public:
    static HandleTable& global();

    // The number of pointer as kind, made on first request; never 0.
    uint32_t add(const void* pointer, HandleKind kind);
    void* find(uint32_t number, HandleKind kind) const;
    uint32_t numberOf(const void* pointer, HandleKind kind) const; // 0 when none
    void remove(uint32_t number);
    void forget(const void* pointer); // every entry of pointer
    size_t size() const;

private:
    struct Entry {
        const void* pointer;
        HandleKind kind;
    };

    mutable std::mutex mutex_;
    std::unordered_map<uint32_t, Entry> byNumber_;
    std::unordered_multimap<const void*, uint32_t> byPointer_;
    uint32_t next_ = 0x10000;
};

} // namespace platform
