#pragma once

#include <cstdint>

namespace core {

/// One sliding window of a performance counter: sums over its last frames, at most MaxFrameCount of them.
/// The averages are float divisions, infinite or not a number over a window without calls or frames.
struct FPerfInterval {
    std::int32_t MaxFrameCount = 0;
    std::int32_t FrameCount = 0;
    std::int64_t TotalTicks = 0;
    std::int64_t TotalCalls = 0;
    std::int64_t MaxTicks = 0;
    std::int64_t TotalFrameLengthTicks = 0;

    explicit FPerfInterval(std::int32_t maxFrameCount) : MaxFrameCount(maxFrameCount) {}

    float AverageTicks() const { return static_cast<float>(TotalTicks) / static_cast<float>(TotalCalls); }
    float AverageMS() const;
    float MaxMS() const;
    float AverageCallsPerFrame() const { return static_cast<float>(TotalCalls) / static_cast<float>(FrameCount); }
    float AverageTicksPerFrame() const { return static_cast<float>(TotalTicks) / static_cast<float>(FrameCount); }
    float AverageMSPerFrame() const;
};

}  // namespace core
