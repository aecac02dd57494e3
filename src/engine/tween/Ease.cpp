/*
 * Computes the easing curves and picks one by its Ease number. Callers get a plain function
 * pointer from a table whose entries are wrapped by GuardZeroDuration, so the curves themselves
 * divide by d unchecked. The In and Out forms work on t / d, often shifted to run from -1 to 0.
 * Apart from Sine and Bounce, the in-out forms rescale time to run from 0 to 2 and switch formula
 * at 1, where both halves meet at b + c / 2.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float cPi = 3.14159265358979323846f;
constexpr float cHalfPi = cPi * 0.5f;
// Overshoot of the Back eases, and its widening for the in-out form.
constexpr float cBackOvershoot = 1.70158f;
constexpr float cBackInOutWidening = 1.525f;
// Period of the Elastic eases as a fraction of the duration; the in-out form stretches it.
constexpr float cElasticPeriod = 0.3f;
constexpr float cElasticInOutStretch = 1.5f;
// Steepness of the Expo eases: 2^10 from the start to the end.
constexpr float cExpoPower = 10.0f;

// The four arcs of the Bounce ease and their heights.
constexpr float cBounceScale = 7.5625f;
// The scale is this span squared (2.75 * 2.75 = 7.5625), so the first arc reaches exactly 1 at t =
// 1 / 2.75. Changing one without the other would break the joins between the arcs.
constexpr float cBounceSpan = 2.75f;

float Linear(float t, float b, float c, float d) {
    return c * t / d + b;
}

float SineIn(float t, float b, float c, float d) {
    return -c * std::cos(t / d * cHalfPi) + c + b;
}
float SineOut(float t, float b, float c, float d) {
    return c * std::sin(t / d * cHalfPi) + b;
}
float SineInOut(float t, float b, float c, float d) {
    return -c * 0.5f * (std::cos(cPi * t / d) - 1.0f) + b;
}

float QuadIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float QuadOut(float t, float b, float c, float d) {
    t /= d;
    // Halfway, t is 0.5 and -(0.5 * -1.5) = 0.75 of c is covered, against 0.25 for QuadIn.
    return -c * t * (t - 2.0f) + b;
}
float QuadInOut(float t, float b, float c, float d) {
    t /= d * 0.5f;
    if (t < 1.0f) return c * 0.5f * t * t + b;
    // Shifted by 1, not by 2 as in the higher powers, since this half reuses the form of QuadOut:
    // t = 0 gives c / 2 and t = 1 gives c.
    t -= 1.0f;
    return -c * 0.5f * (t * (t - 2.0f) - 1.0f) + b;
}

float CubicIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float CubicOut(float t, float b, float c, float d) {
    // With t running from -1 to 0, the odd power rises from -1 to 0, and adding 1 turns that into
    // 0 to 1.
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float CubicInOut(float t, float b, float c, float d) {
    t /= d * 0.5f;
    if (t < 1.0f) return c * 0.5f * t * t * t + b;
    t -= 2.0f;
    return c * 0.5f * (t * t * t + 2.0f) + b;
}

float QuartIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float QuartOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    // An even power loses the sign of t and falls from 1 to 0, hence the negated c and the -1
    // where the odd powers add 1.
    return -c * (t * t * t * t - 1.0f) + b;
}
float QuartInOut(float t, float b, float c, float d) {
    t /= d * 0.5f;
    if (t < 1.0f) return c * 0.5f * t * t * t * t + b;
    t -= 2.0f;
    return -c * 0.5f * (t * t * t * t - 2.0f) + b;
}

float QuintIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float QuintOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}
float QuintInOut(float t, float b, float c, float d) {
    t /= d * 0.5f;
    if (t < 1.0f) return c * 0.5f * t * t * t * t * t + b;
    t -= 2.0f;
    return c * 0.5f * (t * t * t * t * t + 2.0f) + b;
}

float ExpoIn(float t, float b, float c, float d) {
    // At t = 0 the formula would still give 2^-10, about a thousandth of c, so the exact start is
    // returned instead; at t = d the power is 1 and needs no such case.
    return t == 0.0f ? b : c * std::pow(2.0f, cExpoPower * (t / d - 1.0f)) + b;
}
float ExpoOut(float t, float b, float c, float d) {
    // The mirrored case: here it is the end that the formula misses by 2^-10 of c.
    return t == d ? b + c : c * (1.0f - std::pow(2.0f, -cExpoPower * t / d)) + b;
}
float ExpoInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    t /= d * 0.5f;
    if (t < 1.0f) return c * 0.5f * std::pow(2.0f, cExpoPower * (t - 1.0f)) + b;
    return c * 0.5f * (2.0f - std::pow(2.0f, -cExpoPower * (t - 1.0f))) + b;
}

float CircIn(float t, float b, float c, float d) {
    // t must not pass d: the root's argument turns negative there and the result is NaN.
    t /= d;
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float CircOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float CircInOut(float t, float b, float c, float d) {
    t /= d * 0.5f;
    if (t < 1.0f) return -c * 0.5f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c * 0.5f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

// Elastic: a sine wave of period p under an exponential envelope, its phase chosen so that it meets b and b + c.
float ElasticIn(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float period = d * cElasticPeriod;
    const float phase = period / 4.0f;
    t -= 1.0f;
    // t * d goes back to seconds, the unit of the period. At the end the sine's argument is a
    // quarter turn back, so the sine is -1 and the envelope 1, which gives b + c.
    return -(c * std::pow(2.0f, cExpoPower * t) * std::sin((t * d - phase) * (2.0f * cPi) / period)) + b;
}
float ElasticOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float period = d * cElasticPeriod;
    const float phase = period / 4.0f;
    return c * std::pow(2.0f, -cExpoPower * t) * std::sin((t * d - phase) * (2.0f * cPi) / period) + c + b;
}
float ElasticInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d * 0.5f;
    if (t == 2.0f) return b + c;
    const float period = d * (cElasticPeriod * cElasticInOutStretch);
    const float phase = period / 4.0f;
    // t now runs from -1 to 1. At 0 the envelope peaks and the wave is -1, so both branches below
    // give b + c / 2.
    t -= 1.0f;
    const float wave = std::sin((t * d - phase) * (2.0f * cPi) / period);
    if (t < 0.0f) return -0.5f * (c * std::pow(2.0f, cExpoPower * t) * wave) + b;
    return c * std::pow(2.0f, -cExpoPower * t) * wave * 0.5f + c + b;
}

float BackIn(float t, float b, float c, float d) {
    t /= d;
    // The bracket is negative until t is about 0.63, which makes the curve dip below b first: at t
    // = 0.5 it stands at 0.25 * -0.351, about -0.088 of c.
    return c * t * t * ((cBackOvershoot + 1.0f) * t - cBackOvershoot) + b;
}
float BackOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * ((cBackOvershoot + 1.0f) * t + cBackOvershoot) + 1.0f) + b;
}
float BackInOut(float t, float b, float c, float d) {
    // About 2.595. Each half is scaled by c / 2, which would halve the swing; the larger s brings
    // it back to about a tenth of c, as in BackIn.
    const float s = cBackOvershoot * cBackInOutWidening;
    t /= d * 0.5f;
    if (t < 1.0f) return c * 0.5f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c * 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

float BounceOut(float t, float b, float c, float d) {
    t /= d;
    if (t < 1.0f / cBounceSpan) return c * (cBounceScale * t * t) + b;
    if (t < 2.0f / cBounceSpan) {
        // Measures t from the middle of the arc, where it is lowest at 0.75. At either edge t is
        // 0.5 / 2.75 away, which adds 0.25 and so touches 1 again. The later arcs do the same with
        // 0.0625 + 0.9375 and 0.015625 + 0.984375.
        t -= 1.5f / cBounceSpan;
        return c * (cBounceScale * t * t + 0.75f) + b;
    }
    if (t < 2.5f / cBounceSpan) {
        t -= 2.25f / cBounceSpan;
        return c * (cBounceScale * t * t + 0.9375f) + b;
    }
    t -= 2.625f / cBounceSpan;
    return c * (cBounceScale * t * t + 0.984375f) + b;
}
float BounceIn(float t, float b, float c, float d) {
    // BounceOut run backwards in time and flipped in value. It is asked for with a begin value of
    // 0, so that b is not flipped along with it.
    return c - BounceOut(d - t, 0.0f, c, d) + b;
}
float BounceInOut(float t, float b, float c, float d) {
    // Each half plays a full bounce at double speed and half height: t = d / 4 shows BounceIn at d
    // / 2.
    if (t < d * 0.5f) return BounceIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return BounceOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

// The curve is a template argument, so each one gets its own plain function that fits EaseFunction
// without captured state. A negative or NaN duration also goes straight to b + c.
template <EaseFunction F>
float GuardZeroDuration(float t, float b, float c, float d) {
    return d > 0.0f ? F(t, b, c, d) : b + c;
}

// Indexed by the number of the Ease, so the order must match the enum exactly. An entry left out
// at the end would be a null pointer.
constexpr std::array<EaseFunction, 31> cEaseTable = {
    GuardZeroDuration<Linear>,       GuardZeroDuration<SineIn>,    GuardZeroDuration<SineOut>,
    GuardZeroDuration<SineInOut>,    GuardZeroDuration<QuadIn>,    GuardZeroDuration<QuadOut>,
    GuardZeroDuration<QuadInOut>,    GuardZeroDuration<CubicIn>,   GuardZeroDuration<CubicOut>,
    GuardZeroDuration<CubicInOut>,   GuardZeroDuration<QuartIn>,   GuardZeroDuration<QuartOut>,
    GuardZeroDuration<QuartInOut>,   GuardZeroDuration<QuintIn>,   GuardZeroDuration<QuintOut>,
    GuardZeroDuration<QuintInOut>,   GuardZeroDuration<ExpoIn>,    GuardZeroDuration<ExpoOut>,
    GuardZeroDuration<ExpoInOut>,    GuardZeroDuration<CircIn>,    GuardZeroDuration<CircOut>,
    GuardZeroDuration<CircInOut>,    GuardZeroDuration<ElasticIn>, GuardZeroDuration<ElasticOut>,
    GuardZeroDuration<ElasticInOut>, GuardZeroDuration<BackIn>,    GuardZeroDuration<BackOut>,
    GuardZeroDuration<BackInOut>,    GuardZeroDuration<BounceIn>,  GuardZeroDuration<BounceOut>,
    GuardZeroDuration<BounceInOut>,
};

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
    // A negative number turns into a huge index here, so the single test below covers both sides;
    // anything out of range becomes Linear.
    const auto index = static_cast<std::size_t>(ease);
    return index < cEaseTable.size() ? cEaseTable[index] : cEaseTable[0];
}

}  // namespace engine
