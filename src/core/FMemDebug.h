#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Signal.h"

namespace core {

/// Measures how much memory the game uses and logs it: on demand (around every atlas load), periodically on a
/// thread of its own, and as dumps of the loaded textures and of the loaded objects by class.
class FMemDebug {
public:
    static constexpr int cPeriodMilliseconds = 5000;

    /// The process's memory in kilobytes; by default its proportional set size as the system reports it.
    static inline std::function<std::int32_t()> SampleKilobytes;

    /// Raised on the periodic thread after every sample.
    static inline engine::LockedSignal<> PeriodicLogCallback;

    static void LogUsage(const std::optional<std::string>& label);
    static std::uint32_t GetMemUsage() { return mMemUsage.load(); }
    static float GetMemUsageMB() { return static_cast<float>(mMemUsage.load() / 1048576.0); }
    static void StartPeriodicLogging();
    static void StopPeriodicLogging();
    static bool PeriodicLoggingRunning();
    /// Both dumps read the engine's lists of loaded objects, so they belong to the main thread.
    static void DumpTextures();
    static void DumpObjectCounts();

    /// The proportional set size of this process in kilobytes, or 0 when the system does not report it.
    static std::int32_t ProcessPssKilobytes();

private:
    static void PeriodicLoop();

    static inline std::atomic<std::uint32_t> mMemUsage = 0;
    static inline std::mutex mThreadLock;
    static inline std::thread mThread;
    static inline std::mutex mStopLock;
    static inline std::condition_variable mStopHandle;
    static inline bool mStopRequested = false;
};

}  // namespace core
