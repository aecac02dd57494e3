#pragma once

#include "anim/actions/IEntity.h"
#include "engine/Object.h"
#include "math/Fix64.h"

namespace anim {

enum class FEntityActionState { NotStarted = 0, Running = 1, Stopped = 2 };

/// A small timed behaviour that runs on an owner for a while and then ends by itself: a fade, a flight across the
/// screen, a wait, a call at the right moment, or a composition of these. Time is counted in fixed-point seconds.
///
/// A top-level action lives in its owner's action list; a container's child belongs to the container only.
class FEntityAction : public engine::Object {
public:
    using Fix64 = math::Fix64;

    /// How far short of its end a property tween may stop: the float 1e-6 in fixed point.
    static const Fix64 DeltaTimeThreshhold;
    /// The length is open: the action decides itself when it ends and is never clamped.
    static constexpr Fix64 Indeterminate = Fix64::MinValue;
    /// The action runs for ever.
    static constexpr Fix64 Infinite = Fix64::MaxValue;

    IEntity* Target() const;
    FEntityAction* Parent() const { return mParent.Get(); }
    Fix64 Duration() const { return mDuration; }
    Fix64 Elapsed() const { return mElapsed; }
    FEntityActionState State() const { return mState; }
    bool InfiniteLength() const { return mDuration == Infinite; }
    bool IndeterminateLength() const { return mDuration == Indeterminate; }

    /// Survives a stop-all that damage causes.
    bool IgnoreStopOnDamage = false;

    virtual void SetTarget(IEntity* target);
    virtual void SetParent(FEntityAction* parent);
    /// Advances the action and returns the part of deltaTime it did not use: non-zero only in the update in which a
    /// determinate action runs past its end.
    virtual Fix64 Update(Fix64 deltaTime);
    /// Starts a stopped or new action, elapsed time zero; a running action is not restarted.
    virtual void Start();
    virtual void Stop();

protected:
    FEntityAction() = default;

    virtual void OnSetTarget() {}
    virtual void OnSetParent() {}
    /// One step of the action's own work; false ends it.
    virtual bool OnUpdate(Fix64 deltaTime) = 0;
    virtual void OnStart() {}
    /// Runs before the state becomes Stopped, so that State() still tells whether the action had run.
    virtual void OnStop() {}

    void SetDuration(Fix64 duration) { mDuration = duration; }
    /// What a container passes on to its children in the current update: the delta its own update clamped, or,
    /// once it had already reached its length, the whole delta, so that children still owed time do not stall.
    Fix64 DeltaForChildren(Fix64 clampedDelta) const { return mWasAtDuration ? mFullDelta : clampedDelta; }

private:
    IEntity* mTarget = nullptr;
    // Reads null once a target that is an Object has gone; targets that are not Objects are taken as they are.
    engine::Weak<engine::Object> mTargetLife;
    bool mTargetIsObject = false;
    engine::Weak<FEntityAction> mParent;
    Fix64 mDuration = Indeterminate;
    Fix64 mElapsed = Fix64::Zero;
    FEntityActionState mState = FEntityActionState::NotStarted;
    Fix64 mFullDelta = Fix64::Zero;
    bool mWasAtDuration = false;
};

}  // namespace anim
