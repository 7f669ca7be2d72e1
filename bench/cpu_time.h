// Processor time, which a machine shared with other work stretches far less than it stretches
// wall-clock time: what this process has used on all its threads (the driver's rasterizer
// threads among them) and what the calling thread has used, in seconds.
#pragma once

struct CpuTimes {
    double process = 0.0;
    double thread = 0.0;
};

CpuTimes cpuTimesNow();
