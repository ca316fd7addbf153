#pragma once
#include <cstdint>
#include <fstream>

#include <unistd.h>

// Bytes the calling process holds resident in memory now.
inline std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
