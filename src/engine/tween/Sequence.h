#pragma once

#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine {

/// Tweens placed on one timeline: one after another (Append), together (Join), at a time (Insert), with pauses
/// and calls between them. Tweens placed in a sequence stop being tweens of their own: they do not replace other
/// tweens of their properties, and they move only with the sequence. Made by TweenEngine::NewSequence.
class Sequence final : public TweenBase, public TweenSettings<Sequence> {
public:
    /// After everything placed so far.
    Sequence* Append(TweenBase* tween);
    /// At the same time as the tween placed last.
    Sequence* Join(TweenBase* tween);
    /// At a time from the sequence's start.
    Sequence* Insert(float at, TweenBase* tween);
    Sequence* AppendInterval(float seconds);
    Sequence* AppendCallback(Callback callback);
    Sequence* InsertCallback(float at, Callback callback);
    /// The object the sequence is about, so that killing that object's tweens kills the sequence too. Killing the
    /// tweens of any object that a tween inside moves kills it as well.
    Sequence* SetTarget(Object* target);

    double CycleDuration() const override { return mDuration; }
    bool Targets(const Object* object) const override;

private:
    friend class TweenEngine;
    friend class TweenSettings<Sequence>;
    template <class T, class... A>
    friend auto Make(A&&... args);

    struct Placed {
        Ref<TweenBase> tween;
        double at = 0.0;
        bool ended = false;
        // The position it was last shown at; below zero before it is first shown.
        double shownAt = -1.0;
    };
    struct Call {
        double at = 0.0;
        Callback callback;
    };

    Sequence() = default;

    bool Place(double at, TweenBase* tween);
    static double PlacedLength(const TweenBase& tween);

    void OnStart(bool topLevel) override;
    void RenderCycle(double t, bool forward) override;
    void RenderEnd(bool atStart) override;
    bool LostTarget() const override { return mHadTarget && !mTarget; }

    void RenderChild(Placed& placed, double t);
    void FireCalls(double after, double upTo);

    std::vector<Placed> mPlaced;
    std::vector<Call> mCalls;
    double mDuration = 0.0;
    double mLastAppendAt = 0.0;
    // Where the last render left the timeline (below zero before the first), and how far calls have fired in
    // the current forward loop.
    double mLastT = -1.0;
    bool mLastForward = false;
    double mCallsUpTo = -1.0;
    Weak<Object> mTarget;
    bool mHadTarget = false;
};

}  // namespace engine
