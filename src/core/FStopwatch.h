#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace core {

/// A high-resolution, steadily increasing stopwatch for measuring code: it adds up the time it runs, in ticks of
/// a frequency fixed for the run.
class FStopwatch {
public:
    /// Ticks per second.
    static constexpr std::int64_t Frequency =
        std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;

    /// The current timestamp in ticks.
    static std::int64_t GetTimestamp() {
        return Clock ? Clock() : std::chrono::steady_clock::now().time_since_epoch().count();
    }
    /// Replaces the steady clock while set, so that tests can step time by hand. Main thread only.
    static inline std::function<std::int64_t()> Clock;
    static FStopwatch StartNew() {
        FStopwatch stopwatch;
        stopwatch.Start();
        return stopwatch;
    }

    /// A running stopwatch keeps running.
    void Start() {
        if (mRunning) return;
        mStartedAt = GetTimestamp();
        mRunning = true;
    }
    void Stop() {
        if (!mRunning) return;
        mElapsed += GetTimestamp() - mStartedAt;
        mRunning = false;
    }
    /// Stopped, at zero.
    void Reset() {
        mElapsed = 0;
        mRunning = false;
    }
    /// Running, from zero.
    void Restart() {
        Reset();
        Start();
    }

    bool IsRunning() const { return mRunning; }
    std::int64_t ElapsedTicks() const { return mElapsed + (mRunning ? GetTimestamp() - mStartedAt : 0); }
    double ElapsedSeconds() const { return static_cast<double>(ElapsedTicks()) / static_cast<double>(Frequency); }
    double ElapsedMilliseconds() const { return ElapsedSeconds() * cMillisecondsPerSecond; }

private:
    static constexpr double cMillisecondsPerSecond = 1000.0;

    std::int64_t mElapsed = 0;
    std::int64_t mStartedAt = 0;
    bool mRunning = false;
};

}  // namespace core
