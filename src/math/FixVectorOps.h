/*
 * Scales, projects and eases vectors in fixed point, keeping no state between calls. Lerp runs
 * through LerpUnclamped, Reflect through ProjectOntoNormalized and SmoothDamp through
 * ClampMagnitude, so a change to one of those three reaches its caller. SmoothDamp's velocity
 * belongs to the caller, who passes the same variable back on the next step.
 */
#pragma once

#include "math/Fix64.h"

// The algorithms that the fixed-point vector types share, written once over any vector with the usual operators,
// Dot, magnitude and normalized.
namespace math::vector_ops {

template <class V>
V Normalized(const V& v, const V& whenZero, Fix64 minMagnitude) {
    const Fix64 m = v.magnitude();
    if (m < minMagnitude) return whenZero;
    return v * (Fix64::One / m);
}

template <class V>
V ClampMagnitude(const V& vector, Fix64 maxLength) {
    const Fix64 m = vector.magnitude();
    if (m <= maxLength) return vector;
    // Keeps the direction: (6, 8) with maxLength 5 has m = 10, so it is scaled by 0.5 to (3, 4).
    return vector * (maxLength / m);
}

template <class V>
V MoveTowards(const V& current, const V& target, Fix64 maxDistanceDelta) {
    const V d = target - current;
    const Fix64 m = d.magnitude();
    if (m < maxDistanceDelta) return target;
    return current + d * (maxDistanceDelta / m);
}

template <class V>
V Project(const V& vector, const V& onNormal) {
    return (onNormal * V::Dot(vector, onNormal)) / onNormal.sqrMagnitude();
}

template <class V>
V ProjectOntoNormalized(const V& vector, const V& onNormalNormalized) {
    return onNormalNormalized * V::Dot(vector, onNormalNormalized);
}

template <class V>
V Reflect(const V& inDirection, const V& inNormal) {
    // inNormal must have length one. (1, -1) against (0, 1) has dot -1, so twice the projection is
    // (0, -2) and the result (1, 1).
    return inDirection - Fix64::Two * ProjectOntoNormalized(inDirection, inNormal);
}

template <class V>
Fix64 AngleRadians(const V& from, const V& to) {
    // Rounding in the two normalized vectors can push the dot product slightly past one, outside
    // the domain of Acos, hence the clamp.
    return Fix64::Acos(Fix64::Clamp(V::Dot(from.normalized(), to.normalized()), Fix64::MinusOne, Fix64::One));
}

template <class V>
V LerpUnclamped(const V& from, const V& to, Fix64 t) {
    return from + (to - from) * t;
}

template <class V>
V Lerp(const V& from, const V& to, Fix64 t) {
    return LerpUnclamped(from, to, Fix64::Max(Fix64::Zero, Fix64::Min(Fix64::One, t)));
}

/// A critically damped spring towards target; stops exactly on it instead of overshooting.
template <class V>
V SmoothDamp(const V& current, V target, V& currentVelocity, Fix64 smoothTime, Fix64 maxSpeed, Fix64 deltaTime) {
    // The single-precision constants 0.0001, 0.48 and 0.235, converted to fixed point.
    constexpr Fix64 cMinSmoothTime = Fix64::FromRaw(429496);
    constexpr Fix64 cSecondOrder = Fix64::FromRaw(2061584256);
    constexpr Fix64 cThirdOrder = Fix64::FromRaw(1009317312);

    const Fix64 s = Fix64::Max(cMinSmoothTime, smoothTime);
    const Fix64 omega = Fix64::Two / s;
    const Fix64 x = omega * deltaTime;
    // Approximates exp(-x) without an exponential: x = 1 gives 1 / 2.715, about 0.368.
    const Fix64 e = Fix64::One / (((Fix64::One + x) + (cSecondOrder * x) * x) + ((cThirdOrder * x) * x) * x);
    V change = current - target;
    const V goal = target;
    change = ClampMagnitude(change, maxSpeed * s);
    // Moved along with the clamped change, so that target + change is still current and a capped
    // step starts from where the value is.
    target = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    V output = target + (change + temp) * e;
    // Positive when output lies beyond goal as seen from current: from 0 to goal 10, an output of
    // 11 gives 10 * 1.
    if (V::Dot(goal - current, output - goal) > Fix64::Zero) {
        output = goal;
        currentVelocity = (goal - goal) / deltaTime;
    }
    return output;
}

}  // namespace math::vector_ops
