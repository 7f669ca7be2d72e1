/*
 * Reads the POSIX process and thread CPU-time clocks as seconds, taking 0 for a clock that cannot
 * be read.
 */
#include "bench/cpu_time.h"

#include <time.h>

namespace {

double seconds(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

CpuTimes cpuTimesNow() {
    return {seconds(CLOCK_PROCESS_CPUTIME_ID), seconds(CLOCK_THREAD_CPUTIME_ID)};
}
