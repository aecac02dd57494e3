#pragma once

// What the bench reads of its own process: processor time of every thread, the steady clock, resident memory.
#include <malloc.h>
#include <unistd.h>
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

/// The main thread's processor time: a frame's length as an idle machine would see it, without the loop's sleep
/// and without the time other programs on a busy machine take from it. The save worker's own thread is not in it.
inline double ThreadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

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

/// Bytes the process's allocator has handed out and not taken back, in KiB: from its arenas, and the large blocks
/// it maps for each on its own.
inline long HeapKib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

/// Processor time of the whole process so far, in milliseconds: what its threads ran themselves, and what the kernel
/// ran for them (page faults, reads of files and of /proc). Both are zero when the system does not tell.
struct ProcessTimes {
    double userMillis = 0.0;
    double kernelMillis = 0.0;
};

inline ProcessTimes ReadProcessTimes() {
    ProcessTimes times;
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return times;
    char text[1024] = {};
    const std::size_t read = std::fread(text, 1, sizeof(text) - 1, stat);
    std::fclose(stat);
    text[read] = '\0';
    // Fields 14 and 15 (utime, stime), counted after the command's closing bracket, which may follow spaces: the
    // space after field n opens field n + 1.
    constexpr int cUserField = 14;
    constexpr int cKernelField = 15;
    const char* field = std::strrchr(text, ')');
    const double millisPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    for (int opened = 3; field && opened <= cKernelField; ++opened) {
        field = std::strchr(field + 1, ' ');
        if (!field) break;
        if (opened == cUserField) times.userMillis = std::strtod(field + 1, nullptr) * millisPerTick;
        if (opened == cKernelField) times.kernelMillis = std::strtod(field + 1, nullptr) * millisPerTick;
    }
    return times;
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
