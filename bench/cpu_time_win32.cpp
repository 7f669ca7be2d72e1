#include "bench/cpu_time.h"

#include <windows.h>

namespace {

// Kernel and user time together: the driver's work is partly in the kernel on Windows.
double seconds(const FILETIME& kernel, const FILETIME& user) {
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7; // 100 ns units
}

} // namespace

CpuTimes cpuTimesNow() {
    FILETIME created, exited, kernel, user;
    CpuTimes times;
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        times.process = seconds(kernel, user);
    if (GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        times.thread = seconds(kernel, user);
    return times;
}
