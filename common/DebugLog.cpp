#include "common/DebugLog.h"

#include <utility>

namespace common {

namespace {

// One logger per library: this code is compiled into each library that logs,
// with hidden symbols, so the libraries never share it.
struct DebugLogState {
    DebugLoggerCreator creator;
    std::unique_ptr<DebugLogger> logger;
};

DebugLogState& state() {
    static DebugLogState instance;
    return instance;
}

} // namespace

void DebugLogSetCreator(DebugLoggerCreator creator) { state().creator = std::move(creator); }

void DebugLogOpen() {
    DebugLogState& s = state();
    if (s.logger || !s.creator) return;
    s.logger = s.creator();
    if (s.logger) s.logger->open(kDebugLogFileName);
}

void DebugLogWrite(std::string_view objectTag, std::string_view className, std::string_view text) {
    if (DebugLogger* logger = state().logger.get()) logger->text(objectTag, className, text);
}

void DebugLogValue(std::int32_t value, std::string_view separator, std::string_view tag) {
    if (DebugLogger* logger = state().logger.get()) logger->value(value, separator, tag);
}

void DebugLogRelease() { state().logger.reset(); }

bool DebugLogActive() { return state().logger != nullptr; }

} // namespace common
