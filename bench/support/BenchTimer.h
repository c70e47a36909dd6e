// Wall-clock and process CPU time of a measured step, printed as pages per second.
// Shared by the benchmarks.
#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

namespace Bench {

inline double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Timer {
    QElapsedTimer Wall;
    double Cpu = CpuSeconds();
    Timer() { Wall.start(); }
    // Prints the step and answers its wall-clock seconds.
    double Report(const char* what, int pages, int width = 34) const
    {
        const double wall = double(Wall.nsecsElapsed()) / 1e9;
        const double cpu = CpuSeconds() - Cpu;
        std::printf("%-*s %6d pages  %8.3f s  %9.1f pages/s  (CPU %8.3f s, %9.1f pages/s)\n", width,
            what, pages, wall, pages / wall, cpu, pages / cpu);
        return wall;
    }
};

}
