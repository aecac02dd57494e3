/*
 * Keeps the running counters of one measured name and turns them into averages per call and per
 * frame. AddElapsed books each measurement both in the lifetime totals and in the current frame;
 * FrameEnd then folds that frame into the two windows, stores it in the histories and zeroes it.
 * The windows are running sums, so closing a frame costs one subtraction and one addition per sum.
 * Log reads the windows alone, so calls of a frame still open are not in its report.
 */
#include "core/FPerfEntry.h"

#include <algorithm>

#include "core/FLog.h"
#include "core/FNumberFormat.h"
#include "core/FPerf.h"

namespace core {

float FPerfInterval::AverageMS() const {
    return FPerf::cMSPerTick * static_cast<float>(TotalTicks) / static_cast<float>(TotalCalls);
}
float FPerfInterval::MaxMS() const {
    return FPerf::cMSPerTick * static_cast<float>(MaxTicks);
}
// Spreads the ticks over frames instead of calls: 600 ticks in 4 calls over 2 frames give the
// milliseconds of 300 ticks here and of 150 in AverageMS.
float FPerfInterval::AverageMSPerFrame() const {
    return FPerf::cMSPerTick * static_cast<float>(TotalTicks) / static_cast<float>(FrameCount);
}

FPerfEntry::FPerfEntry(std::string name) : Name(std::move(name)) {}

void FPerfEntry::AddElapsed(std::int64_t elapsedTicks) {
    TotalTicks += elapsedTicks;
    CurrentFrameTicks += elapsedTicks;
    OverallMaxTicks = std::max(OverallMaxTicks, elapsedTicks);
    CurrentFrameMaxTicks = std::max(CurrentFrameMaxTicks, elapsedTicks);
    ++TotalCalls;
    ++CurrentFrameCalls;
}

void FPerfEntry::SlideWindow(FPerfInterval& window, std::int64_t frameTicks) const {
    const std::int32_t length = window.MaxFrameCount;
    if (window.FrameCount < length) ++window.FrameCount;
    // The current frame is not in the histories yet, so for a length of 100 the frame that drops
    // out stands 99 back.
    if (mFrameLengths.Size() >= length) {
        const int leaving = length - 1;
        window.TotalFrameLengthTicks -= mFrameLengths.PeekBack(leaving);
        window.TotalTicks -= mFrameTicks.PeekBack(leaving);
        window.TotalCalls -= mFrameCalls.PeekBack(leaving);
        if (window.MaxTicks == mFrameMaxTicks.PeekBack(leaving)) {
            // Only when the frame holding the maximum leaves does the window look at its other frames.
            std::int64_t largest = CurrentFrameMaxTicks;
            for (int i = 0; i < leaving; ++i) largest = std::max(largest, mFrameMaxTicks.PeekBack(i));
            window.MaxTicks = largest;
        }
    }
    window.TotalFrameLengthTicks += frameTicks;
    window.TotalCalls += CurrentFrameCalls;
    window.TotalTicks += CurrentFrameTicks;
    window.MaxTicks = std::max(window.MaxTicks, CurrentFrameMaxTicks);
}

void FPerfEntry::FrameEnd(std::int64_t frameTicks) {
    // The windows must slide before the histories take this frame, or every position SlideWindow
    // looks up would be off by one.
    for (FPerfInterval& window : mIntervals) SlideWindow(window, frameTicks);
    mFrameLengths.Put(frameTicks);
    mFrameTicks.Put(CurrentFrameTicks);
    mFrameCalls.Put(CurrentFrameCalls);
    mFrameMaxTicks.Put(CurrentFrameMaxTicks);
    CurrentFrameTicks = 0;
    CurrentFrameCalls = 0;
    CurrentFrameMaxTicks = 0;
}

void FPerfEntry::Log() const {
    FLog::Log("--- " + Name + " ---");
    for (const FPerfInterval& window : mIntervals)
        FLog::Log("   last " + std::to_string(window.MaxFrameCount) +
                  " frames-- avg calls/frame: " + FNumberFormat::Shortest(window.AverageCallsPerFrame()) +
                  "  avg ms/call: " + FNumberFormat::Shortest(window.AverageMS()) +
                  "  max ms/call: " + FNumberFormat::Shortest(window.MaxMS()) +
                  "  avg ms/frame: " + FNumberFormat::Shortest(window.AverageMSPerFrame()));
}

}  // namespace core
