#pragma once

#include <string>
#include <string_view>

#include "math/ChunkStreamsFwd.h"
#include "math/FixMatrix4x4.h"
#include "math/FixVector3.h"

namespace math {

/// The rotation of the deterministic fixed-point maths: (n sin(a/2), cos(a/2)) for the angle a about the unit axis
/// n. q and -q are the same rotation but different values. Functions ending in Rads take and give radians, the
/// others degrees. Nothing normalises its input unless it says so; the angle queries expect unit quaternions.
struct FixQuaternion {
    static const FixQuaternion identity;

    Fix64 x;
    Fix64 y;
    Fix64 z;
    Fix64 w;

    constexpr FixQuaternion() = default;
    constexpr FixQuaternion(Fix64 vx, Fix64 vy, Fix64 vz, Fix64 vw) : x(vx), y(vy), z(vz), w(vw) {}
    constexpr FixQuaternion(const FixVector3& vec, Fix64 vw) : x(vec.x), y(vec.y), z(vec.z), w(vw) {}
    static FixQuaternion Make(float vx, float vy, float vz, float vw) {
        return {Fix64::Make(vx), Fix64::Make(vy), Fix64::Make(vz), Fix64::Make(vw)};
    }
    /// w is single precision here too.
    static FixQuaternion Make(double vx, double vy, double vz, float vw) {
        return {Fix64::Make(vx), Fix64::Make(vy), Fix64::Make(vz), Fix64::Make(vw)};
    }
    void Set(Fix64 vx, Fix64 vy, Fix64 vz, Fix64 vw) { *this = {vx, vy, vz, vw}; }

    /// 0 is x to 3 is w; any other index raises std::out_of_range.
    Fix64& operator[](int index);
    Fix64 operator[](int index) const;

