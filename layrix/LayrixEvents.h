#pragma once
#include <cstdint>
#include <span>

namespace layrix {

// Dispatch identifiers of the control's events.
enum LayrixEventId : std::int32_t {
    EventMouseOver = 1,
    EventMouseLeave = 2,
    EventMouseEnter = 3,
    EventMouseButtonDown = 4,
    EventMouseButtonUp = 5,
    EventDebugMessage = 6,
    EventKeyDown = -602,
    EventKeyPress = -603,
    EventKeyUp = -604,
};

// Where the control's events go: every connected sink, synchronously. A
// sink may call back into the control while an event is being raised.
class LayrixEventTarget {
public:
    virtual ~LayrixEventTarget() = default;
    virtual void raise(std::int32_t eventId, std::span<const std::int32_t> arguments) = 0;
};

} // namespace layrix
