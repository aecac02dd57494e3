#pragma once

#include <cstdint>

#include "math/ChunkStreamsFwd.h"
#include "math/FixVector3.h"

namespace math {

/// The faces of a box that a point lies beyond, as bits.
enum class FClipCode : std::int32_t {
    None = 0,
    MinX = 1,
    MaxX = 2,
    MinY = 4,
    MaxY = 8,
    MinZ = 16,
    MaxZ = 32,
    All = -1,
};

constexpr FClipCode operator|(FClipCode a, FClipCode b) {
    return static_cast<FClipCode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr FClipCode operator&(FClipCode a, FClipCode b) {
    return static_cast<FClipCode>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

/// An axis-aligned box in fixed point, the bounding volume of the AABB tree. Nothing keeps min below max: a box
/// may start inverted (min at the largest value) as the neutral start for Include. Faces belong to the box.
class FFixAABB {
public:
    /// The tolerance of the ray tests.
    static constexpr Fix64 cRayAABBEpsilon = Fix64::Epsilon;

    FFixAABB() = default;
    FFixAABB(const FixVector3& min, const FixVector3& max) : mMin(min), mMax(max) {}
    explicit FFixAABB(const FixVector3& v) : mMin(v), mMax(v) {}
    /// The union of two boxes.
    FFixAABB(const FFixAABB& a, const FFixAABB& b);

    static FFixAABB CreateFromBinReader(core::FBinReader& reader);

    const FixVector3& Min() const { return mMin; }
    void SetMin(const FixVector3& min) { mMin = min; }
    const FixVector3& Max() const { return mMax; }
    void SetMax(const FixVector3& max) { mMax = max; }

    void Include(const FixVector3& v);
    FixVector3 GetCenter() const { return Fix64::Half * (mMin + mMax); }
    FixVector3 GetSize() const { return mMax - mMin; }
    Fix64 GetVolume() const;

    /// Touching boxes intersect.
    bool Intersects(const FFixAABB& b) const;
    bool Contains(const FixVector3& p) const;
    /// Zero for boxes that only touch.
    Fix64 GetOverlapVolume(const FFixAABB& b) const;
    /// The overlap length along one axis, not below zero.
    Fix64 GetOverlapArea(FAxis axis, const FFixAABB& b) const;
    /// The largest of the three overlap lengths.
    Fix64 GetMaxOverlapArea(const FFixAABB& b) const;

    FClipCode GetClipCode(const FixVector3& p) const;
    /// The three corners' codes or-ed; andCode gets them and-ed.
    FClipCode GetClipCode(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3, FClipCode& andCode) const;
    /// False only when some face has all three corners beyond it: such a triangle surely misses the box.
    bool ContainsTriangleExact(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3,
                               FClipCode& orCode) const;
    /// The triangle's own box meets this one.
    bool ContainsTriangleApprox(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3) const;
    /// Shrinks this box to its intersection with aabb, which may leave it inverted.
    void Clamp(const FFixAABB& aabb);

    /// Where the ray enters the box (the origin when it starts inside). After a miss the point holds what was
    /// computed so far. The direction is taken as it comes.
    bool RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized,
                      FixVector3& intersectionPoint) const;
    /// The slab test; boxes behind the origin miss.
    bool RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized) const;
    /// The slab test with the entry distance, 0 when the ray starts inside.
    bool RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized, Fix64& tNear) const;
    /// Whether the segment of length dist from p1 enters the box; where it does goes to intersectionPoint.
    bool IntersectLineSegmentPointDir(const FixVector3& p1, const FixVector3& directionNormalized, Fix64 dist,
                                      FixVector3& intersectionPoint) const;

    /// Equal sizes prefer Y over X and Z over both.
    FAxis GetLongestAxis(Fix64& length) const;
    /// The two halves at the centre.
    void Split(FAxis axis, FFixAABB& b1, FFixAABB& b2) const;

    /// Min, then max, as raw values.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);

private:
    /// The start value of the per-axis hit distances of the candidate-plane test.
    static constexpr FixVector3 cMinusOneVec{Fix64::MinusOne, Fix64::MinusOne, Fix64::MinusOne};

    FixVector3 mMin;
    FixVector3 mMax;
};

}  // namespace math
