/*
 * Does box arithmetic and ray tests in fixed point, axis by axis. Overlap, containment and clip
 * codes compare corners, and a point on a face counts as inside. There are two ray algorithms: one
 * finds the entry point by picking a candidate plane per axis, the other narrows an interval of
 * distances through the three slabs. The segment test builds on the first, the plain yes-or-no ray
 * test on the second.
 */
#include "math/FFixAABB.h"

#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace math {
namespace {

constexpr int cAxes = 3;

// Negative when there is a gap: 0..4 and 3..6 give 1, while 0..2 and 5..7 give -3.
Fix64 OverlapLength(Fix64 aMin, Fix64 aMax, Fix64 bMin, Fix64 bMax) {
    return Fix64::Min(bMax, aMax) - Fix64::Max(bMin, aMin);
}

}  // namespace

// Here a may be an inverted start box, but b must be ordered: its corners go in as plain points,
// so an inverted b would stretch the result over the whole range between them.
FFixAABB::FFixAABB(const FFixAABB& a, const FFixAABB& b) : mMin(a.mMin), mMax(a.mMax) {
    Include(b.mMin);
    Include(b.mMax);
}

FFixAABB FFixAABB::CreateFromBinReader(core::FBinReader& reader) {
    FFixAABB box;
    box.BinRead(reader);
    return box;
}

void FFixAABB::Include(const FixVector3& v) {
    mMin = FixVector3::Min(mMin, v);
    mMax = FixVector3::Max(mMax, v);
}

Fix64 FFixAABB::GetVolume() const {
    const FixVector3 size = GetSize();
    return size.x * size.y * size.z;
}

bool FFixAABB::Intersects(const FFixAABB& b) const {
    return !(mMin.x > b.mMax.x || b.mMin.x > mMax.x || mMin.y > b.mMax.y || b.mMin.y > mMax.y || mMin.z > b.mMax.z ||
             b.mMin.z > mMax.z);
}

bool FFixAABB::Contains(const FixVector3& p) const {
    return !(p.x < mMin.x || p.y < mMin.y || p.z < mMin.z || p.x > mMax.x || p.y > mMax.y || p.z > mMax.z);
}

Fix64 FFixAABB::GetOverlapVolume(const FFixAABB& b) const {
    Fix64 d[cAxes];
    for (int i = 0; i < cAxes; ++i) {
        d[i] = OverlapLength(mMin[i], mMax[i], b.mMin[i], b.mMax[i]);
        // Leaving at the first gap matters: two negative lengths would multiply into a positive
        // volume.
        if (d[i] < Fix64::Zero) return Fix64::Zero;
    }
    return d[0] * d[1] * d[2];
}

Fix64 FFixAABB::GetOverlapArea(FAxis axis, const FFixAABB& b) const {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= cAxes) return Fix64::Zero;
    return Fix64::Max(Fix64::Zero, OverlapLength(mMin[i], mMax[i], b.mMin[i], b.mMax[i]));
}

Fix64 FFixAABB::GetMaxOverlapArea(const FFixAABB& b) const {
    return Fix64::Max(Fix64::Max(GetOverlapArea(FAxis::X, b), GetOverlapArea(FAxis::Y, b)),
                      GetOverlapArea(FAxis::Z, b));
}

// Each axis adds at most one bit, and a point on a face adds none. For a box of 0..2 on each axis,
// the point (-1, 5, 0) gives MinX | MaxY, that is 9.
FClipCode FFixAABB::GetClipCode(const FixVector3& p) const {
    static constexpr FClipCode cBelow[cAxes] = {FClipCode::MinX, FClipCode::MinY, FClipCode::MinZ};
    static constexpr FClipCode cAbove[cAxes] = {FClipCode::MaxX, FClipCode::MaxY, FClipCode::MaxZ};
    FClipCode code = FClipCode::None;
    for (int i = 0; i < cAxes; ++i) {
        if (p[i] < mMin[i]) {
            code = code | cBelow[i];
        } else if (p[i] > mMax[i]) {
            code = code | cAbove[i];
        }
    }
    return code;
}

FClipCode FFixAABB::GetClipCode(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3,
                                FClipCode& andCode) const {
    const FClipCode c1 = GetClipCode(p1), c2 = GetClipCode(p2), c3 = GetClipCode(p3);
    andCode = c1 & c2 & c3;
    return c1 | c2 | c3;
}

bool FFixAABB::ContainsTriangleExact(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3,
                                     FClipCode& orCode) const {
    FClipCode andCode = FClipCode::None;
    orCode = GetClipCode(p1, p2, p3, andCode);
    // A shared bit means one face separates the whole triangle from the box. True does not prove
    // contact, since a triangle can pass diagonally outside a corner; an orCode of None means that
    // all three corners lie inside.
    return andCode == FClipCode::None;
}

bool FFixAABB::ContainsTriangleApprox(const FixVector3& p1, const FixVector3& p2, const FixVector3& p3) const {
    FFixAABB triangle(p1);
    triangle.Include(p2);
    triangle.Include(p3);
    return triangle.Intersects(*this);
}

void FFixAABB::Clamp(const FFixAABB& aabb) {
    mMin = FixVector3::Max(mMin, aabb.mMin);
    mMax = FixVector3::Min(mMax, aabb.mMax);
}

