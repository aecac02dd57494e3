/*
 * Plays tweens and callbacks from one shared timeline. The building calls give each item a start
 * time and stretch mDuration to cover it; tweens can be placed only until the sequence starts.
 * RenderCycle and RenderEnd then turn a timeline position into a local time for each child and
 * fire the callbacks passed on the way forward. What was last shown is remembered per child and
 * for the whole sequence, to detect arrivals, new loops and changes of direction.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

Sequence* Sequence::Append(TweenBase* tween) {
    // Only a successful Append moves the mark that Join uses. After Append of 2 s and Join of 3 s,
    // both start at 0 and the next Append starts at 3.
    if (Place(mDuration, tween)) mLastAppendAt = mPlaced.back().at;
    return this;
}

Sequence* Sequence::Join(TweenBase* tween) {
    Place(mLastAppendAt, tween);
    return this;
}

Sequence* Sequence::Insert(float at, TweenBase* tween) {
    // Negative and NaN times become 0.
    Place(at > 0.0f ? at : 0.0, tween);
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    // The Join mark stays, so a Join after an interval still starts together with the last
    // appended tween.
    if (seconds > 0.0f) mDuration += seconds;
    return this;
}

Sequence* Sequence::AppendCallback(Callback callback) {
    mCalls.push_back({mDuration, std::move(callback)});
    return this;
}

Sequence* Sequence::InsertCallback(float at, Callback callback) {
    const double when = at > 0.0f ? at : 0.0;
    mCalls.push_back({when, std::move(callback)});
    mDuration = std::max(mDuration, when);
    return this;
}

Sequence* Sequence::SetTarget(Object* target) {
    mTarget = target;
    mHadTarget = target != nullptr;
    return this;
}

bool Sequence::Targets(const Object* object) const {
    if (!object) return false;
    if (mTarget.Get() == object) return true;
    return std::any_of(mPlaced.begin(), mPlaced.end(),
                       [object](const Placed& placed) { return placed.tween->Targets(object); });
}

double Sequence::PlacedLength(const TweenBase& tween) {
    return tween.Delay() + tween.LoopsDuration();
}

bool Sequence::Place(double at, TweenBase* tween) {
    if (!tween || tween == this) {
        Log::Error("Sequence: nothing to place");
        return false;
    }
    if (mStarted) {
        Log::Error("Sequence: cannot place a tween once the sequence has started");
        return false;
    }
    if (!TweenEngine::Adopt(tween)) return false;
    if (tween->Loops() == cEndless) {
        // An endless tween would make the sequence endless in the middle; it plays its first loop only.
        Log::Error("Sequence: an endless tween inside a sequence plays once");
        tween->ApplyLoops(1, tween->Looping());
    }
    mPlaced.push_back({Ref<TweenBase>(tween), at});
    // Measured after the loops were cut to one above, since an endless length would leave no
    // usable end for the timeline.
    mDuration = std::max(mDuration, at + PlacedLength(*tween));
    return true;
}

void Sequence::OnStart(bool /*topLevel*/) {
    // The placed tweens start when the timeline first reaches them.
}

void Sequence::RenderChild(Placed& placed, double t) {
    TweenBase& child = *placed.tween;
    if (child.IsKilled() || child.LostTarget()) return;
    // A tween placed at 2 with a delay of 1 is 2 seconds in when the timeline stands at 5.
    const double local = t - placed.at - child.Delay();
    // Not reached yet and never shown: nothing to show.
    if (local < 0.0 && !child.mStarted) return;
    const double length = child.LoopsDuration();
    // Clamped, so that a step that jumps over the whole tween still shows its end.
    const double shown = std::clamp(local, 0.0, length);
    // A tween resting at either end is not written again, so others may move its properties meanwhile.
    const bool resting = shown == placed.shownAt && (shown == 0.0 || shown == length);
    if (resting) return;
    placed.shownAt = shown;
    const bool ended = child.RenderPosition(shown, false);
    // Completion is reported once per arrival at the end; moving back off the end clears the flag,
    // so the next arrival reports again.
    if (ended && !placed.ended) {
        placed.ended = true;
        child.CallOnComplete();
    } else if (!ended) {
        placed.ended = false;
    }
}

// Takes the calls after `after` up to and including `upTo`, so adjoining steps never fire one
// twice. They are copied out first, because a callback may add to mCalls or kill the sequence
// while it runs.
void Sequence::FireCalls(double after, double upTo) {
    std::vector<Callback> due;
    for (const auto& call : mCalls)
        if (call.at > after && call.at <= upTo && call.callback) due.push_back(call.callback);
    for (const auto& callback : due) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        } catch (...) {
            Log::Exception("unknown exception in a sequence callback");
        }
        if (IsKilled()) return;
    }
}

void Sequence::RenderCycle(double t, bool forward) {
    const bool freshLoop = forward && (t < mLastT || !mLastForward);
    // A forward pass that jumped back or follows a backward one counts as a new loop; -1 lies
    // before the timeline, so calls placed at 0 fire again too.
    if (freshLoop) mCallsUpTo = -1.0;
    // Going back over the timeline, later tweens are shown first, so that earlier ones have the last word.
    if (t < mLastT) {
        for (std::size_t i = mPlaced.size(); i-- > 0;) RenderChild(mPlaced[i], t);
    } else {
        for (std::size_t i = 0; i < mPlaced.size(); ++i) RenderChild(mPlaced[i], t);
    }
    if (forward) {
        FireCalls(mCallsUpTo, t);
        mCallsUpTo = t;
    }
    mLastT = t;
    mLastForward = forward;
}

void Sequence::RenderEnd(bool atStart) {
    if (atStart) {
        for (std::size_t i = mPlaced.size(); i-- > 0;) RenderChild(mPlaced[i], 0.0);
        return;
    }
    for (std::size_t i = 0; i < mPlaced.size(); ++i) RenderChild(mPlaced[i], mDuration);
    // After a backward pass mCallsUpTo is left over from an earlier forward one, so the range then
    // begins before 0.
    FireCalls(mLastForward ? mCallsUpTo : -1.0, mDuration);
}

}  // namespace engine
