/*
 * Turns clock time into a position within a loop and calls the hooks that derived tweens use to
 * show it. Advance adds the scaled time, waits out the delay, renders and, at the end, marks
 * completion and runs the callback. Killing only sets a flag, which Advance checks before and
 * after rendering.
 */
#include "engine/tween/TweenBase.h"

#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace engine {

void TweenBase::Kill() {
    mKilled = true;
}

void TweenBase::ApplyLoops(int loops, LoopType type) {
    mLoops = loops < 0 ? cEndless : (loops == 0 ? 1 : loops);
    mLoopType = type;
}

double TweenBase::LoopsDuration() const {
    if (mLoops == cEndless) return std::numeric_limits<double>::infinity();
    return CycleDuration() * mLoops;
}

bool TweenBase::RenderPosition(double position, bool topLevel) {
    if (!mStarted) {
        // Set before OnStart so that it runs once only.
        mStarted = true;
        OnStart(topLevel);
        if (mKilled) return true;
    }
    const double cycle = CycleDuration();
    const bool endsAtStart = mLoopType == LoopType::PingPong && mLoops != cEndless && mLoops % 2 == 0;
    // Also keeps the division below from dividing by zero.
    if (cycle <= 0.0) {
        RenderEnd(false);
        return true;
    }
    if (position >= LoopsDuration()) {
        RenderEnd(endsAtStart);
        return true;
    }
    // With a cycle of 2, position 2.5 is loop 1 at t = 0.5; in ping-pong that loop runs backward
    // and shows t = 1.5.
    const double loop = std::floor(position / cycle);
    double t = position - loop * cycle;
    const bool backward = mLoopType == LoopType::PingPong && std::fmod(loop, 2.0) == 1.0;
    if (backward) t = cycle - t;
    RenderCycle(t, !backward);
    return false;
}

bool TweenBase::Advance(double seconds) {
    if (mKilled) return true;
    if (LostTarget()) {
        mKilled = true;
        return true;
    }
    // The time scale stretches the delay as well.
    mElapsed += seconds * mTimeScale;
    if (mElapsed < mDelay) return false;
    if (!RenderPosition(mElapsed - mDelay, true)) return false;
    // Starting or rendering may have killed the tween, which must not count as completion.
    if (mKilled) return true;
    mComplete = true;
    CallOnComplete();
    return true;
}

void TweenBase::CallOnComplete() {
    if (!mOnComplete) return;
    // A copy, since the callback may make, kill or replace tweens, this one included.
    TweenCallback callback = mOnComplete;
    try {
        callback(*this);
    } catch (const std::exception& error) {
        Log::Exception(error.what());
    } catch (...) {
        Log::Exception("unknown exception in a tween's completion callback");
    }
}

}  // namespace engine
