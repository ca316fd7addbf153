#pragma once
#include <ctime>

// Seconds of processor time the calling thread has used, its system calls and
// page faults included. The machines these benchmarks run on are shared, so
// a wall clock also counts the time other work held the processor; ratios and
// goals are measured on this clock instead.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds of processor time the whole process has used, every helper thread
// included: the toolkit's PDF writer and image code and the synthesizer's
// threads hand work to threads of their own.
inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
