#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CircularBuffer.h"
#include "core/FPerfInterval.h"

namespace core {

/// The counters of one measured name: totals since it was first measured, the current frame, the last thousand
/// finished frames, and the windows over the last 100 and 1000 frames.
class FPerfEntry {
public:
    static constexpr int cFrameHistory = 1000;
    static constexpr std::int32_t cShortWindow = 100;
    static constexpr std::int32_t cLongWindow = 1000;

    std::string Name;
    std::int32_t InEventRefCount = 0;
    std::int64_t TotalTicks = 0;
    std::int64_t CurrentFrameTicks = 0;
    std::int64_t OverallMaxTicks = 0;
    std::int64_t CurrentFrameMaxTicks = 0;
    std::int32_t TotalCalls = 0;
    std::int32_t CurrentFrameCalls = 0;

    explicit FPerfEntry(std::string name = {});

    /// One measurement of the current frame.
    void AddElapsed(std::int64_t elapsedTicks);
    /// Moves the current frame, `frameTicks` long, into the windows and the histories and starts the next.
    void FrameEnd(std::int64_t frameTicks);
    /// The name's report, one line per window.
    void Log() const;

    const std::vector<FPerfInterval>& Intervals() const { return mIntervals; }

private:
    void SlideWindow(FPerfInterval& window, std::int64_t frameTicks) const;

    CircularBuffer<std::int64_t> mFrameTicks{cFrameHistory, true};
    CircularBuffer<std::int64_t> mFrameCalls{cFrameHistory, true};
    CircularBuffer<std::int64_t> mFrameMaxTicks{cFrameHistory, true};
    CircularBuffer<std::int64_t> mFrameLengths{cFrameHistory, true};
    std::vector<FPerfInterval> mIntervals{FPerfInterval(cShortWindow), FPerfInterval(cLongWindow)};
};

}  // namespace core
