#pragma once

// What the bench reads of its own process: processor time of every thread, the steady clock, resident memory.
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

namespace bench {

/// Processor time (all threads of the process) and real time since the last restart, in milliseconds.
class CpuClock {
public:
    CpuClock() { Restart(); }

    void Restart() {
        mCpuStart = CpuSeconds();
        mWallStart = std::chrono::steady_clock::now();
    }
    double CpuMillis() const { return (CpuSeconds() - mCpuStart) * 1000.0; }
    double WallMillis() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mWallStart).count();
    }

    static double CpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

private:
    double mCpuStart = 0.0;
    std::chrono::steady_clock::time_point mWallStart;
};

/// The process's resident set in KiB, or -1 when the system does not tell.
inline long ResidentKib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof(line), status))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib;
}

/// Bytes the process's allocator has handed out and not taken back, in KiB.
inline long HeapKib() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

/// Sleeps to the next frame's start, as a game loop holds its rate where the display does not.
class FramePacing {
public:
    explicit FramePacing(double rate)
        : mInterval(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(1.0 / rate))),
          mNext(std::chrono::steady_clock::now() + mInterval) {}

    void Wait() {
        const auto now = std::chrono::steady_clock::now();
        if (now < mNext) std::this_thread::sleep_until(mNext);
        // A late frame starts the count afresh, as the game's pacer does.
        mNext = std::max(mNext, now) + mInterval;
    }

private:
    std::chrono::steady_clock::duration mInterval;
    std::chrono::steady_clock::time_point mNext;
};

}  // namespace bench
