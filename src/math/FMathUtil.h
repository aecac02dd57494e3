#pragma once

#include "math/FixVector3.h"

namespace math {

/// Fixed-point triangle helpers of the AABB tree.
struct FMathUtil {
    /// One third of the corners' sum, taken as ((p1 + p2) + p3).
    static FixVector3 TriangleCentroid(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3) {
        return Fix64::OneThird * ((p1 + p2) + p3);
    }
    /// Whether the ray hits the triangle beyond Fix64::Epsilon; the distance goes to t, which a miss before the
    /// distance is known leaves as it was. Edges count as hits.
    static bool RayIntersectTriangle(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                                     const FixVector3& v1, const FixVector3& v2, const FixVector3& v3, Fix64& t);
};

}  // namespace math
