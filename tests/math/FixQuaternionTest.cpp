/*
 * Checks fixed-point quaternions against GLM in double precision and against values worked by
 * hand. Since q and -q describe one rotation, some comparisons first bring the expected value to
 * the same side, while others insist on the sign. Two tolerances run through the tests: a tight
 * one for plain arithmetic and a loose one for results that pass through the arc functions. The
 * worked cases cover the places where a formula breaks down, such as opposite directions, a
 * straight-up pitch, angles near zero and unit quaternions rounded slightly past one.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include <stdexcept>

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/DivideByZeroError.h"
#include "math/FixedPointGlm.h"
#include "math/FixedPointTestValues.h"

namespace {

using fixed_point_glm::D;
using fixed_point_glm::G;
using fixed_point_test::V;
using math::Fix64;
using math::FixMatrix4x4;
using math::FixQuaternion;
using math::FixVector3;

constexpr double cRounding = 1e-7;
/// What Atan2, Asin and Acos allow.
constexpr double cArcTolerance = 0.005;
// Sine and cosine of 45 degrees, the half angle of a quarter turn. It is const because std::sqrt
// is not portably constexpr.
const double cHalfRoot = std::sqrt(0.5);

void ExpectNear(const FixQuaternion& actual, double x, double y, double z, double w, double tolerance = cRounding) {
    EXPECT_NEAR(D(actual.x), x, tolerance) << actual.ToString("G");
    EXPECT_NEAR(D(actual.y), y, tolerance) << actual.ToString("G");
    EXPECT_NEAR(D(actual.z), z, tolerance) << actual.ToString("G");
    EXPECT_NEAR(D(actual.w), w, tolerance) << actual.ToString("G");
}

void ExpectNear(const FixQuaternion& actual, const glm::dquat& expected, double tolerance = cRounding) {
    ExpectNear(actual, expected.x, expected.y, expected.z, expected.w, tolerance);
}

/// The same rotation: q or -q.
void ExpectSameRotation(const FixQuaternion& actual, glm::dquat expected, double tolerance = cRounding) {
    // A negative dot product means that the two lie on opposite sides, so the expected value is
    // flipped before the components are compared.
    if (glm::dot(G(actual), expected) < 0) expected = -expected;
    ExpectNear(actual, expected, tolerance);
}

void ExpectNear(const FixVector3& actual, const glm::dvec3& expected, double tolerance = cRounding) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(D(actual[i]), expected[i], tolerance) << actual.ToString("G");
}

TEST(FixQuaternion, ProductsAndRotationsAgreeWithGlm) {
    fixed_point_glm::RandomInput input(3);
    for (int i = 0; i < 200; ++i) {
        const FixQuaternion a = input.Rotation();
        const FixQuaternion b = input.Rotation();
        ExpectNear(a * b, G(a) * G(b));
        // Division multiplies by the conjugate, which for a unit quaternion is the inverse.
        ExpectNear(a / b, G(a) * glm::conjugate(G(b)));
        ExpectNear(FixQuaternion::Inverse(a), glm::inverse(G(a)));
        const FixVector3 p = input.Vector(-10, 10);
        ExpectNear(a * p, G(a) * G(p), 1e-6);

        const FixVector3 axis = input.Direction();
        const Fix64 angle = input.Fix(-6, 6);
        // GLM uses the axis as given, without normalizing it, so the input has to be a direction
        // of length one.
        ExpectNear(FixQuaternion::AngleAxisRads(angle, axis), glm::angleAxis(D(angle), G(axis)));

        const FixVector3 from = input.Direction();
        const FixVector3 to = input.Direction();
        ExpectSameRotation(FixQuaternion::FromToRotation(from, to), glm::rotation(G(from), G(to)), 1e-6);
        ExpectSameRotation(FixQuaternion::CreateFromRotationMatrix(FixMatrix4x4::Rotate(a)), G(a), 1e-6);
        // The shorter arc is found by turning from around here and to around in GLM: the same rotation.
        ExpectSameRotation(FixQuaternion::SlerpUnclamped(a, b, Fix64::Make(0.3)), glm::slerp(G(a), G(b), 0.3),
                           cArcTolerance);
        // Twice an angle from Acos.
        EXPECT_NEAR(D(FixQuaternion::AngleRads(a, b)), 2 * std::acos(glm::dot(G(a), G(b))), 2 * cArcTolerance);
    }
}

TEST(FixQuaternion, EulerAnglesComeBackWithinTheArcFunctionsAccuracy) {
    fixed_point_glm::RandomInput input(4);
    for (int i = 0; i < 200; ++i) {
        // Pitch stays within 80 degrees of level because near 90 yaw and roll turn about the same
        // axis and can't be told apart. Yaw and roll stop at 359, short of a full turn, where an
        // angle could come back as 0.
        const double pitch = input.Uniform(-80, 80), yaw = input.Uniform(0, 359), roll = input.Uniform(0, 359);
        const FixQuaternion q = FixQuaternion::Euler(Fix64::Make(pitch), Fix64::Make(yaw), Fix64::Make(roll));
        // Read from the right: roll about z is applied first, then pitch about x, then yaw about
        // y.
        const glm::dquat expected = glm::angleAxis(glm::radians(yaw), glm::dvec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(pitch), glm::dvec3(1, 0, 0)) *
                                    glm::angleAxis(glm::radians(roll), glm::dvec3(0, 0, 1));
        ExpectNear(q, expected, 1e-6);
        const FixVector3 back = q.eulerAnglesRads();
        // Angles are reported from 0 to 360, so a pitch of -30 comes back as 330.
        const double wrappedPitch = pitch < 0 ? pitch + 360 : pitch;
        EXPECT_NEAR(D(back.x), glm::radians(wrappedPitch), cArcTolerance) << pitch;
        EXPECT_NEAR(D(back.y), glm::radians(yaw), cArcTolerance) << yaw;
        EXPECT_NEAR(D(back.z), glm::radians(roll), cArcTolerance) << roll;
    }
}

TEST(FixQuaternion, WorkedEulerValues) {
    ExpectNear(FixQuaternion::Euler(Fix64::Zero, Fix64(90), Fix64::Zero), 0, cHalfRoot, 0, cHalfRoot);
    EXPECT_TRUE(
        FixQuaternion::Euler(Fix64::Zero, Fix64(90), Fix64::Zero).EqualsExactly(FixQuaternion::RotateY(Fix64(90))));
    // The arc tolerance in degrees, about 0.29.
    const double tolerance = cArcTolerance * 180 / 3.14159;
    const FixVector3 minus30 = FixQuaternion::Euler(Fix64(-30), Fix64::Zero, Fix64::Zero).eulerAngles();
    EXPECT_NEAR(D(minus30.x), 330, tolerance);
    EXPECT_EQ(FixQuaternion::identity.eulerAngles(), FixVector3::zero);

    // Looking straight up, yaw and roll share an axis. The result sets z to exactly 0 and puts the
    // whole turn into y, which equals twice the arc tangent of y over x.
    const FixQuaternion up = FixQuaternion::Euler(Fix64(90), Fix64::Zero, Fix64::Zero);
    const FixVector3 upAngles = up.eulerAngles();
    EXPECT_NEAR(D(upAngles.x), 90, tolerance);
    EXPECT_EQ(upAngles.z, Fix64::Zero);
    const double yaw = 2 * std::atan2(D(up.y), D(up.x)) * 180 / 3.14159265358979;
    // Rounding can leave a yaw slightly below zero, which is reported as almost 360, so the
    // expected value is wrapped in the same way.
    EXPECT_NEAR(D(upAngles.y), yaw < 0 ? yaw + 360 : yaw, 2 * tolerance);
    EXPECT_NEAR(D(FixQuaternion::Euler(Fix64(-90), Fix64::Zero, Fix64::Zero).eulerAngles().x), 270, tolerance);
}

TEST(FixQuaternion, FromToRotationOfOppositeAndTurnedDirections) {
    // Opposite directions leave the axis undetermined, and their cross product is zero. The choice
    // is pinned here: a half turn about x for up to down, and about -y for forward to back.
    ExpectNear(FixQuaternion::FromToRotation(FixVector3::up, FixVector3::down), 1, 0, 0, 0);
    const FixQuaternion backwards = FixQuaternion::FromToRotation(FixVector3::forward, FixVector3::back);
    ExpectNear(backwards, 0, -1, 0, 0);
    ExpectNear(FixQuaternion::FromToRotation(FixVector3::right, FixVector3::up), 0, 0, cHalfRoot, cHalfRoot);
    // The directions are 135 degrees apart, so the half angle is 67.5 with a sine of 0.924 and a
    // cosine of 0.383. Both come out negated, which is the same rotation. The second argument has
    // length sqrt(2), so inputs need not be unit vectors, but they can't be zero.
    const FixQuaternion wide = FixQuaternion::FromToRotation(FixVector3::right, V(-1, 1, 0));
    ExpectNear(wide, 0, 0, -0.9238795, -0.3826834, 1e-6);
    EXPECT_THROW(FixQuaternion::FromToRotation(FixVector3::zero, FixVector3::up), math::DivideByZeroError);
}

TEST(FixQuaternion, LookRotations) {
    EXPECT_TRUE(FixQuaternion::LookRotation(FixVector3::forward).EqualsExactly(FixQuaternion::identity));
    EXPECT_TRUE(FixQuaternion::CreateFromRotationMatrix(FixMatrix4x4::identity).EqualsExactly(FixQuaternion::identity));
    ExpectNear(FixQuaternion::LookRotation(FixVector3::right), 0, cHalfRoot, 0, cHalfRoot);
    // Forward and up are parallel, so their cross product gives no sideways axis. The call does
    // not throw but returns this fixed value, whereas a zero forward does throw.
    const FixQuaternion collapsed = FixQuaternion::LookRotation(FixVector3::up, FixVector3::up);
    EXPECT_TRUE(collapsed.EqualsExactly(FixQuaternion(-Fix64::Half, Fix64::Half, Fix64::Half, Fix64::Half)));
    EXPECT_THROW(FixQuaternion::LookRotation(FixVector3::zero), math::DivideByZeroError);

    fixed_point_glm::RandomInput input(6);
    for (int i = 0; i < 50; ++i) {
        const FixVector3 forward = input.Vector(-5, 5);
        const FixQuaternion q = FixQuaternion::LookRotation(forward, FixVector3::up);
        // Turning the forward axis must land on the requested direction. This also holds up the
        // comparison with the left-handed GLM function, which looks along +z as well.
        ExpectNear(q * FixVector3::forward, glm::normalize(G(forward)), 1e-6);
        ExpectSameRotation(q, glm::quatLookAtLH(glm::normalize(G(forward)), glm::dvec3(0, 1, 0)), 1e-6);
    }
}

TEST(FixQuaternion, EqualityUsesTheDotProductButTheExactFormTheRawValues) {
    const FixQuaternion q = FixQuaternion::identity;
    // Equality asks for a dot product close to 1. For q and -q it is -1, so they compare unequal
    // although they rotate alike.
    EXPECT_FALSE(q == -q);
    EXPECT_TRUE(q != -q);
    EXPECT_TRUE(q == q);
    // One raw step in y meets a zero y in the other quaternion, so the dot product is still
    // exactly 1 and just the exact comparison sees the difference.
    const FixQuaternion nudged(Fix64::Zero, Fix64::FromRaw(1), Fix64::Zero, Fix64::One);
    EXPECT_TRUE(q == nudged);
    EXPECT_FALSE(q.EqualsExactly(nudged));
    // The dot product is the cosine of half a degree, 0.99996, which is already too far from 1.
    EXPECT_NE(FixQuaternion::RotateX(Fix64::One), q);  // one degree apart
    EXPECT_EQ(FixQuaternion(Fix64::One, Fix64::Two, Fix64(3), Fix64(4)).ToString(), "(1.0, 2.0, 3.0, 4.0)");
}

TEST(FixQuaternion, AnglesOfUnitQuaternionsRoundedPastOne) {
    EXPECT_EQ(FixQuaternion::AngleRads(FixQuaternion::identity, FixQuaternion::identity), Fix64::Zero);
    // The dot product is -1 and twice its arc cosine is a full turn, although the two rotations
    // are the same.
    EXPECT_NEAR(D(FixQuaternion::AngleRads(FixQuaternion::identity, -FixQuaternion::identity)), 2 * 3.14159265, 0.01);

    // Rounding leaves w or the dot product of a unit quaternion a few steps above one.
    const FixQuaternion rounded(Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::FromRaw(Fix64::ONE + 3));
    // An exact 0 requires w to be cut back to one before the arc cosine, which would otherwise
    // throw, as the last check shows.
    EXPECT_EQ(rounded.AngleRads(), Fix64::Zero);
    EXPECT_EQ(FixQuaternion::AngleRads(rounded, rounded), Fix64::Zero);
    EXPECT_EQ(FixQuaternion::AngleRads(-rounded, rounded),
              FixQuaternion::AngleRads(-FixQuaternion::identity, FixQuaternion::identity));
    // Starts at One so that the expected 0 must come from the call.
    Fix64 angle = Fix64::One;
    FixVector3 axis;
    rounded.ToAngleAxisRads(angle, axis);
    EXPECT_EQ(angle, Fix64::Zero);
    EXPECT_EQ(axis, FixVector3::right);
    EXPECT_TRUE(FixQuaternion::RotateTowards(rounded, rounded, Fix64::One).EqualsExactly(rounded));
    // Fix64's own Acos still refuses such a value.
    EXPECT_THROW(Fix64::Acos(rounded.w), core::FArgumentError);
}

TEST(FixQuaternion, AngleAxisAndStepping) {
    Fix64 angle;
    // Starts at another axis, which shows that the call writes right when there is no turn to take
    // an axis from.
    FixVector3 axis = FixVector3::up;
    FixQuaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, Fix64::Zero);
    EXPECT_EQ(axis, FixVector3::right);
    // With w = -1 the angle would be a full turn, but it is reported as 0 with the default axis.
    FixQuaternion(Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::MinusOne).ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, Fix64::Zero);
    EXPECT_EQ(axis, FixVector3::right);
    // An axis of length 2 is normalized on the way in, so it comes back with length 1.
    FixQuaternion::AngleAxis(Fix64(120), V(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(D(angle), 120, cArcTolerance * 180 / 3.14159 * 2);
    EXPECT_NEAR(D(axis.z), 1, cArcTolerance);  // the sine of an angle from Acos

    const FixQuaternion a = FixQuaternion::RotateY(Fix64(10));
    const FixQuaternion b = FixQuaternion::RotateY(Fix64(70));
    // The two are 60 degrees apart, so a limit of 90 reaches the target and returns it bit for
    // bit. A limit of 30 gets halfway, to 40 degrees.
    EXPECT_TRUE(FixQuaternion::RotateTowards(a, b, Fix64(90)).EqualsExactly(b));
    ExpectNear(FixQuaternion::RotateTowards(a, b, Fix64::Zero), G(a), 1e-6);
    ExpectNear(FixQuaternion::RotateTowards(a, -b, Fix64::Zero), -G(a), 1e-6);  // the same rotation
    ExpectNear(FixQuaternion::RotateTowards(a, b, Fix64(30)), G(FixQuaternion::RotateY(Fix64(40))), 0.01);

    // At 0 and 1 the inputs come back untouched, even at length 2; nothing is normalized at the
    // ends.
    EXPECT_TRUE(FixQuaternion::Slerp(Fix64::Two * a, b, Fix64::Zero).EqualsExactly(Fix64::Two * a));
    EXPECT_TRUE(FixQuaternion::Slerp(a, Fix64::Two * b, Fix64::One).EqualsExactly(Fix64::Two * b));
    // One degree apart, the sine to divide by is nearly zero, so the result is the normalized
    // linear blend, equal to the last bit.
    const FixQuaternion close = FixQuaternion::RotateY(Fix64(11));
    EXPECT_TRUE(FixQuaternion::SlerpUnclamped(a, close, Fix64::Half)
                    .EqualsExactly(FixQuaternion::LerpUnclamped(a, close, Fix64::Half).normalized()));
    // Inverse flips the vector part without dividing by the squared length: for 2a it gives twice
    // the conjugate of a, so the product is 2 x 2 = 4. Dividing would give 1. It is therefore an
    // inverse for unit quaternions alone.
    const FixQuaternion product = a * (Fix64::Two * a.Dot(a) * FixQuaternion::Inverse(Fix64::Two * a));
    ExpectNear(product, 0, 0, 0, 4, 1e-6);
    // A default quaternion is all zero, and normalizing it throws, unlike FixVector4, which
    // returns zero.
    EXPECT_THROW(FixQuaternion().normalized(), math::DivideByZeroError);
}

TEST(FixQuaternion, VectorSlerpAndRotateTowards) {
    const FixVector3 half = FixVector3::Slerp(FixVector3::right, FixVector3::up, Fix64::Half);
    ExpectNear(half, glm::dvec3(cHalfRoot, cHalfRoot, 0), 1e-6);
    const FixVector3 longer = V(2, 0, 0);
    EXPECT_EQ(FixVector3::Slerp(longer, FixVector3::up, Fix64::Zero), longer);
    // Parallel vectors leave no angle to turn through, so just the length is blended, from 2 to 4,
    // giving 3.
    ExpectNear(FixVector3::Slerp(longer, V(4, 0, 0), Fix64::Half), glm::dvec3(3, 0, 0));

    // Direction and length move under separate limits: 45 degrees of the 90 towards z, and one
    // unit of length from 2 to 3. The call after this one allows more than is needed of both and
    // stops at the target.
    const FixVector3 turned = FixVector3::RotateTowards(longer, V(0, 0, 4), Fix64::PiOver2 * Fix64::Half, Fix64::One);
    ExpectNear(turned, glm::dvec3(3 * cHalfRoot, 0, 3 * cHalfRoot), 0.02);
    ExpectNear(FixVector3::RotateTowards(longer, V(0, 0, 4), Fix64::Pi, Fix64(5)), glm::dvec3(0, 0, 4), 1e-6);
}

TEST(FixQuaternion, BinaryFormAndIndexer) {
    // MaxValue and a raw value of 5 would show any loss if the components were stored as floating
    // point instead of raw 8-byte integers.
    const FixQuaternion q(Fix64::MinusOne, Fix64::MaxValue, Fix64::FromRaw(5), Fix64::Half);
    core::FBinWriter writer;
    q.BinWrite(writer);
    EXPECT_EQ(writer.GetBytes()->size(), 32u);
    core::FBinReader reader(*writer.GetBytes());
    FixQuaternion read;
    read.BinRead(reader);
    EXPECT_TRUE(read.EqualsExactly(q));
    EXPECT_EQ(read[3], Fix64::Half);
    EXPECT_THROW((void)read[4], std::out_of_range);
    // The writing form of the indexer checks its range as the reading form does.
    EXPECT_THROW(read[-1] = Fix64::One, std::out_of_range);
    EXPECT_EQ(read.GetHashCode(), q.GetHashCode());
}

}  // namespace
