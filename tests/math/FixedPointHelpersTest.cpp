/*
 * Checks the geometry helpers built on fixed-point vectors, and the conversions between engine
 * types and fixed-point ones. Ground-plane helpers work on x and z and leave out y. Expected
 * values are mostly chosen so that the exact answer is known, and GLM supplies the matrices and
 * quaternions to convert. The last case needs live game objects and so runs on the engine fixture;
 * the others are free-standing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "math/FFixedPointHelpers.h"
#include "math/FMath.h"
#include "math/FMathUtil.h"
#include "math/FPoint2.h"
#include "math/FixVector2.h"
#include "math/FixedPointGlm.h"
#include "math/FixedPointTestValues.h"
#include "support/EngineFixture.h"

namespace {

using fixed_point_glm::D;
using fixed_point_test::V;
using math::Cardinal;
using math::FFixedPointHelpers;
using math::Fix64;
using math::FixMatrix4x4;
using math::FixQuaternion;
using math::FixVector3;
using math::FMath;
using math::FMathUtil;
using math::FPoint2;

TEST(FixedPointHelpers, GridPointsLieInTheGroundPlane) {
    // Coordinates round down, not towards zero: -0.5 becomes -1 and -1.5 becomes -2. Truncation
    // would put -0.5 and 0.5 in the same cell, making the cells around zero twice as wide.
    EXPECT_EQ(FPoint2(V(2.7, 5, -0.5)), FPoint2(2, -1));
    EXPECT_EQ(FPoint2(math::FixVector2(Fix64::Make(-1.5), Fix64::Make(3.9))), FPoint2(-2, 3));
    EXPECT_EQ(FPoint2(3, 4).ToFixVector3(), V(3, 0, 4));
    // The offset is added to x and z but not to the height, so a half gives the middle of the
    // cell.
    EXPECT_EQ(FPoint2(3, 4).ToFixVector3(Fix64::Half), V(3.5, 0, 4.5));
}

TEST(FixedPointHelpers, DistanceToASegment) {
    struct Case {
        FixVector3 point, a, b, nearest;
        double distance;
    };
    // The rows all have distance 5, so the squared form can be compared exactly with 25. In the
    // second row the segment has no length, and the offset (0, 3, 4) must still be measured
    // without dividing by zero.
    const Case cases[] = {
        {V(0, 0, 5), V(-1, 0, 0), V(1, 0, 0), V(0, 0, 0), 5},
        {V(1, 4, 5), V(1, 1, 1), V(1, 1, 1), V(1, 1, 1), 5},   // the ends coincide
        {V(4, 0, 4), V(-1, 0, 0), V(1, 0, 0), V(1, 0, 0), 5},  // beyond an end
        {V(-5, 3, 0), V(-1, 0, 0), V(1, 0, 0), V(-1, 0, 0), 5},
    };
    for (const Case& c : cases) {
        FixVector3 nearest;
        EXPECT_NEAR(D(FMath::DistanceToLineSegment(c.point, c.a, c.b, nearest)), c.distance, 1e-9);
        EXPECT_EQ(nearest, c.nearest);
        EXPECT_EQ(FMath::DistanceToLineSegmentSquared(c.point, c.a, c.b), Fix64::Make(c.distance * c.distance));
    }
}

TEST(FixedPointHelpers, PlanarAnglesAndIncomingSides) {
    // The angle has a direction and runs through the full turn: right to forward is a quarter
    // turn, and swapping the arguments gives three quarters, not the same quarter again.
    EXPECT_NEAR(D(FMath::AngleBetween2D(FixVector3::right, FixVector3::forward)), D(Fix64::PiOver2), 0.005);
    EXPECT_NEAR(D(FMath::AngleBetween2D(FixVector3::forward, FixVector3::right)), 3 * D(Fix64::PiOver2), 0.005);
    const auto facing = [](double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        return V(std::cos(r), 0, std::sin(r));
    };
    // The first argument is the direction of travel and the second the way the target faces.
    // Travel along the facing arrives from behind, hence Back at 0 degrees, and travel against it
    // arrives at the Front. The pairs 44/46, 134/136 and 314/316 pin the borders near the
    // diagonals without relying on the result exactly on them.
    const std::pair<double, Cardinal> cases[] = {
        {0, Cardinal::Back},    {44, Cardinal::Back},   {46, Cardinal::Left},   {90, Cardinal::Left},
        {134, Cardinal::Left},  {136, Cardinal::Front}, {180, Cardinal::Front}, {270, Cardinal::Right},
        {314, Cardinal::Right}, {316, Cardinal::Back},
    };
    for (const auto& [degrees, side] : cases)
        EXPECT_EQ(FMath::IncomingDirection2D(FixVector3::right, facing(degrees)), side) << degrees;
}

TEST(FixedPointHelpers, RaysAgainstATriangle) {
    // The triangle lies in the plane y = 0, and a point is inside when x and z are not negative
    // and x + z is at most 1.
    const FixVector3 a = V(0, 0, 0), b = V(1, 0, 0), c = V(0, 0, 1);
    Fix64 t = Fix64(9);
    EXPECT_TRUE(FMathUtil::RayIntersectTriangle(V(0.25, 1, 0.25), FixVector3::down, a, b, c, t));
    EXPECT_EQ(t, Fix64::One);
    // The 9 is a marker that shows whether t was written. A parallel ray and a hit on the plane
    // outside the triangle, here at x + z = 4, must both leave it alone.
    t = Fix64(9);
    EXPECT_FALSE(FMathUtil::RayIntersectTriangle(V(0.25, 1, 0.25), FixVector3::right, a, b, c, t));
    EXPECT_EQ(t, Fix64(9));
    EXPECT_FALSE(FMathUtil::RayIntersectTriangle(V(2, 1, 2), FixVector3::down, a, b, c, t));
    EXPECT_EQ(t, Fix64(9));
    // Points on the three edges count as hits, so a ray through an edge shared by two triangles
    // does not slip between them.
    for (const FixVector3& edge : {V(0, 1, 0.5), V(0.5, 1, 0), V(0.5, 1, 0.5)})
        EXPECT_TRUE(FMathUtil::RayIntersectTriangle(edge, FixVector3::down, a, b, c, t)) << edge.ToString();
    // Behind the origin: the distance is written but is no hit.
    EXPECT_FALSE(FMathUtil::RayIntersectTriangle(V(0.25, 1, 0.25), FixVector3::up, a, b, c, t));
    EXPECT_EQ(t, Fix64::MinusOne);
    // One third has no finite binary form, so the expected value uses the same rounded OneThird;
    // comparing with (1, 1, 1) could miss by a raw step.
    EXPECT_EQ(FMathUtil::TriangleCentroid(V(3, 0, 0), V(0, 3, 0), V(0, 0, 3)), Fix64::OneThird * V(3, 3, 3));
}

TEST(FixedPointHelpers, EngineConversionsKeepRowsAndColumns) {
    const engine::Matrix4 m =
        glm::rotate(glm::translate(engine::Matrix4(1.0f), engine::Vector3(1, 2, 3)), 0.7f, engine::Vector3(0, 1, 0));
    const FixMatrix4x4 fixed = FFixedPointHelpers::ToFixMatrix4x4(m);
    // Here the first index is the row, so the translation sits in the last column; GLM keeps it in
    // m[3]. A transposed conversion would put 0 here.
    EXPECT_EQ(fixed.m03, Fix64::One);
    EXPECT_EQ(fixed.m13, Fix64::Two);
    const engine::Matrix4 back = FFixedPointHelpers::ToMatrix4x4(fixed);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(back[c][r], m[c][r], 1e-6);

    const engine::Quaternion q = glm::angleAxis(0.5f, engine::Vector3(0, 0, 1));
    const FixQuaternion fq = FFixedPointHelpers::ToFixQuaternion(q);
    EXPECT_NEAR(D(fq.z), q.z, 1e-7);
    EXPECT_NEAR(D(fq.w), q.w, 1e-7);
    // The components are about 0.247 and 0.969, where float steps are coarser than 2^-32, so the
    // round trip loses nothing and exact equality holds.
    EXPECT_EQ(FFixedPointHelpers::ToQuaternion(fq), q);
}

class FixedPointTransformTest : public testing_support::EngineFixture {};

TEST_F(FixedPointTransformTest, AnObjectsTransformBecomesItsLocalToWorldMatrix) {
    auto parent = engine::GameObject::Create("parent");
    parent->SetLocalPosition(engine::Vector3(1, 2, 3));
    auto child = engine::GameObject::Create("child");
    child->SetParent(parent.Get());
    child->SetLocalPosition(engine::Vector3(0, 0, 4));
    child->SetLocalScale(engine::Vector3(2, 2, 2));
    math::FFixTransform transform = FFixedPointHelpers::ToFFixTransform(*child);
    // The parent's position is included: (1, 2, 3) plus the local (0, 0, 4) gives (1, 2, 7).
    // Reading only the local position would give (0, 0, 4).
    EXPECT_EQ(transform.Position(), V(1, 2, 7));
    EXPECT_EQ(transform.Scale(), V(2, 2, 2));
    parent->Destroy();
}

}  // namespace
