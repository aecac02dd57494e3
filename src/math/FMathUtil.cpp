/*
 * Intersects a ray with a triangle by solving for the hit's two edge weights, u along e1 and v
 * along e2, and its distance t, leaving as soon as a weight falls outside the triangle.
 */
#include "math/FMathUtil.h"

namespace math {

bool FMathUtil::RayIntersectTriangle(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                                     const FixVector3& v1, const FixVector3& v2, const FixVector3& v3, Fix64& t) {
    const FixVector3 e1 = v2 - v1;
    const FixVector3 e2 = v3 - v1;
    const FixVector3 p = FixVector3::Cross(rayDirectionNormalized, e2);
    // The sign of det depends on which side the ray comes from; testing its absolute value lets
    // both sides be hit.
    const Fix64 det = FixVector3::Dot(e1, p);
    // Parallel to the plane: a miss rather than a division by a vanishing determinant.
    if (Fix64::Abs(det) < Fix64::Epsilon) return false;

    const Fix64 invDet = Fix64::One / det;
    const FixVector3 s = rayOrigin - v1;
    const Fix64 u = FixVector3::Dot(s, p) * invDet;
    if (u < Fix64::Zero || u > Fix64::One) return false;

    const FixVector3 q = FixVector3::Cross(s, e1);
    const Fix64 v = FixVector3::Dot(rayDirectionNormalized, q) * invDet;
    if (v < Fix64::Zero || u + v > Fix64::One) return false;

    // t is a distance only for a direction of unit length. It is stored before the last test, so a
    // triangle behind the origin returns false but still changes t.
    t = FixVector3::Dot(e2, q) * invDet;
    return t > Fix64::Epsilon;
}

}  // namespace math
