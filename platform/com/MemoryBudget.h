#pragma once
#include <atomic>
#include <cstdint>

// The bytes that one owner (a script machine) may hold at once in strings,
// arrays and other blocks it makes. While a budget is in force on a thread
// (BudgetScope), every string and array made there is charged to it until
// freed, wherever it is freed. A request beyond the limit is refused and
// leaves the budget marked as exceeded, so that whoever runs the owner's
// code can stop it once, rather than at every refused request.
//
// A budget is counted: its owner holds one reference and every block
// charged to it one more, so that a block outliving its owner finds the
// budget when it is freed.
namespace com {

class MemoryBudget {
public:
    explicit MemoryBudget(uint64_t limit) : limit_(limit) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Charges bytes; false, and marked exceeded, when they do not fit.
    bool take(uint64_t bytes);
    void give(uint64_t bytes);
    // Marks the budget exceeded without a request: memory ran out elsewhere.
    void markExceeded() { exceeded_ = true; }
    void clearExceeded() { exceeded_ = false; }
    bool exceeded() const { return exceeded_; }
    uint64_t used() const { return used_; }
    uint64_t limit() const { return limit_; }
    void setLimit(uint64_t limit) { limit_ = limit; }

    void addRef() { ++refs_; }
    void release();

    // The budget in force on this thread; null when none.
    static MemoryBudget* current();

private:
    friend class BudgetScope;
    ~MemoryBudget() = default;

    std::atomic<uint64_t> used_{0};
    std::atomic<uint64_t> limit_;
    std::atomic<bool> exceeded_{false};
    std::atomic<uint32_t> refs_{1};
};

// Puts a budget in force on this thread for its lifetime, then the one
// before it again.
class BudgetScope {
public:
    explicit BudgetScope(MemoryBudget* budget);
    ~BudgetScope();
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;

private:
    MemoryBudget* previous_;
};

// For blocks that remember their budget: charges the budget in force (if
// any) and returns it with a reference for the block; null when there is
// none. False when the budget refuses.
bool chargeCurrentBudget(uint64_t bytes, MemoryBudget*& charged);
// Gives back what chargeCurrentBudget took, and the block's reference.
void refundBudget(MemoryBudget* charged, uint64_t bytes);

} // namespace com
