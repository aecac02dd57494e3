#pragma once

#include <string_view>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

/// The tweening engine: makes and runs tweens of named properties (TweenProperties) of Objects.
///
/// A tween starts on its next step after it was made and, when it starts at top level, takes its properties over
/// from every older tween of the same target: the newest tween of a property wins. Tweens run on the frame clock
/// (the frame's update), on real time, or on a clock their owner advances with StepManual.
class TweenEngine {
public:
    /// Moves a property of the target to `end` over `duration` seconds, with the default ease.
    template <class V>
    static Tween* To(Object* target, std::string_view property, V end, float duration) {
        return Create(target, property, Tween::Mode::To, TweenValue::Of(end), {}, duration);
    }
    /// Moves a property of the target by `change` from where it is at the start.
    template <class V>
    static Tween* By(Object* target, std::string_view property, V change, float duration) {
        return Create(target, property, Tween::Mode::By, TweenValue::Of(change), {}, duration);
    }
    /// Moves a Vector3 or Vector2 property along a smooth curve from its value at the start through the points;
    /// a first point equal to the start is not visited twice. It ends exactly on the last point.
    static Tween* Path(Object* target, std::string_view property, std::vector<Vector3> points, float duration);
    static Sequence* NewSequence();

    /// Kills every tween and sequence that moves the object, without completing them; returns how many.
    static int KillTweensOf(const Object* target);
    static bool IsTweening(const Object* target);

    /// Tweens made from now on use this ease unless they set one; linear at launch.
    static void SetDefaultEase(Ease ease) { sDefaultEase = ease; }
    static Ease DefaultEase() { return sDefaultEase; }

    /// Advances the frame-clock and real-time tweens; the frame calls it after the components' updates.
    static void StepFrame();
    /// Advances the tweens on the owner-advanced clock by that many seconds.
    static void StepManual(float seconds);

    /// Tweens and sequences playing or waiting at top level.
    static std::size_t ActiveCount();
    /// Drops every tween, as at launch.
    static void Clear();

private:
    friend class Tween;
    friend class Sequence;

    static Tween* Create(Object* target, std::string_view property, Tween::Mode mode, TweenValue value,
                         std::vector<Vector3> points, float duration);
    static void Play(Ref<TweenBase> tween);
    /// Takes a tween that has not started off the top level, for a sequence; false when it cannot be placed.
    static bool Adopt(TweenBase* tween);
    static void TakeOverProperties(const Tween& newer);
    static void Step(TweenUpdate update, double seconds);
    static void DropFinished();

    static inline Ease sDefaultEase = Ease::Linear;
    static inline int sStepping = 0;
};

}  // namespace engine
