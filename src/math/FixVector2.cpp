/*
 * Carries the non-inline operations of a two-component fixed-point vector. Most hand their
 * arguments to the vector_ops helpers, which the three- and four-component vectors also call, so a
 * change there reaches all three sizes. Slerp and RotateTowards do their own work: both take
 * lengths and two perpendicular axes from MakeTurnBasis, then rebuild a vector from an angle and a
 * length.
 */
#include "math/FixVector2.h"

#include <fmt/format.h>

#include <stdexcept>

#include "math/FixVectorOps.h"
#include "math/FloatText.h"

namespace math {
namespace {

constexpr int cTextDigits = 1;

/// The unit direction perpendicular to a on b's side, and the cosine between them (both unit length).
struct TurnBasis {
    FixVector2 a;
    FixVector2 perpendicular;
    Fix64 cosine;
};

// Returns the lengths through the reference parameters. Both inputs need a nonzero length, since
// dividing by a zero one raises DivideByZeroError.
TurnBasis MakeTurnBasis(FixVector2 from, FixVector2 to, Fix64& fromLength, Fix64& toLength) {
    fromLength = from.magnitude();
    toLength = to.magnitude();
    const FixVector2 a = from / fromLength;
    const FixVector2 b = to / toLength;
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, outside the
    // domain of the callers' Acos.
    const Fix64 c = Fix64::Clamp(FixVector2::Dot(a, b), Fix64::MinusOne, Fix64::One);
    // Removing a's share of b leaves the part at right angles: a = (1, 0) and b = (0.6, 0.8) give
    // c = 0.6, a remainder of (0, 0.8) and a perpendicular of (0, 1). For parallel inputs a
    // remainder below the threshold normalises to zero, so just the cosine term counts.
    return {a, (b - a * c).normalized(), c};
}

}  // namespace

Fix64& FixVector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("FixVector2 index");
}

Fix64 FixVector2::operator[](int index) const {
    // The cast shares one range check between both overloads; the element is only read and
    // returned by value.
    return const_cast<FixVector2&>(*this)[index];
}

FixVector2 FixVector2::normalized() const {
    return vector_ops::Normalized(*this, zero, MinNormalizeMagnitude);
}

FixVector2 FixVector2::Lerp(FixVector2 from, FixVector2 to, Fix64 t) {
    return vector_ops::Lerp(from, to, t);
}

FixVector2 FixVector2::LerpUnclamped(FixVector2 from, FixVector2 to, Fix64 t) {
    return vector_ops::LerpUnclamped(from, to, t);
}

FixVector2 FixVector2::ClampMagnitude(FixVector2 vector, Fix64 maxLength) {
    return vector_ops::ClampMagnitude(vector, maxLength);
}

FixVector2 FixVector2::MoveTowards(FixVector2 current, FixVector2 target, Fix64 maxDistanceDelta) {
    return vector_ops::MoveTowards(current, target, maxDistanceDelta);
}

FixVector2 FixVector2::Project(FixVector2 vector, FixVector2 onNormal) {
    return vector_ops::Project(vector, onNormal);
}

FixVector2 FixVector2::ProjectOntoNormalized(FixVector2 vector, FixVector2 onNormalNormalized) {
    return vector_ops::ProjectOntoNormalized(vector, onNormalNormalized);
}

FixVector2 FixVector2::Reflect(FixVector2 inDirection, FixVector2 inNormal) {
    return vector_ops::Reflect(inDirection, inNormal);
}

FixVector2 FixVector2::Exclude(FixVector2 excludeThis, FixVector2 fromThat) {
    return fromThat - Project(fromThat, excludeThis);
}

Fix64 FixVector2::AngleRadians(FixVector2 from, FixVector2 to) {
    return vector_ops::AngleRadians(from, to);
}

FixVector2 FixVector2::Slerp(FixVector2 from, FixVector2 to, Fix64 t) {
    const Fix64 clampedT = Fix64::Clamp(t, Fix64::Zero, Fix64::One);
    Fix64 fromLength, toLength;
    const TurnBasis basis = MakeTurnBasis(from, to, fromLength, toLength);
    // From (2, 0) to (0, 4) at t = 0.5 the cosine is 0, theta is a quarter of pi and the length is
    // 3, giving about (2.12, 2.12).
    const Fix64 theta = Fix64::Acos(basis.cosine) * clampedT;
    const Fix64 length = Fix64::Lerp(fromLength, toLength, clampedT);
    return length * (basis.a * Fix64::Cos(theta) + basis.perpendicular * Fix64::Sin(theta));
}

FixVector2 FixVector2::RotateTowards(FixVector2 from, FixVector2 to, Fix64 maxRadiansDelta, Fix64 maxMagnitudeDelta) {
    Fix64 fromLength, toLength;
    const TurnBasis basis = MakeTurnBasis(from, to, fromLength, toLength);
    const Fix64 angle = Fix64::Acos(basis.cosine);
    const Fix64 delta = toLength - fromLength;
    Fix64 step = delta;
    // The limit takes the sign of the change: going from length 5 to 2 with a limit of 1, delta is
    // -3, step is -1 and the new length is 4.
    if (Fix64::Abs(delta) > maxMagnitudeDelta) step = delta < Fix64::Zero ? -maxMagnitudeDelta : maxMagnitudeDelta;
    const Fix64 newLength = fromLength + step;
    const Fix64 rotation = angle > maxRadiansDelta ? maxRadiansDelta : angle;
    // The vector is rebuilt even when neither limit applies, so it can differ from the target by
    // rounding.
    return newLength * (basis.a * Fix64::Cos(rotation) + basis.perpendicular * Fix64::Sin(rotation));
}

FixVector2 FixVector2::SmoothDamp(FixVector2 current, FixVector2 target, FixVector2& currentVelocity, Fix64 smoothTime,
                                  Fix64 maxSpeed, Fix64 deltaTime) {
    return vector_ops::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::string FixVector2::ToString() const {
    return fmt::format("({}, {})", FormatFixed(static_cast<float>(x), cTextDigits),
                       FormatFixed(static_cast<float>(y), cTextDigits));
}

std::string FixVector2::ToString(std::string_view format) const {
    return fmt::format("({}, {})", x.ToString(format), y.ToString(format));
}

}  // namespace math
