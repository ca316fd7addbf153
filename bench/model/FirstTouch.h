#pragma once
#include "bench/ThreadCpuTime.h"

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

// What the system charges for memory a process has not touched before:
// milliseconds to write one byte into every page of bytes of fresh memory.
// Building a score or writing a snapshot into fresh memory costs at least
// this, whatever the code does.
inline double firstTouchMs(int64_t bytes) {
    const auto size = static_cast<size_t>(bytes);
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const double start = threadCpuSeconds();
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return -1;
    auto* bytesOf = static_cast<volatile char*>(memory);
    for (size_t i = 0; i < size; i += page) bytesOf[i] = 1;
    const double spentMs = (threadCpuSeconds() - start) * 1e3;
    munmap(memory, size);
    return spentMs;
}
