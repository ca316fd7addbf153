/*
 * Counts this module's live objects and locks in two file-local atomics; canUnload reads each one
 * separately and is true only when both read 0.
 */
#include "platform/com/Module.h"

#include <atomic>

namespace com {

namespace {
std::atomic<long> objects{0};
std::atomic<long> locks{0};
} // namespace

void Module::objectCreated() { ++objects; }
void Module::objectDestroyed() { --objects; }
void Module::lock() { ++locks; }
void Module::unlock() { --locks; }
long Module::objectCount() { return objects.load(); }
long Module::lockCount() { return locks.load(); }
bool Module::canUnload() { return objects.load() == 0 && locks.load() == 0; }

} // namespace com
