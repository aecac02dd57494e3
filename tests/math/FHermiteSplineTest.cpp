/*
 * Tests the floating-point spline through its helpers for floats and for two- and three-part
 * vectors. The helper's CreateCatmullRom builds a finished spline, while Set, SetCatmullRom and
 * SetTCB refill an existing one that was constructed with a helper. Tangents are per unit of time
 * when passed to Set, but per unit of the curve parameter u when read back, and several cases
 * depend on that difference. The macro must stand before the GLM extension header, which requires
 * it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>

#include <glm/gtx/spline.hpp>

#include <array>
#include <random>
#include <stdexcept>

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FSplineHelpers.h"
#include "math/FixedPointTestValues.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using fixed_point_test::ArgumentErrorOf;
using math::FFloatSplineHelper;
using math::FHermiteCurve;
using math::FHermiteSpline;
using math::FVector2SplineHelper;
using math::FVector3SplineHelper;

// Bound by reference, so the splines below are handed the shared helper itself and not a copy.
const auto& cFloats = FFloatSplineHelper::Instance;

TEST(FHermiteSpline, TwoKeyCatmullRomRunsStraightAtConstantSpeed) {
    const std::array<float, 2> keys{0, 10};
    const std::array<float, 2> times{0, 2};
    const auto spline = FFloatSplineHelper::CreateCatmullRom(keys, times, false);
    EXPECT_FLOAT_EQ(spline.Evaluate(1), 5);
    // Ten units over one curve give 10 per unit of u, although the speed in time is 5.
    for (float t : {0.0f, 0.5f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(spline.EvaluateTangent(t), 10) << t;
    EXPECT_FLOAT_EQ(spline.EvaluateSecondDerivative(1), 0);
    EXPECT_FLOAT_EQ(spline.GetFirstKey(), 0);
    EXPECT_FLOAT_EQ(spline.GetLastKey(), 10);
    EXPECT_EQ(spline.TotalTime(), 2);
    EXPECT_EQ(spline.EndTime(), 2);
}

TEST(FHermiteSpline, TimesClampToTheKeysAndAnInnerKeyEndsTheCurveBefore) {
    // The times start at 1, so a mix-up of absolute time and time since the start would show.
    const std::array<float, 3> keys{4, 8, -2};
    const std::array<float, 3> times{1, 2, 3};
    const auto spline = FFloatSplineHelper::CreateCatmullRom(keys, times, false);
    EXPECT_EQ(spline.StartTime(), 1);
    EXPECT_FLOAT_EQ(spline.Evaluate(0), 4);
    EXPECT_FLOAT_EQ(spline.Evaluate(5), -2);
    // Outside the range 0 to 1, so a parameter that was never written would be noticed.
    float u = -1;
    // The time of the middle key belongs to the end of the first curve, u = 1, not to the start of
    // the second. Addresses are compared because the method returns the stored curve itself.
    EXPECT_EQ(&spline.GetCurveAndParam(2, u), &spline.Curves()[0]);
    EXPECT_EQ(u, 1);
    EXPECT_EQ(&spline.GetCurveAndParam(1, u), &spline.Curves()[0]);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(&spline.GetCurveAndParam(2.5f, u), &spline.Curves()[1]);
    // Halfway from 2 to 3: (2.5 - 2) / (3 - 2) = 0.5.
    EXPECT_FLOAT_EQ(u, 0.5f);
    EXPECT_FLOAT_EQ(spline.Evaluate(2), 8);
}

TEST(FHermiteSpline, BadSetUpsFailWithTheirMessages) {
    FHermiteSpline<float> spline(cFloats);
    const std::array<float, 3> keys{0, 1, 2};
    const std::array<float, 3> zeros{0, 0, 0};
    const std::array<float, 2> two{0, 0};
    // A repeat at the end, a repeat at the start and a step backwards: each pair of neighbouring
    // times has to rise.
    for (const auto& times : {std::array<float, 3>{0, 1, 1}, {0, 0, 1}, {2, 1, 3}})
        EXPECT_EQ(ArgumentErrorOf([&] { spline.SetCatmullRom(keys, times, false); }),
                  "Times must be monotonically increasing!");
    // The curves are all built when the times are found wanting.
    EXPECT_EQ(spline.CurveCount(), 2);

    const std::array<float, 1> one{0};
    EXPECT_EQ(ArgumentErrorOf([&] { spline.Set(one, one, one, one); }), "Need at least two keys");
    // The times are all zero as well, yet the length is reported, so lengths are checked before
    // the order of the times.
    EXPECT_EQ(ArgumentErrorOf([&] { spline.Set(keys, zeros, zeros, two); }), "Input array lengths must match!");
    EXPECT_EQ(ArgumentErrorOf([&] { spline.SetTCB(keys, zeros, zeros, zeros, two, false); }),
              "Input array lengths must match!");
    EXPECT_EQ(ArgumentErrorOf([&] { spline.SetCatmullRom(keys, two, false); }), "Input array lengths must match!");
    // A single key is an argument error for Set but out_of_range for SetTCB. The two curves left
    // by the earlier attempts are gone afterwards.
    EXPECT_THROW(spline.SetTCB(one, one, one, one, one, false), std::out_of_range);
    EXPECT_EQ(spline.CurveCount(), 0);
    EXPECT_THROW(spline.Evaluate(0), std::out_of_range);
    EXPECT_THROW(spline.GetLastKey(), std::out_of_range);
    // Without curves the end falls back to the start time, while evaluating or asking for the last
    // key throws.
    EXPECT_EQ(spline.EndTime(), spline.StartTime());
}

TEST(FHermiteSpline, ExplicitTangentsArePerUnitOfTime) {
    const std::array<float, 2> keys{0, 10};
    const std::array<float, 2> times{0, 2};
    const std::array<float, 2> tangents{5, 5};
    // The first key has no curve before it and the last none after it, so the first incoming and
    // the last outgoing tangent are never used. Values this large would spoil the results if they
    // were.
    const std::array<float, 2> unused{1000, 1000};
    FHermiteSpline<float> spline(cFloats);
    std::array<float, 2> in = {unused[0], tangents[1]};
    std::array<float, 2> out = {tangents[0], unused[1]};
    spline.Set(keys, times, in, out);
    // The given 5 per second over 2 seconds becomes 10 per unit of u, equal to the distance
    // between the keys, so the path is straight: t = 0.5 gives u = 0.25 and 2.5.
    EXPECT_FLOAT_EQ(spline.Evaluate(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(spline.EvaluateTangent(1.5f), 10);
}

TEST(FHermiteSpline, TensionAndTheNeutralParameters) {
    const std::array<Vector2, 4> keys{Vector2(0, 0), Vector2(1, 3), Vector2(4, 1), Vector2(6, 5)};
    // Uneven spacing, so agreement with Catmull-Rom also covers how tangents are scaled by time.
    const std::array<float, 4> times{0, 1, 3, 4};
    const std::array<float, 4> zeros{0, 0, 0, 0};
    FHermiteSpline<Vector2> tcb(FVector2SplineHelper::Instance);
    tcb.SetTCB(keys, times, zeros, zeros, zeros, false);
    const auto catmullRom = FVector2SplineHelper::CreateCatmullRom(keys, times, false);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(tcb.Curves()[c].Controls(), catmullRom.Curves()[c].Controls());

    // Only the key at index 1 is tightened. The curves on both sides of it get a zero tangent
    // there, and the far end of the second curve keeps its own.
    const std::array<float, 4> tightAtOne{0, 1, 0, 0};
    tcb.SetTCB(keys, times, tightAtOne, zeros, zeros, false);
    EXPECT_EQ(tcb.Curves()[0].EvaluateTangent(1), Vector2(0, 0));
    EXPECT_EQ(tcb.Curves()[1].EvaluateTangent(0), Vector2(0, 0));
    EXPECT_NE(tcb.Curves()[1].EvaluateTangent(1), Vector2(0, 0));
}

TEST(FHermiteSpline, LoopedTangentsCloseThePath) {
    // The last key repeats the first, as a closed path needs.
    const std::array<Vector2, 4> keys{Vector2(0, 0), Vector2(2, 1), Vector2(1, 4), Vector2(0, 0)};
    const std::array<float, 4> times{0, 1, 2, 3};
    const auto spline = FVector2SplineHelper::CreateCatmullRom(keys, times, true);
    // At the seam the neighbours are the second key and the last but one: 0.5 * ((2, 1) - (1, 4))
    // = (0.5, -1.5). Both ends get this tangent, so the loop passes the seam without a corner.
    const Vector2 expected = 0.5f * (keys[1] - keys[2]);
    EXPECT_EQ(spline.Curves()[0].EvaluateTangent(0), expected);
    EXPECT_EQ(spline.Curves()[2].EvaluateTangent(1), expected);
}

TEST(FHermiteSpline, BinaryFormRoundTripsBitForBit) {
    const std::array<Vector3, 3> keys{Vector3(0.1f, 2, 3), Vector3(1, -3.3f, 2), Vector3(7, 1, 0.7f)};
    const std::array<float, 3> times{0.25f, 1.5f, 4};
    const auto spline = FVector3SplineHelper::CreateCatmullRom(keys, times, false);
    core::FBinWriter writer;
    spline.BinWrite(writer);
    const core::FBytes bytes = *writer.GetBytes();
    // A count of 4 bytes, two curves and the start time. A curve is four vectors of 12 bytes and a
    // time of 4, which makes 52.
    EXPECT_EQ(bytes.size(), 4u + 2u * 52u + 4u);

    // The helper is not part of the bytes, so it has to be given before reading.
    FHermiteSpline<Vector3> read(FVector3SplineHelper::Instance);
    core::FBinReader reader(bytes);
    read.BinRead(reader);
    ASSERT_EQ(read.CurveCount(), 2);
    // Exact comparison; a round trip must not change even the last bit.
    for (int c = 0; c < 2; ++c) EXPECT_EQ(read.Curves()[c].Controls(), spline.Curves()[c].Controls());
    EXPECT_EQ(read.Times(), spline.Times());
    EXPECT_EQ(read.StartTime(), 0.25f);

    core::FBinWriter empty;
    // A stored spline with no curves still has a start time. It is read into the spline that
    // already holds two curves, which must be replaced and not added to.
    empty.Write(std::int32_t{0});
    empty.Write(2.0f);
    core::FBinReader emptyReader(*empty.GetBytes());
    read.BinRead(emptyReader);
    EXPECT_EQ(read.CurveCount(), 0);
    EXPECT_EQ(read.StartTime(), 2.0f);

    core::FBinWriter floats;
    FFloatSplineHelper::CreateCatmullRom(std::array<float, 2>{1, 2}, std::array<float, 2>{0, 1}, false)
        .BinWrite(floats);
    // For floats a curve takes 4 * 4 + 4 = 20 bytes.
    EXPECT_EQ(floats.GetBytes()->size(), 4u + 20u + 4u);
}

TEST(FHermiteSpline, SegmentsAgreeWithGlm) {
    // A fixed seed repeats the same engine output on every run, but the standard leaves the
    // distribution's method open, so the values may differ between libraries.
    std::mt19937 random(12);
    std::uniform_real_distribution<float> value(-10, 10);
    for (int i = 0; i < 200; ++i) {
        const Vector3 a(value(random), value(random), value(random));
        const Vector3 b(value(random), value(random), value(random));
        const Vector3 ta(value(random), value(random), value(random));
        const Vector3 tb(value(random), value(random), value(random));
        const Vector3 before(value(random), value(random), value(random));
        const Vector3 after(value(random), value(random), value(random));
        FHermiteCurve<Vector3> curve(FVector3SplineHelper::Instance);
        curve.Set(a, b, ta, tb);
        const auto uniform =
            FHermiteCurve<Vector3>::MakeCatmullRom(FVector3SplineHelper::Instance, before, a, b, after, 0, 1, 2, 3);
        for (double u : {0.0, 0.3, 0.5, 0.85, 1.0}) {
            // The reference is worked out in double, so the tolerance below is there for the
            // spline's float rounding.
            const glm::dvec3 hermite = glm::hermite(glm::dvec3(a), glm::dvec3(ta), glm::dvec3(b), glm::dvec3(tb), u);
            const glm::dvec3 catmullRom =
                glm::catmullRom(glm::dvec3(before), glm::dvec3(a), glm::dvec3(b), glm::dvec3(after), u);
            for (int k = 0; k < 3; ++k) {
                // The messages name the round and the parameter, since the inputs are random and a
                // bare difference would not show which case failed.
                EXPECT_NEAR(curve.Evaluate(static_cast<float>(u))[k], hermite[k], 1e-4) << i << " " << u;
                EXPECT_NEAR(uniform.Evaluate(static_cast<float>(u))[k], catmullRom[k], 1e-4) << i << " " << u;
            }
        }
    }
}

}  // namespace