    // Rotations from angles and directions.
    /// A zero axis gives (0, 0, 0, cos(angle / 2)).
    static FixQuaternion AngleAxisRads(Fix64 angle, const FixVector3& axis);
    static FixQuaternion AngleAxis(Fix64 angle, const FixVector3& axis) {
        return AngleAxisRads(angle * Fix64::Deg2Rad, axis);
    }
    static FixQuaternion RotateXRads(Fix64 angleRads) { return AngleAxisRads(angleRads, FixVector3::right); }
    static FixQuaternion RotateYRads(Fix64 angleRads) { return AngleAxisRads(angleRads, FixVector3::up); }
    static FixQuaternion RotateZRads(Fix64 angleRads) { return AngleAxisRads(angleRads, FixVector3::forward); }
    static FixQuaternion RotateX(Fix64 angleDegrees) { return RotateXRads(angleDegrees * Fix64::Deg2Rad); }
    static FixQuaternion RotateY(Fix64 angleDegrees) { return RotateYRads(angleDegrees * Fix64::Deg2Rad); }
    static FixQuaternion RotateZ(Fix64 angleDegrees) { return RotateZRads(angleDegrees * Fix64::Deg2Rad); }
    /// About z first, then x, then y.
    static FixQuaternion Euler(Fix64 x, Fix64 y, Fix64 z);
    static FixQuaternion Euler(const FixVector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// The shortest rotation from one direction to the other; a zero direction raises DivideByZeroError.
    static FixQuaternion FromToRotation(const FixVector3& fromDirection, const FixVector3& toDirection);
    void SetFromToRotation(const FixVector3& fromDirection, const FixVector3& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    /// Turns forward (0, 0, 1) into forward and up into up made perpendicular to it.
    static FixQuaternion LookRotation(const FixVector3& forward, const FixVector3& up);
    static FixQuaternion LookRotation(const FixVector3& forward) { return LookRotation(forward, FixVector3::up); }
    void SetLookRotation(const FixVector3& forward, const FixVector3& up) { *this = LookRotation(forward, up); }
    void SetLookRotation(const FixVector3& forward) { *this = LookRotation(forward); }
    /// From the upper 3x3 block of any matrix; w is never negative.
    static FixQuaternion CreateFromRotationMatrix(const FixMatrix4x4& r);

    // Arithmetic.
    friend FixQuaternion operator*(const FixQuaternion& lhs, const FixQuaternion& rhs);
    /// lhs times the conjugate of rhs.
    friend FixQuaternion operator/(const FixQuaternion& lhs, const FixQuaternion& rhs);
    /// Rotates the point; a quaternion that is not a unit one also scales and shears.
    friend FixVector3 operator*(const FixQuaternion& rotation, const FixVector3& point);
    friend FixQuaternion operator*(Fix64 k, const FixQuaternion& q) { return {q.x * k, q.y * k, q.z * k, q.w * k}; }
    friend FixQuaternion operator*(const FixQuaternion& q, Fix64 k) { return k * q; }
    friend FixQuaternion operator+(const FixQuaternion& a, const FixQuaternion& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend FixQuaternion operator-(const FixQuaternion& a, const FixQuaternion& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend FixQuaternion operator-(const FixQuaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }
    /// The conjugate: the inverse of a unit quaternion only.
    static FixQuaternion Inverse(const FixQuaternion& rotation) {
        return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    static Fix64 Dot(const FixQuaternion& a, const FixQuaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    Fix64 Dot(const FixQuaternion& b) const { return Dot(*this, b); }
    static FixQuaternion Normalize(const FixQuaternion& value) { return value.normalized(); }

    /// The zero quaternion raises DivideByZeroError.
    FixQuaternion normalized() const;
    void Normalize() { *this = normalized(); }

    /// The angle of the rotation, 0 to 2 pi; w is clamped into [-1, 1] first, so that rounding cannot push it out.
    Fix64 AngleRads() const;
    Fix64 Angle() const { return AngleRads() * Fix64::Rad2Deg; }
    /// The identity, and any angle too small to give an axis, gives angle 0 about (1, 0, 0).
    void ToAngleAxisRads(Fix64& angle, FixVector3& axis) const;
    void ToAngleAxis(Fix64& angle, FixVector3& axis) const;
    /// Pitch about x, yaw about y and roll about z, the inverse of Euler, each in [0, 2 pi].
    FixVector3 eulerAnglesRads() const;
    FixVector3 eulerAngles() const;
    /// Every component within epsilon, equality accepted.
    bool ApproximatelyEquals(const FixQuaternion& v, Fix64 epsilon) const;

    /// The angle between two rotations, not folded to the shorter way: q and -q are 2 pi apart.
    static Fix64 AngleRads(const FixQuaternion& a, const FixQuaternion& b) { return (b / a).AngleRads(); }
    static Fix64 Angle(const FixQuaternion& a, const FixQuaternion& b) { return AngleRads(a, b) * Fix64::Rad2Deg; }

    // Interpolation and stepping.
    /// Neither normalised nor sign-corrected.
    static FixQuaternion LerpUnclamped(const FixQuaternion& from, const FixQuaternion& to, Fix64 t);
    static FixQuaternion Lerp(const FixQuaternion& from, const FixQuaternion& to, Fix64 t);
    /// Along the shorter arc, normalised; t outside [0, 1] extrapolates.
    static FixQuaternion SlerpUnclamped(const FixQuaternion& from, const FixQuaternion& to, Fix64 t);
    /// from and to themselves at and beyond the ends.
    static FixQuaternion Slerp(const FixQuaternion& from, const FixQuaternion& to, Fix64 t);
    /// At most maxRadsDelta towards to; a negative step turns away.
    static FixQuaternion RotateTowardsRads(const FixQuaternion& from, const FixQuaternion& to, Fix64 maxRadsDelta);
    static FixQuaternion RotateTowards(const FixQuaternion& from, const FixQuaternion& to, Fix64 maxDegreesDelta) {
        return RotateTowardsRads(from, to, maxDegreesDelta * Fix64::Deg2Rad);
    }

    /// Nearly the same rotation: the dot product above 0.999999. q and -q are unequal.
    friend bool operator==(const FixQuaternion& lhs, const FixQuaternion& rhs) {
        return Dot(lhs, rhs) > cEqualityCutoff;
    }
    friend bool operator!=(const FixQuaternion& lhs, const FixQuaternion& rhs) {
        return Dot(lhs, rhs) <= cEqualityCutoff;
    }
    bool Equals(const FixQuaternion& other) const { return *this == other; }
    /// All four raw values equal; the hash code agrees with this form.
    bool EqualsExactly(const FixQuaternion& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    int GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode() ^ w.GetHashCode(); }

    // The spline value operations.
    FixQuaternion Add(const FixQuaternion& b) const { return *this + b; }
    FixQuaternion Subtract(const FixQuaternion& b) const { return *this - b; }
    FixQuaternion MultiplyScalar(Fix64 a) const { return *this * a; }
    /// x, y, z and w as four raw 64-bit values.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);

    /// "(0.0, 0.7, 0.0, 0.7)": each component as a float with one fraction digit.
    std::string ToString() const;
    /// Each component in Fix64's numeric format.
    std::string ToString(std::string_view format) const;

private:
    // The single-precision constants 0.999999, 0.99 and 0.001 as fixed point.
    static constexpr Fix64 cEqualityCutoff = Fix64::FromRaw(4294962944);
    static constexpr Fix64 cSlerpDotCutoff = Fix64::FromRaw(4252017664);
    static constexpr Fix64 cUpCutoff = Fix64::FromRaw(2143188681);
    static constexpr Fix64 cDownCutoff = -cUpCutoff;
};

inline constexpr FixQuaternion FixQuaternion::identity{Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::One};

}  // namespace math
