/*
 * Checks the interpolated scalar, vector and quaternion holders, which blend between a last and a
 * current value. SetImmediate makes both equal, Advance makes the current value the start of the
 * next blend, and Set replaces its end, so the tests call them in that order. Save and Load go
 * through a binary writer and reader, and a loaded value stands still instead of blending in from
 * its earlier state.
 */
#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FInterpFix64.h"
#include "math/FInterpQuaternion.h"
#include "math/FInterpVector3.h"

namespace {

using engine::Vector3;
using math::Fix64;
using math::FixQuaternion;
using math::FixVector3;

TEST(FInterp, ScalarBlendsFromThePreviousValue) {
    math::FInterpFix64 value;
    value.SetImmediate(Fix64::Make(2.5));
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 4.0f}) EXPECT_EQ(value.GetInterpolated(t), 2.5f);
    value.Advance();
    value.Set(Fix64(7));
    value.Set(Fix64(10));  // only the last value set counts
    EXPECT_EQ(value.GetInterpolated(0), 2.5f);
    EXPECT_EQ(value.GetInterpolated(-1), 2.5f);
    // Halfway from 2.5 to 10 is 2.5 + 7.5 / 2 = 6.25. Factors outside 0 to 1 are clamped to the
    // ends.
    EXPECT_EQ(value.GetInterpolated(0.5f), 6.25f);
    EXPECT_EQ(value.GetInterpolated(1), 10.0f);
    EXPECT_EQ(value.GetInterpolated(2), 10.0f);
    EXPECT_EQ(static_cast<Fix64>(value), Fix64(10));
}

TEST(FInterp, VectorBlendsAndLoadsWithoutMotion) {
    math::FInterpVector3 position;
    EXPECT_EQ(position.GetInterpolated(1), Vector3(0.0f));
    position.SetImmediate(FixVector3(Fix64(2), Fix64(4), Fix64::Zero));
    position.Advance();
    position.Set(FixVector3(Fix64(4), Fix64::Zero, Fix64(-2)));
    EXPECT_EQ(position.GetInterpolated(0.5f), Vector3(3, 2, -1));
    EXPECT_EQ(position.GetInterpolated(3), Vector3(4, 0, -2));
    EXPECT_EQ(position.GetInterpolated(-3), Vector3(2, 4, 0));

    // Raw values with no short decimal form, so a round trip through float would show up as a
    // difference.
    const FixVector3 odd(Fix64::FromRaw(12345678901), Fix64::FromRaw(-3), Fix64::MaxValue);
    position.Set(odd);
    core::FBinWriter writer;
    position.Save(writer);
    // Three 8-byte components: one vector is stored, not the pair.
    EXPECT_EQ(writer.GetBytes()->size(), 24u);
    math::FInterpVector3 loaded;
    core::FBinReader reader(*writer.GetBytes());
    EXPECT_TRUE(loaded.Load(reader));
    EXPECT_EQ(loaded.Current(), odd);
    EXPECT_EQ(loaded.Last(), loaded.GetInterpolated(1));
    EXPECT_EQ(loaded.GetInterpolated(0), loaded.GetInterpolated(1));
}

TEST(FInterp, RotationSlerpsAndLoadsWithoutTurning) {
    math::FInterpQuaternion rotation;
    rotation.SetImmediate(FixQuaternion::identity);
    rotation.Advance();
    rotation.Set(FixQuaternion::RotateY(Fix64(90)));
    const engine::Quaternion half = rotation.GetInterpolated(0.5f);
    // Half of the 90 degree turn is 45 degrees, which is 0.25 * pi in radians.
    const engine::Quaternion expected = glm::angleAxis(0.25f * 3.14159265f, Vector3(0, 1, 0));
    EXPECT_NEAR(half.y, expected.y, 1e-5);
    EXPECT_NEAR(half.w, expected.w, 1e-5);
    EXPECT_EQ(rotation.GetInterpolated(-1), engine::Quaternion(1, 0, 0, 0));

    core::FBinWriter writer;
    rotation.Save(writer);
    EXPECT_EQ(writer.GetBytes()->size(), 32u);
    math::FInterpQuaternion loaded;
    // A fresh holder starts at the all-zero quaternion, not at the identity.
    EXPECT_EQ(loaded.Last(), engine::Quaternion(0, 0, 0, 0));
    core::FBinReader reader(*writer.GetBytes());
    EXPECT_TRUE(loaded.Load(reader));
    EXPECT_TRUE(loaded.Current().EqualsExactly(rotation.Current()));
    const engine::Quaternion still = loaded.GetInterpolated(0);
    EXPECT_EQ(still, loaded.GetInterpolated(1));
}

}  // namespace
