/*
 * Exercises fixed-point two- and three-component vectors on exact results, saturation, rounding
 * and error cases. Exact inputs such as the 3-4-5 triangle are compared with EXPECT_EQ, while
 * results that pass through division or trigonometry mostly go through a tolerance on doubles.
 * Several functions change their arguments in place, so those cases first build named local
 * vectors and then check both the return value and what was written back. The cases share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include "math/DivideByZeroError.h"
#include "math/FFixedPointHelpers.h"
#include "math/FixVector2.h"
#include "math/FixVector3.h"

namespace {

using math::Fix64;
using math::FixVector2;
using math::FixVector3;

Fix64 F(double v) {
    return Fix64::Make(v);
}
FixVector3 V(double x, double y, double z) {
    return FixVector3::Make(x, y, z);
}

// Compares the components one at a time, so a failure names the axis, and prints the whole actual
// vector beside it.
void ExpectNear(const FixVector3& actual, const FixVector3& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(static_cast<double>(actual.x), static_cast<double>(expected.x), tolerance) << actual.ToString("G");
    EXPECT_NEAR(static_cast<double>(actual.y), static_cast<double>(expected.y), tolerance) << actual.ToString("G");
    EXPECT_NEAR(static_cast<double>(actual.z), static_cast<double>(expected.z), tolerance) << actual.ToString("G");
}

TEST(FixVector, MagnitudeSaturatesAndNormalisationHasAFloor) {
    EXPECT_EQ(FixVector2(Fix64(3), Fix64(4)).magnitude(), Fix64::Five);
    // The squared length, 1e10, does not fit in Fix64, so the sum stops at MaxValue and the root
    // is taken of that. A length near this limit is therefore a cap and not the true length.
    EXPECT_EQ(FixVector3(Fix64(100000), Fix64::Zero, Fix64::Zero).magnitude(), Fix64::Sqrt(Fix64::MaxValue));
    EXPECT_EQ(FixVector3::zero.normalized(), FixVector3::zero);
    FixVector3 zero;
    EXPECT_EQ(zero.NormalizeAndGetLength(), Fix64::Zero);
    EXPECT_EQ(zero, FixVector3::zero);
    // Raw 65536 is 2^-16, whose square is exactly one raw step of 2^-32; its root is 2^-16 again
    // and the quotient is 1. Raw 60000 squares to about 0.84 of a step, below the floor, and must
    // give the zero vector rather than a division error.
    EXPECT_EQ(FixVector3(Fix64::FromRaw(60000), Fix64::Zero).normalized(), FixVector3::zero);
    EXPECT_EQ(FixVector3(Fix64::FromRaw(65536), Fix64::Zero).normalized(), FixVector3::right);
    EXPECT_EQ(FixVector3::zero.NormalizedOrDefault(FixVector3::up), FixVector3::up);
    FixVector3 v(Fix64(3), Fix64::Zero, Fix64(4));
    // The return value is the length before scaling, 5, while v itself is overwritten with (3/5,
    // 0, 4/5).
    EXPECT_EQ(v.NormalizeAndGetLength(), Fix64::Five);
    ExpectNear(v, V(0.6, 0, 0.8));
    // The height of 7 must not count: sqrt(9 + 16) is 5, and the direction has y set to 0.
    EXPECT_EQ(FixVector3(Fix64(3), Fix64(7), Fix64(4)).magnitudeXZ(), Fix64::Five);
    ExpectNear(FixVector3(Fix64(3), Fix64(7), Fix64(4)).GetDirectionXZ(), V(0.6, 0, 0.8));
    EXPECT_EQ(FixVector2::zero.normalized(), FixVector2::zero);
}

TEST(FixVector, OperatorsAndProducts) {
    const FixVector3 a = V(1, 2, 3);
    EXPECT_EQ(FixVector3(Fix64::One, Fix64::Two).z, Fix64::Zero);
    EXPECT_EQ(a / 2, a * Fix64::Half);
    EXPECT_THROW(a / Fix64::Zero, math::DivideByZeroError);
    EXPECT_EQ(FixVector3::Cross(FixVector3::right, FixVector3::up), FixVector3::forward);
    EXPECT_EQ(FixVector3::Dot(a, V(4, -5, 6)), Fix64(12));
    EXPECT_EQ(V(2, 0, 0).DistanceSqr(FixVector3::zero), Fix64::Four);
    EXPECT_EQ(FixVector3::DistanceXZ(V(0, 9, 0), V(3, -9, 4)), Fix64::Five);
    // Negation and addition stop at the limits for each component; wrapping around would turn a
    // huge vector into one pointing the opposite way.
    EXPECT_EQ(-FixVector3::MinValue, FixVector3::MaxValue);
    EXPECT_EQ(FixVector3::MaxValue + FixVector3::one, FixVector3::MaxValue);
    EXPECT_EQ(FixVector3::Scale(a, V(2, 2, -1)), V(2, 4, -3));
    EXPECT_EQ(FixVector3::Max(a, V(3, 0, 3)), V(3, 2, 3));
    EXPECT_EQ(FixVector3::Min(a, V(3, 0, 3)), V(1, 0, 3));

    FixVector3 indexed = a;
    indexed[2] = Fix64::Ten;
    EXPECT_EQ(indexed.z, Fix64::Ten);
    EXPECT_THROW(indexed[3], std::out_of_range);
    // Only the sign matters: on Z, 3 against 5 is negative, and on X, 1 against 0 is positive. An
    // axis value outside the enumeration throws just as a bad index does.
    EXPECT_LT(a.CompareAxis(math::FAxis::Z, V(0, 0, 5)), 0);
    EXPECT_GT(a.CompareAxis(math::FAxis::X, V(0, 0, 5)), 0);
    EXPECT_THROW(a.CompareAxis(static_cast<math::FAxis>(3), a), std::out_of_range);
    FixVector2 v2;
    EXPECT_THROW(v2[-1], std::out_of_range);
}

TEST(FixVector, EqualityToleranceAndHash) {
    const FixVector3 a = V(1, 2, 3);
    // Equality has no tolerance: a single raw step on one component makes two vectors differ.
    EXPECT_NE(a, a + FixVector3(Fix64::FromRaw(1), Fix64::Zero));
    const Fix64 b = F(7.25);
    // Equal x and y cancel out in the hash, so (1.5, 1.5, 7.25) hashes like 7.25 alone.
    EXPECT_EQ(FixVector3(F(1.5), F(1.5), b).GetHashCode(), b.GetHashCode());
    const FixVector3 offset = a + FixVector3(Fix64::Epsilon, Fix64::Zero);
    // The gap is exactly the tolerance, which separates the comparisons: ApproximatelyEquals
    // includes the limit, whereas CloseToEqual and EpsilonEqual exclude it.
    EXPECT_TRUE(a.ApproximatelyEquals(offset, Fix64::Epsilon));
    EXPECT_FALSE(FixVector3::CloseToEqual(a, offset, Fix64::Epsilon));
    EXPECT_FALSE(FixVector3::EpsilonEqual(a, offset));
    EXPECT_TRUE(FixVector3::EpsilonEqualXZ(a, a + V(0, 5, 0)));
    EXPECT_EQ(FixVector3(F(1.5), Fix64(-2), Fix64::Zero).ToString(), "(1.5, -2.0, 0.0)");
    // 0.25 is exact in binary, so printing 0.3 shows that a half goes up here and not to the even
    // digit, which would give 0.2.
    EXPECT_EQ(FixVector2(F(0.25), F(-0.05)).ToString(), "(0.3, -0.1)");
    EXPECT_EQ(FixVector3(F(1.5), Fix64(-2), Fix64::Zero).ToString("F2"), "(1.50, -2.00, 0.00)");
}

TEST(FixVector, InterpolationAndMotion) {
    const FixVector3 a = V(1, 2, 3), b = V(5, -2, 0);
    // Lerp limits the factor to 0..1, so 2 yields b and -1 yields a. LerpUnclamped runs on past b:
    // 1 + 2 * 4 = 9, 2 - 2 * 4 = -6, 3 - 2 * 3 = -3.
    EXPECT_EQ(FixVector3::Lerp(a, b, Fix64::Two), b);
    EXPECT_EQ(FixVector3::Lerp(a, b, Fix64::MinusOne), a);
    ExpectNear(FixVector3::LerpUnclamped(a, b, Fix64::Two), V(9, -6, -3));

    const FixVector3 p = V(0, 0, 0), q = V(3, 0, 4);
    // The points are 5 apart. A step of 10 lands on the target without overshooting, a step of 5
    // has the factor 5/5 = 1, and a step of 1 covers a fifth of the way.
    EXPECT_EQ(FixVector3::MoveTowards(p, q, Fix64::Ten), q);
    EXPECT_EQ(FixVector3::MoveTowards(p, q, Fix64::Five), p + (q - p) * (Fix64::Five / Fix64::Five));
    ExpectNear(FixVector3::MoveTowards(p, q, Fix64::One), V(0.6, 0, 0.8));
    // Being at the target already is no shortcut when the step is also zero: the distance of 0 is
    // still used as a divisor and throws.
    EXPECT_THROW(FixVector3::MoveTowards(p, p, Fix64::Zero), math::DivideByZeroError);
    EXPECT_EQ(FixVector3::ClampMagnitude(q, Fix64::Ten), q);
    ExpectNear(FixVector3::ClampMagnitude(q, Fix64::One), V(0.6, 0, 0.8));

    FixVector3 velocity = V(10, 0, 0);  // fast enough that one step passes the target
    const FixVector3 target = V(0.001, 0, 0);
    // Passing the target must snap to it exactly and clear the velocity, which is both input and
    // output; leftover speed would carry the next call beyond the target.
    EXPECT_EQ(FixVector3::SmoothDamp(p, target, velocity, F(0.1), Fix64(1000), Fix64::One), target);
    EXPECT_EQ(velocity, FixVector3::zero);
    // A failed EXPECT does not stop the test, so the reset keeps the next case starting from rest
    // whatever happened above.
    velocity = FixVector3::zero;
    const FixVector3 step = FixVector3::SmoothDamp(p, V(10, 0, 0), velocity, Fix64::One, Fix64(1000), F(0.1));
    EXPECT_GT(step.x, Fix64::Zero);
    EXPECT_LT(step.x, Fix64::One);
    EXPECT_GT(velocity.x, Fix64::Zero);
}

TEST(FixVector, ProjectionsAndAngles) {
    const FixVector3 v = V(3, 4, 0);
    // The axis need not have unit length: the dot product 6 over the squared length 4 is 1.5, and
    // 1.5 * 2 gives 3.
    EXPECT_EQ(FixVector3::Project(v, V(2, 0, 0)), V(3, 0, 0));
    EXPECT_EQ(FixVector3::ProjectOnPlane(v, FixVector3::up), V(3, 0, 0));
    EXPECT_THROW(FixVector3::Project(v, FixVector3::zero), math::DivideByZeroError);
    EXPECT_EQ(FixVector3::Reflect(V(1, -1, 0), FixVector3::up), V(1, 1, 0));
    // The direction to remove comes first and the vector second, the reverse of Project: (3, 4)
    // without its part along right is (0, 4).
    EXPECT_EQ(FixVector2::Exclude(FixVector2::right, FixVector2(Fix64(3), Fix64(4))),
              FixVector2(Fix64::Zero, Fix64(4)));
    // A zero vector has no direction, yet no error is raised: the cosine counts as 0, which gives
    // about 90 degrees.
    EXPECT_EQ(FixVector3::Angle(FixVector3::zero, FixVector3::right), Fix64::Rad2Deg * Fix64::Acos(Fix64::Zero));
    EXPECT_NEAR(static_cast<double>(FixVector3::Angle(FixVector3::right, FixVector3::up)), 90, 1e-3);
    EXPECT_NEAR(static_cast<double>(FixVector2::AngleRadians(FixVector2::right, FixVector2::left)), M_PI, 1e-3);

    FixVector3 normal = V(0, 2, 0), tangent = V(1, 1, 0), binormal = V(1, 1, 1);
    // Works in place and in argument order. The normal is only scaled to (0, 1, 0); the tangent
    // loses its part along the normal, (1, 1, 0) to (1, 0, 0); the binormal loses its parts along
    // both, leaving (0, 0, 1).
    FixVector3::OrthoNormalize(normal, tangent, binormal);
    EXPECT_EQ(normal, FixVector3::up);
    EXPECT_EQ(tangent, FixVector3::right);
    EXPECT_EQ(binormal, FixVector3::forward);
    FixVector3 zeroNormal = FixVector3::zero, anyTangent = FixVector3::one;
    EXPECT_THROW(FixVector3::OrthoNormalize(zeroNormal, anyTangent), math::DivideByZeroError);
}

TEST(FixVector, TurningIn2D) {
    const FixVector2 halfway = FixVector2::Slerp(FixVector2::right, FixVector2::left, Fix64::Half);
    // Opposite directions leave no perpendicular part to turn through, so only the cosine term
    // remains and the halfway vector nearly vanishes instead of having length 1.
    EXPECT_EQ(halfway, FixVector2(Fix64::Cos(Fix64::Acos(Fix64::MinusOne) * Fix64::Half), Fix64::Zero));
    const FixVector2 quarter = FixVector2::Slerp(FixVector2::right, FixVector2(Fix64::Zero, Fix64::Two), Fix64::Half);
    // Length and direction are blended separately: halfway between lengths 1 and 2 is 1.5, and
    // halfway through the right angle x equals y.
    EXPECT_NEAR(static_cast<double>(quarter.magnitude()), 1.5, 1e-3);
    EXPECT_NEAR(static_cast<double>(quarter.x), static_cast<double>(quarter.y), 1e-3);

    // The two limits apply independently: the angle advances 45 of the 90 degrees, and the length
    // grows by 0.5 from 1 towards 2.
    const FixVector2 turned = FixVector2::RotateTowards(FixVector2::right, FixVector2(Fix64::Zero, Fix64::Two),
                                                        Fix64::PiOver2 / 2, Fix64::Half);
    EXPECT_NEAR(static_cast<double>(turned.magnitude()), 1.5, 1e-3);
    EXPECT_NEAR(static_cast<double>(turned.x), 1.5 * std::cos(M_PI / 4), 1e-3);
    EXPECT_NEAR(static_cast<double>(turned.y), 1.5 * std::sin(M_PI / 4), 1e-3);
    EXPECT_THROW(FixVector2::Slerp(FixVector2::zero, FixVector2::right, Fix64::Half), math::DivideByZeroError);
}

TEST(FixVector, EngineConversions) {
    const engine::Vector3 v(1.5f, -2.25f, 0.1f);
    const FixVector3 fixed = math::FFixedPointHelpers::ToFixVector3(v);
    // The float nearest to 0.1 is slightly larger than 0.1, and 32 fraction bits hold it exactly
    // as this raw value. That is why the way back can be compared without a tolerance.
    EXPECT_EQ(fixed.z.RawValue(), 429496736);
    EXPECT_EQ(math::FFixedPointHelpers::ToVector3(fixed), v);
}

}  // namespace
