/*
 * Keeps two maps in step under one mutex: byNumber_ from a number to its pointer and kind, and
 * byPointer_ from a pointer to its numbers, at most one per kind. Asking add twice for the same
 * pointer and kind gives the same number.
 */
#include "platform/process/HandleTable.h"

#include "platform/process/ProcessWide.h"

namespace platform {

HandleTable& HandleTable::global() { return platform::processWide<HandleTable>("com.HandleTable"); }

uint32_t HandleTable::add(const void* pointer, HandleKind kind) {
    // A null pointer gets 0, which no entry ever holds, so find answers nothing for it.
    if (!pointer) return 0;
    std::lock_guard lock(mutex_);
    auto [first, last] = byPointer_.equal_range(pointer);
    for (auto it = first; it != last; ++it) {
        if (byNumber_.at(it->second).kind == kind) return it->second;
    }
    // Numbers are not reused soon, so a stale number rarely finds a new object.
    do {
        // The first number is 0x10001, and on wrapping the count starts again at 0x10000, so 0 and
        // the numbers below 0x10000 are never handed out. Numbers still taken are skipped.
        if (++next_ == 0) next_ = 0x10000;
    } while (byNumber_.count(next_));
    byNumber_.emplace(next_, Entry{pointer, kind});
    byPointer_.emplace(pointer, next_);
    return next_;
}

void* HandleTable::find(uint32_t number, HandleKind kind) const {
    std::lock_guard lock(mutex_);
    auto it = byNumber_.find(number);
    if (it == byNumber_.end() || it->second.kind != kind) return nullptr;
    return const_cast<void*>(it->second.pointer);
}

uint32_t HandleTable::numberOf(const void* pointer, HandleKind kind) const {
    std::lock_guard lock(mutex_);
    auto [first, last] = byPointer_.equal_range(pointer);
    for (auto it = first; it != last; ++it) {
        if (byNumber_.at(it->second).kind == kind) return it->second;
    }
    return 0;
}

void HandleTable::remove(uint32_t number) {
    std::lock_guard lock(mutex_);
    auto it = byNumber_.find(number);
    if (it == byNumber_.end()) return;
    // Only the byPointer_ entry with this number goes, so the same pointer's numbers of other
    // kinds stay valid.
    auto [first, last] = byPointer_.equal_range(it->second.pointer);
    for (auto p = first; p != last; ++p) {
        if (p->second == number) {
            byPointer_.erase(p);
            break;
        }
    }
    byNumber_.erase(it);
}

void HandleTable::forget(const void* pointer) {
    std::lock_guard lock(mutex_);
    if (byPointer_.empty()) return;
    auto [first, last] = byPointer_.equal_range(pointer);
    // Drops every number of pointer, of any kind, from both maps.
    for (auto it = first; it != last; ++it) byNumber_.erase(it->second);
    byPointer_.erase(first, last);
}

size_t HandleTable::size() const {
    std::lock_guard lock(mutex_);
    return byNumber_.size();
}

} // namespace platform
