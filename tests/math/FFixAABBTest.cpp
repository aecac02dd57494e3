/*
 * Checks the fixed-point box by exact values: overlap, containment, clip codes, triangle and ray
 * tests, splitting, growing and the binary form. Most cases use one shared unit box from zero to
 * one, so expected numbers can be read off the coordinates. Many inputs lie exactly on a face or
 * tie between axes, because those boundary rules are what a change is most likely to disturb.
 */
#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FFixAABB.h"
#include "math/FixedPointTestValues.h"

namespace {

using fixed_point_test::V;
using math::FAxis;
using math::FClipCode;
using math::FFixAABB;
using math::Fix64;
using math::FixVector3;

const FFixAABB cUnit(FixVector3::zero, FixVector3::one);

TEST(FFixAABB, FacesBelongToTheBox) {
    // Shares the face x = 1 with the unit box, so the overlap measures 0 by 1 by 1: touching
    // counts as intersecting, the volume is zero and the largest area is 1 * 1.
    const FFixAABB neighbour(V(1, 0, 0), V(2, 1, 1));
    EXPECT_TRUE(cUnit.Intersects(neighbour));
    EXPECT_EQ(cUnit.GetOverlapVolume(neighbour), Fix64::Zero);
    EXPECT_EQ(cUnit.GetMaxOverlapArea(neighbour), Fix64::One);
    // The axis does not name the face normal here: the shared face across x has area 1, yet X
    // gives zero.
    EXPECT_EQ(cUnit.GetOverlapArea(FAxis::X, neighbour), Fix64::Zero);
    // A value outside the enumeration gives zero instead of failing.
    EXPECT_EQ(cUnit.GetOverlapArea(static_cast<FAxis>(7), neighbour), Fix64::Zero);
    EXPECT_FALSE(cUnit.Intersects(FFixAABB(V(1.5, 0, 0), V(2, 1, 1))));
    EXPECT_EQ(cUnit.GetOverlapVolume(FFixAABB(V(0.5, 0.5, 0.5), V(2, 2, 2))), Fix64::Make(0.125));
    EXPECT_TRUE(cUnit.Contains(V(1, 0.5, 0)));
    EXPECT_EQ(cUnit.GetClipCode(V(1, 0.5, 0)), FClipCode::None);
    EXPECT_FALSE(cUnit.Contains(V(1, 0.5, -0.1)));
    // x = -1 is below the minimum and y = 2 above the maximum, while z is inside and adds no flag.
    EXPECT_EQ(cUnit.GetClipCode(V(-1, 2, 0.5)), FClipCode::MinX | FClipCode::MaxY);
    EXPECT_EQ(static_cast<int>(cUnit.GetClipCode(V(-1, 2, 0.5))), 9);
}

TEST(FFixAABB, TrianglesAgainstTheFacePlanes) {
    FClipCode orCode;
    // The three corners lie beyond z = 1, so one face plane separates the triangle from the box.
    // Their x and y values touch faces at most, which sets no further flags.
    EXPECT_FALSE(cUnit.ContainsTriangleExact(V(0, 0, 2), V(1, 0, 3), V(0, 1, 2), orCode));
    EXPECT_EQ(orCode, FClipCode::MaxZ);
    // Corners on different outer sides: it may cross the box, so it passes.
    EXPECT_TRUE(cUnit.ContainsTriangleExact(V(-5, 0.5, 0.5), V(5, -5, 0.5), V(5, 5, 0.5), orCode));
    EXPECT_EQ(orCode, FClipCode::MinX | FClipCode::MaxX | FClipCode::MinY | FClipCode::MaxY);
    // Passes although the triangle misses the box: its long edge runs along x + y = -0.5, but its
    // bounds reach (0.5, 0.5, 0.5).
    EXPECT_TRUE(cUnit.ContainsTriangleApprox(V(-1, -1, 0.5), V(0.5, -1, 0.5), V(-1, 0.5, 0.5)));
    EXPECT_FALSE(cUnit.ContainsTriangleApprox(V(2, 2, 2), V(3, 2, 2), V(2, 3, 2)));
}

TEST(FFixAABB, RayTests) {
    FixVector3 point;
    Fix64 tNear;
    EXPECT_TRUE(cUnit.RayIntersect(V(-1, 0.5, 0.5), FixVector3::right, point));
    EXPECT_EQ(point, V(0, 0.5, 0.5));
    EXPECT_TRUE(cUnit.RayIntersect(V(-1, 0.5, 0.5), FixVector3::right, tNear));
    EXPECT_EQ(tNear, Fix64::One);
    EXPECT_FALSE(cUnit.RayIntersect(V(-1, 0.5, 0.5), FixVector3::left, point));
    EXPECT_FALSE(cUnit.RayIntersect(V(-1, 0.5, 0.5), FixVector3::left, tNear));

    // Parallel to the x slab and outside it.
    EXPECT_FALSE(cUnit.RayIntersect(V(2, 0.5, -1), FixVector3::forward, point));
    EXPECT_FALSE(cUnit.RayIntersect(V(2, 0.5, -1), FixVector3::forward));

    // A ray starting inside reports its own origin, at distance zero.
    EXPECT_TRUE(cUnit.RayIntersect(V(0.5, 0.25, 0.5), FixVector3::up, point));
    EXPECT_EQ(point, V(0.5, 0.25, 0.5));
    EXPECT_TRUE(cUnit.RayIntersect(V(0.5, 0.25, 0.5), FixVector3::up, tNear));
    EXPECT_EQ(tNear, Fix64::Zero);

    const FixVector3 diagonal = V(1, 1, 0).normalized();
    EXPECT_TRUE(cUnit.RayIntersect(V(-0.5, -0.25, 0.5), diagonal, point));
    EXPECT_EQ(point.x, Fix64::Zero);  // the plane it enters through, the farther of the candidates
    // The ray needs 0.5 along x to reach the box, which carries y from -0.25 to 0.25. The
    // normalized direction is rounded, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(point.y), 0.25, 1e-8);

    // A segment ending exactly on the face still hits.
    EXPECT_TRUE(cUnit.IntersectLineSegmentPointDir(V(-1, 0.5, 0.5), FixVector3::right, Fix64::One, point));
    EXPECT_FALSE(cUnit.IntersectLineSegmentPointDir(V(-1, 0.5, 0.5), FixVector3::right, Fix64::Half, point));
    // Unlike a ray, a segment that starts and ends inside the box counts as no hit.
    EXPECT_FALSE(cUnit.IntersectLineSegmentPointDir(V(0.5, 0.5, 0.5), FixVector3::right, Fix64::FromRaw(1), point));
}

TEST(FFixAABB, LongestAxisAndHalves) {
    Fix64 length;
    // Ties go to the later axis: Z wins among three equal sides, Y over an equal X, and X has to
    // be strictly longest.
    EXPECT_EQ(cUnit.GetLongestAxis(length), FAxis::Z);
    EXPECT_EQ(FFixAABB(FixVector3::zero, V(2, 2, 1)).GetLongestAxis(length), FAxis::Y);
    EXPECT_EQ(length, Fix64::Two);
    EXPECT_EQ(FFixAABB(FixVector3::zero, V(3, 2, 1)).GetLongestAxis(length), FAxis::X);

    const FFixAABB box(FixVector3::zero, V(2, 2, 2));
    FFixAABB b1, b2;
    box.Split(FAxis::X, b1, b2);
    EXPECT_EQ(b1.Max(), V(1, 2, 2));
    EXPECT_EQ(b1.Min(), FixVector3::zero);
    EXPECT_EQ(b2.Min(), V(1, 0, 0));
    EXPECT_EQ(b2.Max(), V(2, 2, 2));
    // An axis outside the enumeration splits in z.
    box.Split(static_cast<FAxis>(9), b1, b2);
    EXPECT_EQ(b1.Max(), V(2, 2, 1));
}

TEST(FFixAABB, GrowingClampingAndTheBinaryForm) {
    // Starts inside out, so the first included point becomes both corners.
    FFixAABB box(FixVector3::MaxValue, FixVector3::MinValue);
    box.Include(V(1, -2, 3));
    box.Include(V(-1, 2, 0));
    EXPECT_EQ(box.Min(), V(-1, -2, 0));
    EXPECT_EQ(box.Max(), V(1, 2, 3));
    // The sides are 2, 4 and 3.
    EXPECT_EQ(box.GetVolume(), Fix64(24));
    EXPECT_EQ(box.GetCenter(), V(0, 0, 1.5));
    const FFixAABB joined(cUnit, FFixAABB(V(3, 3, 3)));
    EXPECT_EQ(joined.Max(), V(3, 3, 3));

    box.Clamp(cUnit);
    EXPECT_EQ(box.Min(), FixVector3::zero);
    EXPECT_EQ(box.Max(), FixVector3::one);
    // Clamping to a box that does not overlap raises the minimum to 2 and leaves the maximum at 1,
    // without an error.
    box.Clamp(FFixAABB(V(2, 2, 2), V(3, 3, 3)));
    EXPECT_EQ(box.Min(), V(2, 2, 2));  // inverted
    EXPECT_EQ(box.Max(), FixVector3::one);

    core::FBinWriter writer;
    joined.BinWrite(writer);
    // Two corners of three 8-byte values.
    EXPECT_EQ(writer.GetBytes()->size(), 48u);
    core::FBinReader reader(*writer.GetBytes());
    const FFixAABB read = FFixAABB::CreateFromBinReader(reader);
    EXPECT_EQ(read.Min(), joined.Min());
    EXPECT_EQ(read.Max(), joined.Max());
}

}  // namespace
