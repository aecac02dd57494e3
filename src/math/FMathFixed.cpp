/*
 * Measures points against segments and directions against each other in fixed point. The four
 * distance functions rest on one routine that projects the point onto the segment and clamps the
 * result to its ends; the others drop the closest point, take the root, or both.
 * IncomingDirection2D turns the angle from AngleBetween2D into degrees and sorts it into four
 * quarter turns.
 */
#include "math/FMath.h"
#include "math/FixVector3.h"

// FMath's fixed-point geometry.
namespace math {
namespace {

// Each bound belongs to the quarter that ends there: exactly 45 degrees is still Back and exactly
// 135 still Left.
constexpr int cLeftFrom = 45;
constexpr int cFrontFrom = 135;
constexpr int cRightFrom = 225;
constexpr int cBackFrom = 315;

}  // namespace

// closestPoint is written on every path before the return reads it, so it must not be the same
// object as testPoint, or the result would be zero.
Fix64 FMath::DistanceToLineSegmentSquared(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                          const FixVector3& lineSegmentPoint2, FixVector3& closestPoint) {
    const FixVector3 d = lineSegmentPoint2 - lineSegmentPoint1;
    const Fix64 len2 = d.sqrMagnitude();
    // The squared length is what is compared, and the test keeps the division below from a zero or
    // tiny divisor.
    if (len2 < Fix64::Epsilon) {
        closestPoint = lineSegmentPoint1;
    } else {
        // t is the fraction of the segment at the foot of the perpendicular. For a segment from
        // (0, 0, 0) to (10, 0, 0) and the point (3, 4, 0), it is 30 / 100 = 0.3, the closest point
        // is (3, 0, 0) and the result 16.
        const Fix64 t = FixVector3::Dot(testPoint - lineSegmentPoint1, d) / len2;
        if (t <= Fix64::Zero) {
            closestPoint = lineSegmentPoint1;
        } else if (t >= Fix64::One) {
            closestPoint = lineSegmentPoint2;
        } else {
            closestPoint = lineSegmentPoint1 + d * t;
        }
    }
    return (testPoint - closestPoint).sqrMagnitude();
}

Fix64 FMath::DistanceToLineSegmentSquared(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                          const FixVector3& lineSegmentPoint2) {
    FixVector3 closest;
    return DistanceToLineSegmentSquared(testPoint, lineSegmentPoint1, lineSegmentPoint2, closest);
}

Fix64 FMath::DistanceToLineSegment(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                   const FixVector3& lineSegmentPoint2, FixVector3& closestPoint) {
    return Fix64::Sqrt(DistanceToLineSegmentSquared(testPoint, lineSegmentPoint1, lineSegmentPoint2, closestPoint));
}

Fix64 FMath::DistanceToLineSegment(const FixVector3& testPoint, const FixVector3& lineSegmentPoint1,
                                   const FixVector3& lineSegmentPoint2) {
    return Fix64::Sqrt(DistanceToLineSegmentSquared(testPoint, lineSegmentPoint1, lineSegmentPoint2));
}

Fix64 FMath::AngleBetween2D(const FixVector3& vector1, const FixVector3& vector2) {
    const Fix64 angle = Fix64::Atan2(vector2.z, vector2.x) - Fix64::Atan2(vector1.z, vector1.x);
    // From +z to +x the difference is -pi/2, which one added turn makes 3pi/2.
    return angle < Fix64::Zero ? angle + Fix64::TwoPi : angle;
}

Cardinal FMath::IncomingDirection2D(const FixVector3& sourceToTarget, const FixVector3& targetFacing) {
    // Moving along +x towards a target that faces -x gives 180 degrees, hence Front; a target
    // facing +x gives 0, hence Back.
    const Fix64 degrees = Fix64::Rad2Deg * AngleBetween2D(sourceToTarget, targetFacing);
    if (degrees > cLeftFrom && degrees <= cFrontFrom) return Cardinal::Left;
    if (degrees > cFrontFrom && degrees <= cRightFrom) return Cardinal::Front;
    if (degrees > cRightFrom && degrees <= cBackFrom) return Cardinal::Right;
    return Cardinal::Back;
}

}  // namespace math
