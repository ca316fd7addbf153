#pragma once
#include "platform/lang/RuntimeError.h"

#include <functional>

// The number of the run-time error that fn raises, or 0 when it raises none.
inline int errorNumberOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}
