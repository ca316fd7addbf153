/*
 * Keeps the budget in force on each thread in a thread-local pointer that BudgetScope saves and
 * restores, and charges or refunds bytes against the budget's atomic counters.
 */
#include "platform/com/MemoryBudget.h"

namespace com {

namespace {
thread_local MemoryBudget* inForce = nullptr;
} // namespace

bool MemoryBudget::take(uint64_t bytes) {
    uint64_t used = used_.load();
    do {
        // Tested as used > limit - bytes so that no sum can overflow: with limit 100, used 90 and
        // bytes 20, the test is 90 > 80 and the request is refused.
        if (bytes > limit_ || used > limit_ - bytes) {
            exceeded_ = true;
            return false;
        }
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return true;
}

void MemoryBudget::give(uint64_t bytes) { used_ -= bytes; }

void MemoryBudget::release() {
    if (--refs_ == 0) delete this;
}

MemoryBudget* MemoryBudget::current() { return inForce; }

BudgetScope::BudgetScope(MemoryBudget* budget) : previous_(inForce) { inForce = budget; }

BudgetScope::~BudgetScope() { inForce = previous_; }

bool chargeCurrentBudget(uint64_t bytes, MemoryBudget*& charged) {
    charged = inForce;
    if (!charged) return true;
    if (!charged->take(bytes)) {
        charged = nullptr;
        return false;
    }
    charged->addRef();
    return true;
}

void refundBudget(MemoryBudget* charged, uint64_t bytes) {
    if (!charged) return;
    charged->give(bytes);
    charged->release();
}

} // namespace com
