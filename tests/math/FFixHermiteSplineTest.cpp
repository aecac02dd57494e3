/*
 * Tests the cubic spline on fixed-point scalars, vectors and quaternions: exact values on easy
 * keys, agreement with GLM on random ones, error messages, tangents and the binary form. Keys and
 * times build one curve per pair of neighbouring keys. Evaluating a time picks a curve and turns
 * the time into a parameter u from 0 to 1, so tangents of a curve are per unit of u, not per
 * second. The macro has to come before the GLM extension header, which refuses to compile without
 * it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <glm/gtx/spline.hpp>

#include <array>
#include <stdexcept>

#include "core/FArgumentError.h"
#include "math/DivideByZeroError.h"
#include "math/FFixHermiteSpline.h"
#include "math/FixedPointGlm.h"
#include "math/FixedPointTestValues.h"

namespace {

using fixed_point_glm::D;
using fixed_point_glm::G;
using fixed_point_test::ArgumentErrorOf;
using fixed_point_test::V;
using math::FFixHermiteCurve;
using math::FFixHermiteSpline;
using math::Fix64;
using math::FixQuaternion;
using math::FixVector3;

// Checked while compiling: a type that lacks the needed operations is turned away by the concept,
// not by errors deep inside the spline.
static_assert(math::IFixSplineInterp<Fix64> && math::IFixSplineInterp<FixVector3> &&
              math::IFixSplineInterp<FixQuaternion>);
static_assert(!math::IFixSplineInterp<float>, "a float has no fixed-point arithmetic of its own");

TEST(FFixHermiteSpline, TwoKeyCatmullRomIsExact) {
    const std::array<FixVector3, 2> keys{FixVector3::zero, V(10, 0, 0)};
    const std::array<Fix64, 2> times{Fix64::Zero, Fix64::Two};
    const auto spline = FFixHermiteSpline<FixVector3>::CreateCatmullRom(keys, times, false);
    EXPECT_EQ(spline.Evaluate(Fix64::One), V(5, 0, 0));
    // The path covers 10 while u runs from 0 to 1, so the tangent is 10 although the speed is 5
    // per second. The time 7 lies past the end and is clamped to the last key.
    for (Fix64 t : {Fix64::Zero, Fix64::Half, Fix64::One, Fix64::Two, Fix64(7)})
        EXPECT_EQ(spline.EvaluateTangent(t), V(10, 0, 0));
    EXPECT_EQ(spline.EvaluateSecondDerivative(Fix64::One), FixVector3::zero);
    EXPECT_EQ(spline.Evaluate(Fix64(-3)), FixVector3::zero);
    EXPECT_EQ(spline.Evaluate(Fix64(3)), V(10, 0, 0));
    EXPECT_EQ(spline.EndTime(), Fix64::Two);
}

TEST(FFixHermiteSpline, SegmentsAgreeWithGlm) {
    fixed_point_glm::RandomInput input(17);
    for (int i = 0; i < 100; ++i) {
        const FixVector3 a = input.Vector(-10, 10), b = input.Vector(-10, 10);
        const FixVector3 ta = input.Vector(-10, 10), tb = input.Vector(-10, 10);
        const FixVector3 before = input.Vector(-10, 10), after = input.Vector(-10, 10);
        const FFixHermiteCurve<FixVector3> curve(a, b, ta, tb);
        // Evenly spaced times are needed here: GLM's Catmull-Rom knows no times and assumes equal
        // spacing.
        const auto uniform = FFixHermiteCurve<FixVector3>::MakeCatmullRom(before, a, b, after, Fix64::Zero, Fix64::One,
                                                                          Fix64::Two, Fix64::Three);
        for (double u : {0.0, 0.25, 0.6, 1.0}) {
            // GLM takes each point followed by its tangent, while the curve takes both points
            // first.
            const glm::dvec3 hermite = glm::hermite(G(a), G(ta), G(b), G(tb), u);
            const glm::dvec3 catmullRom = glm::catmullRom(G(before), G(a), G(b), G(after), u);
            const FixVector3 value = curve.Evaluate(Fix64::Make(u));
            const FixVector3 uniformValue = uniform.Evaluate(Fix64::Make(u));
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(D(value[k]), hermite[k], 1e-7);
                EXPECT_NEAR(D(uniformValue[k]), catmullRom[k], 1e-7);
            }
        }
    }
}

TEST(FFixHermiteSpline, BadSetUpsFailWithTheirMessages) {
    FFixHermiteSpline<Fix64> spline;
    const std::array<Fix64, 3> keys{Fix64::One, Fix64::Two, Fix64::Three};
    // The first two times are equal; times have to rise strictly.
    const std::array<Fix64, 3> repeated{Fix64::Zero, Fix64::Zero, Fix64::One};
    EXPECT_EQ(ArgumentErrorOf([&] { spline.SetCatmullRom(keys, repeated, false); }),
              "Times must be monotonically increasing!");
    const std::array<Fix64, 2> two{};
    // These times are both too few and not rising, and the length is what gets reported, so it is
    // checked first.
    EXPECT_EQ(ArgumentErrorOf([&] { spline.SetCatmullRom(keys, two, false); }), "Input array lengths must match!");
    EXPECT_EQ(ArgumentErrorOf([&] { spline.SetTCB(keys, repeated, repeated, two, repeated, false); }),
              "Input array lengths must match!");
    const std::array<Fix64, 1> one{};
    EXPECT_EQ(ArgumentErrorOf([&] { spline.Set(one, one, one, one); }), "Need at least two keys");
    // With one key, Set reports an argument error but SetCatmullRom fails with out_of_range.
    EXPECT_THROW(spline.SetCatmullRom(one, one, false), std::out_of_range);
    EXPECT_THROW(spline.Evaluate(Fix64::Zero), std::out_of_range);
}

TEST(FFixHermiteSpline, TensionAndExplicitTangents) {
    const std::array<Fix64, 3> keys{Fix64::Zero, Fix64(4), Fix64::One};
    const std::array<Fix64, 3> times{Fix64::Zero, Fix64::One, Fix64::Three};
    const std::array<Fix64, 3> zeros{};
    // Full tension at the middle key flattens the path there, so the curve ending at it and the
    // curve leaving it both have a zero tangent.
    const std::array<Fix64, 3> tightAtOne{Fix64::Zero, Fix64::One, Fix64::Zero};
    FFixHermiteSpline<Fix64> spline;
    spline.SetTCB(keys, times, tightAtOne, zeros, zeros, false);
    EXPECT_EQ(spline.Curves()[0].EvaluateTangent(Fix64::One), Fix64::Zero);
    EXPECT_EQ(spline.Curves()[1].EvaluateTangent(Fix64::Zero), Fix64::Zero);
    // With tension, continuity and bias at zero the result must equal Catmull-Rom exactly, here
    // with uneven times.
    spline.SetTCB(keys, times, zeros, zeros, zeros, false);
    const auto catmullRom = FFixHermiteSpline<Fix64>::CreateCatmullRom(keys, times, false);
    EXPECT_EQ(spline.Curves()[1].Controls(), catmullRom.Curves()[1].Controls());

    // Two per second over a curve of two seconds: four per unit of u.
    const std::array<Fix64, 3> tangents{Fix64::Two, Fix64::Two, Fix64::Two};
    spline.Set(keys, times, tangents, tangents);
    EXPECT_EQ(spline.Curves()[1].EvaluateTangent(Fix64::Zero), Fix64(4));
    EXPECT_EQ(spline.Evaluate(Fix64::Three), Fix64::One);
}

TEST(FFixHermiteSpline, BinaryFormRoundTripsBitForBit) {
    const std::array<FixQuaternion, 3> keys{FixQuaternion::identity, FixQuaternion::RotateY(Fix64(40)),
                                            FixQuaternion::RotateX(Fix64(75))};
    const std::array<Fix64, 3> times{Fix64::Half, Fix64::Two, Fix64(5)};
    const auto spline = FFixHermiteSpline<FixQuaternion>::CreateCatmullRom(keys, times, true);
    core::FBinWriter writer;
    spline.BinWrite(writer);
    const core::FBytes bytes = *writer.GetBytes();
    // A count of 4 bytes, two curves and a start time of 8. A curve is four quaternions of 32
    // bytes and one time of 8, which makes 136.
    EXPECT_EQ(bytes.size(), 4u + 2u * 136u + 8u);
    FFixHermiteSpline<FixQuaternion> read;
    core::FBinReader reader(bytes);
    read.BinRead(reader);
    ASSERT_EQ(read.CurveCount(), 2);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(read.Curves()[c].Controls()[k].EqualsExactly(spline.Curves()[c].Controls()[k]));
    EXPECT_EQ(read.Times(), spline.Times());
    EXPECT_EQ(read.StartTime(), Fix64::Half);
    EXPECT_TRUE(read.Evaluate(Fix64::Two).EqualsExactly(spline.Evaluate(Fix64::Two)));

    core::FBinWriter vectors;
    FFixHermiteSpline<FixVector3>::CreateCatmullRom(std::array<FixVector3, 2>{}, std::array{Fix64::Zero, Fix64::One},
                                                    false)
        .BinWrite(vectors);
    // Vector controls take 24 bytes each: 4 * 24 + 8 = 104.
    EXPECT_EQ(vectors.GetBytes()->size(), 4u + 104u + 8u);

    // A curve of no duration only comes from data.
    core::FBinWriter flat;
    // The layout by hand: one curve, its four controls, its time, then the start time. Equal times
    // give a duration of zero, which the set-up methods would refuse but reading accepts. The
    // failure appears on evaluation, when time is divided by the duration.
    flat.Write(std::int32_t{1});
    for (int k = 0; k < 4; ++k) flat.Write(Fix64::One);
    flat.Write(Fix64::Zero);
    flat.Write(Fix64::Zero);
    FFixHermiteSpline<Fix64> broken;
    core::FBinReader flatReader(*flat.GetBytes());
    broken.BinRead(flatReader);
    EXPECT_THROW(broken.Evaluate(Fix64::Zero), math::DivideByZeroError);
}

}  // namespace