bool FFixAABB::RayIntersect(const FixVector3& origin, const FixVector3& dir, FixVector3& intersectionPoint) const {
    // Axes that offer no plane, or whose plane the ray runs parallel to, keep -1 and so lose to a
    // plane ahead of the origin.
    FixVector3 maxT = cMinusOneVec;
    bool inside = true;
    for (int i = 0; i < cAxes; ++i) {
        Fix64 candidate;
        if (origin[i] < mMin[i]) {
            candidate = mMin[i];
        } else if (origin[i] > mMax[i]) {
            candidate = mMax[i];
        } else {
            continue;
        }
        intersectionPoint[i] = candidate;
        inside = false;
        if (!dir[i].ApproximatelyEqualsZero(Fix64::Epsilon)) maxT[i] = (candidate - origin[i]) / dir[i];
    }
    if (inside) {
        intersectionPoint = origin;
        return true;
    }

    // The box is entered at the last candidate plane crossed, so the largest distance wins. From
    // (-1, -3, 1) along (1, 2, 0) into a box of 0..2, x gives 1 and y gives 1.5; y wins and the
    // point is (0.5, 0, 1).
    int which = maxT.y > maxT.x ? 1 : 0;
    if (maxT.z > maxT[which]) which = 2;
    if (maxT[which] < Fix64::Zero) return false;
    for (int i = 0; i < cAxes; ++i) {
        if (i == which) continue;
        intersectionPoint[i] = origin[i] + maxT[which] * dir[i];
        if (intersectionPoint[i] < mMin[i] - cRayAABBEpsilon || intersectionPoint[i] > mMax[i] + cRayAABBEpsilon)
            return false;
    }
    return true;
}

bool FFixAABB::RayIntersect(const FixVector3& rayOrigin, const FixVector3& rayDirectionNormalized) const {
    Fix64 tNear;
    return RayIntersect(rayOrigin, rayDirectionNormalized, tNear);
}

bool FFixAABB::RayIntersect(const FixVector3& origin, const FixVector3& dir, Fix64& tNear) const {
    // Starting at zero makes this a ray and not a line: a box behind the origin gets a negative
    // tFar and fails the comparison below.
    tNear = Fix64::Zero;
    Fix64 tFar = Fix64::MaxValue;
    for (int i = 0; i < cAxes; ++i) {
        if (dir[i].ApproximatelyEqualsZero(Fix64::Epsilon)) {
            // Parallel to this slab: the origin must lie within it.
            if (origin[i] < mMin[i] || origin[i] > mMax[i]) return false;
            continue;
        }
        const Fix64 inv = Fix64::One / dir[i];
        const Fix64 t1 = (mMin[i] - origin[i]) * inv;
        const Fix64 t2 = (mMax[i] - origin[i]) * inv;
        // A negative direction meets the max plane first, so the smaller distance is taken as the
        // entry.
        if (t1 < t2) {
            tNear = Fix64::Max(t1, tNear);
            tFar = Fix64::Min(t2, tFar);
        } else {
            tNear = Fix64::Max(t2, tNear);
            tFar = Fix64::Min(t1, tFar);
        }
        if (tNear > tFar) return false;
    }
    return tNear <= tFar;
}

bool FFixAABB::IntersectLineSegmentPointDir(const FixVector3& p1, const FixVector3& directionNormalized, Fix64 dist,
                                            FixVector3& intersectionPoint) const {
    if (dist < cRayAABBEpsilon) return false;
    if (!RayIntersect(p1, directionNormalized, intersectionPoint)) return false;
    // Compares the distance to the entry point itself. When p1 is inside the box that point is p1,
    // so the test passes.
    return FixVector3::Distance(p1, intersectionPoint) <= dist;
}

FAxis FFixAABB::GetLongestAxis(Fix64& length) const {
    const FixVector3 size = GetSize();
    FAxis axis = FAxis::Y;
    length = size.y;
    if (size.x > size.y) {
        axis = FAxis::X;
        length = size.x;
    }
    if (length > size.z) return axis;
    length = size.z;
    return FAxis::Z;
}

void FFixAABB::Split(FAxis axis, FFixAABB& b1, FFixAABB& b2) const {
    const FixVector3 c = GetCenter();
    FixVector3 lowerMax = mMax;
    FixVector3 upperMin = mMin;
    const int i = axis == FAxis::X ? 0 : (axis == FAxis::Y ? 1 : 2);
    lowerMax[i] = c[i];
    upperMin[i] = c[i];
    // Both halves include the centre plane. b1 must not be this box, because mMax is read for b2
    // after b1 is written.
    b1 = FFixAABB(mMin, lowerMax);
    b2 = FFixAABB(upperMin, mMax);
}

void FFixAABB::BinWrite(core::FBinWriter& writer) const {
    mMin.BinWrite(writer);
    mMax.BinWrite(writer);
}

void FFixAABB::BinRead(core::FBinReader& reader) {
    // Both corners are read before either is stored, so a read that throws leaves the box as it
    // was.
    FixVector3 min, max;
    min.BinRead(reader);
    max.BinRead(reader);
    mMin = min;
    mMax = max;
}

}  // namespace math
