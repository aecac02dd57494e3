/*
 * Spaces frames by sleeping against a schedule of start times kept in seconds. Each due time is
 * one interval after the previous start, so sleeping slightly too long does not add up.
 */
#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

class SteadyClock final : public Clock {
public:
    double Now() override {
        using Seconds = std::chrono::duration<double>;
        return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepUntil(double seconds) override {
        const double wait = seconds - Now();
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
};

}  // namespace

Clock& Clock::Steady() {
    static SteadyClock clock;
    return clock;
}

void FramePacer::EndFrame(Clock& clock, double targetRate, double pacedRate) {
    const double now = clock.Now();
    // With a target of 60, a display pacing at 60 or 30 holds the loop, but one at 144 does not.
    const bool displayHolds = pacedRate > 0.0 && pacedRate <= targetRate + cRateTolerance;
    if (targetRate <= 0.0 || displayHolds) {
        mStarted = false;
        return;
    }
    const double interval = 1.0 / targetRate;
    if (!mStarted) {
        mStarted = true;
        mFrameStart = now;
    }
    const double due = mFrameStart + interval;
    if (now < due) {
        clock.SleepUntil(due);
        mFrameStart = due;
    } else if (now - due > interval) {
        mFrameStart = now;
    } else {
        // A little late: keep the schedule, so the next frame makes up for it.
        mFrameStart = due;
    }
}

}  // namespace engine
