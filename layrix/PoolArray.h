#pragma once
#include "common/BlockPool.h"

#include "platform/lang/MessageService.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace layrix {

// A growable array of plain values on the block pool: room for 100 entries
// at first, 1,000 more whenever it is full. A position outside the entries
// shows a message captioned with the class name and touches no memory.
// The entries may start some way into the storage: an insertion or removal
// moves whichever side of it is shorter, so that emptying a list from the
// front, as removing all layers of a group does, costs no more than emptying
// it from the back.
template <class T>
class PoolArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::uint32_t kInitialCapacity = 100;
    static constexpr std::uint32_t kGrowth = 1000;

    explicit PoolArray(const char* className) : className_(className) {}
    ~PoolArray() { common::BlockPoolFree(storage_); }
    PoolArray(const PoolArray&) = delete;
    PoolArray& operator=(const PoolArray&) = delete;

    std::uint32_t count() const { return count_; }
    // Room the array offers; storage itself is taken at the first add.
    std::uint32_t capacity() const { return capacity_; }

    T GetAt(std::uint32_t position) const {
        if (position >= count_) {
            complain("Invalid position in GetAt(position)");
            return T{};
        }
        return storage_[head_ + position];
    }

    void SetAt(std::uint32_t position, T value) {
        if (position >= count_) {
            complain("Invalid position in SetAt(position,value)");
            return;
        }
        storage_[head_ + position] = value;
    }

    // False when the pool has no room for more entries.
    bool Add(T value) { return InsertAt(count_, value); }

    bool InsertAt(std::uint32_t position, T value) {
        if (position > count_ || !makeRoom()) return false;
        if (position < count_ - position && head_ > 0) {
            T* first = storage_ + head_;
            std::memmove(first - 1, first, sizeof(T) * position);
            --head_;
        } else {
            if (head_ + count_ >= capacity_) moveEntriesTo(storage_);
            T* at = storage_ + head_ + position;
            std::memmove(at + 1, at, sizeof(T) * (count_ - position));
        }
        storage_[head_ + position] = value;
        ++count_;
        return true;
    }

    void RemoveAt(std::uint32_t position, std::uint32_t count = 1) {
        if (position >= count_ || count > count_ - position) {
            complain("Invalid position in RemoveAt(position,count)");
            return;
        }
        T* first = storage_ + head_;
        if (position < count_ - position - count) {
            std::memmove(first + count, first, sizeof(T) * position);
            head_ += count;
        } else {
            std::memmove(first + position, first + position + count, sizeof(T) * (count_ - position - count));
        }
        count_ -= count;
        if (count_ == 0) head_ = 0;
    }

    void RemoveAll() {
        count_ = 0;
        head_ = 0;
    }

    // Unchecked access for walks that already hold a valid position.
    T operator[](std::uint32_t position) const { return storage_[head_ + position]; }
    const T* begin() const { return storage_ + head_; }
    const T* end() const { return storage_ + head_ + count_; }

private:
    void complain(const char* text) const { platform::msgBox(text, platform::MbOk, className_); }

    bool makeRoom() {
        if (storage_ && count_ + 1 < capacity_) return true;
        std::uint64_t wanted = storage_ ? std::uint64_t(capacity_) + kGrowth : capacity_;
        if (wanted * sizeof(T) > UINT32_MAX) return false;
        auto* grown = static_cast<T*>(common::BlockPoolAlloc(std::uint32_t(wanted * sizeof(T))));
        if (!grown) return false;
        moveEntriesTo(grown);
        common::BlockPoolFree(storage_);
        storage_ = grown;
        capacity_ = std::uint32_t(wanted);
        return true;
    }

    // Puts the entries at the start of storage (the present one or a new one).
    void moveEntriesTo(T* storage) {
        if (count_) std::memmove(storage, storage_ + head_, sizeof(T) * count_);
        head_ = 0;
    }

    T* storage_ = nullptr;
    std::uint32_t head_ = 0; // position of the first entry in the storage
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = kInitialCapacity;
    const char* className_;
};

// Pointers to objects that someone else owns.
template <class T>
class clsPtrArray : public PoolArray<T*> {
public:
    clsPtrArray() : PoolArray<T*>("clsPtrArray") {}
};

class clsDWordArray : public PoolArray<std::uint32_t> {
public:
    clsDWordArray() : PoolArray<std::uint32_t>("clsDWordArray") {}
};

} // namespace layrix
