#include "platform/process/ProcessWide.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {

void* processWideInstance(const char* name, void* (*make)()) {
    static std::mutex mutex;
    // Never destroyed, like the instances: a library's code may still run
    // while the process's static objects are torn down.
    static auto* const instances = new std::map<std::string, void*, std::less<>>();
    std::lock_guard lock(mutex);
    auto it = instances->find(std::string_view(name));
    if (it == instances->end()) it = instances->emplace(name, make()).first;
    return it->second;
}

} // namespace platform
