#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace common {

// An outside logger that may be present on the machine. Records name their
// object by a short tag or a handle number, never by its address.
class DebugLogger {
public:
    virtual ~DebugLogger() = default;
    virtual void open(std::string_view fileName) = 0;
    virtual void text(std::string_view objectTag, std::string_view className, std::string_view text) = 0;
    virtual void value(std::int32_t value, std::string_view separator, std::string_view tag) = 0;
};

// Makes the logger, or answers null when none is installed.
using DebugLoggerCreator = std::function<std::unique_ptr<DebugLogger>()>;

inline constexpr std::string_view kDebugLogFileName = "Lustrevin.log";

// The creator that DebugLogOpen uses; an empty creator means no logger.
void DebugLogSetCreator(DebugLoggerCreator creator);

// At library load: makes the logger and opens its log. Without a logger every
// record below is dropped silently.
void DebugLogOpen();
void DebugLogWrite(std::string_view objectTag, std::string_view className, std::string_view text);
void DebugLogValue(std::int32_t value, std::string_view separator, std::string_view tag);
// When the host may unload the library: the logger goes, later records drop.
void DebugLogRelease();
bool DebugLogActive();

} // namespace common
