#pragma once

namespace engine {

/// The shapes a tween can follow, in the order their numbers are stored: Linear is 0.
enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

/// An easing equation: t seconds since the start, begin value b, change c, duration d seconds; returns b plus c
/// shaped by t / d. Back and Elastic overshoot on purpose. A zero duration gives b + c.
using EaseFunction = float (*)(float t, float b, float c, float d);

EaseFunction EaseFunctionOf(Ease ease);

/// The eased fraction of the way at t of d seconds: 0 at the start, 1 at the end.
inline float EasedFraction(EaseFunction ease, float t, float d) {
    return ease(t, 0.0f, 1.0f, d);
}

}  // namespace engine
