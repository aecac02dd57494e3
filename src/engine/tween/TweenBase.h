#pragma once

#include <functional>
#include <limits>

#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How a tween with more than one loop begins each further loop.
enum class LoopType {
    /// From the start again.
    Restart,
    /// Back and forth: every second loop runs backwards.
    PingPong,
};

/// Which clock moves a tween.
enum class TweenUpdate {
    /// Scaled frame time, in the frame's update.
    Frame,
    /// Real time, which a time scale does not slow.
    RealTime,
    /// A clock that the tween's owner advances itself (TweenEngine::StepManual): the world's own update, so that
    /// such tweens stop while the world is paused and keep pace with its game time.
    Manual,
};

/// What tweens and sequences share: a delay, loops, an update clock, a time scale and a completion callback.
/// The engine holds playing tweens; callers keep a Weak (or a plain pointer for the frame) to change or kill one.
/// A tween never holds a Ref to its target, and a completion callback must not hold one to the tween's owner.
class TweenBase : public Object {
public:
    using Callback = std::function<void()>;
    using TweenCallback = std::function<void(TweenBase&)>;
    static constexpr int cEndless = -1;

    /// Playing, or waiting for its delay: neither killed nor complete.
    bool IsActive() const { return !mKilled && !mComplete; }
    bool IsComplete() const { return mComplete; }
    bool IsKilled() const { return mKilled; }
    /// Stops it where it is, for good; its completion callback is not called.
    void Kill();

    float Delay() const { return mDelay; }
    int Loops() const { return mLoops; }
    LoopType Looping() const { return mLoopType; }
    TweenUpdate Update() const { return mUpdate; }
    float TimeScale() const { return mTimeScale; }
    /// Seconds it has advanced, delay included.
    double Elapsed() const { return mElapsed; }

    /// Seconds of one loop.
    virtual double CycleDuration() const = 0;
    /// True when this tween, or a tween inside it, moves the object.
    virtual bool Targets(const Object* object) const = 0;

    /// Seconds of every loop together, not counting the delay; infinite when endless.
    double LoopsDuration() const;

protected:
    TweenBase() = default;

    void ApplyDelay(float seconds) { mDelay = seconds > 0.0f ? seconds : 0.0f; }
    void ApplyLoops(int loops, LoopType type);
    void ApplyUpdate(TweenUpdate update) { mUpdate = update; }
    void ApplyTimeScale(float scale) { mTimeScale = scale > 0.0f ? scale : 0.0f; }
    void ApplyOnComplete(TweenCallback callback) { mOnComplete = std::move(callback); }

    /// Reads start values and, at top level, takes its properties over from older tweens.
    virtual void OnStart(bool topLevel) = 0;
    /// Shows the state at t seconds into one loop (already turned round for backward loops).
    virtual void RenderCycle(double t, bool forward) = 0;
    /// Shows the exact final state: the start state when a ping-pong ends where it began.
    virtual void RenderEnd(bool atStart) = 0;
    /// A tween whose target has gone has nothing left to move.
    virtual bool LostTarget() const = 0;

    /// Shows the state at a position after the delay; true once the position reaches the end of the last loop.
    bool RenderPosition(double position, bool topLevel);
    void CallOnComplete();

private:
    friend class TweenEngine;
    friend class Sequence;

    /// Moves a top-level tween on by its clock's seconds; true when it has finished (completed or killed).
    bool Advance(double seconds);

    float mDelay = 0.0f;
    int mLoops = 1;
    LoopType mLoopType = LoopType::Restart;
    TweenUpdate mUpdate = TweenUpdate::Frame;
    float mTimeScale = 1.0f;
    TweenCallback mOnComplete;

    double mElapsed = 0.0;
    bool mStarted = false;
    bool mComplete = false;
    bool mKilled = false;
    bool mInSequence = false;
};

/// The fluent settings of a tween kind, so that each returns the kind itself: `->SetDelay(1)->SetEase(...)`.
template <class Self>
class TweenSettings {
public:
    Self* SetDelay(float seconds) {
        Me()->ApplyDelay(seconds);
        return Me();
    }
    /// The number of loops in all (1 plays once); TweenBase::cEndless loops for ever.
    Self* SetLoops(int loops, LoopType type = LoopType::Restart) {
        Me()->ApplyLoops(loops, type);
        return Me();
    }
    Self* SetUpdate(TweenUpdate update) {
        Me()->ApplyUpdate(update);
        return Me();
    }
    Self* SetTimeScale(float scale) {
        Me()->ApplyTimeScale(scale);
        return Me();
    }
    Self* OnComplete(TweenBase::Callback callback) {
        Me()->ApplyOnComplete([callback = std::move(callback)](TweenBase&) {
            if (callback) callback();
        });
        return Me();
    }
    Self* OnComplete(TweenBase::TweenCallback callback) {
        Me()->ApplyOnComplete(std::move(callback));
        return Me();
    }

private:
    Self* Me() { return static_cast<Self*>(this); }
};

}  // namespace engine
