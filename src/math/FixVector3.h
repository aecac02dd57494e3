#pragma once

#include <string>
#include <string_view>

#include "math/Fix64.h"

namespace math {

/// Names a component of a FixVector3, as boxes and trees split along it.
enum class FAxis : int { X = 0, Y = 1, Z = 2 };

/// A deterministic 3D vector over Fix64, y up; the XZ forms work in the ground plane. Every operation is Fix64
/// arithmetic in a fixed order, sums left to right, so equal inputs give bit-identical results on every device.
struct FixVector3 {
    static const FixVector3 zero, one, up, down, left, right, forward, back, MinValue, MaxValue;
    /// Vectors shorter than this normalise to zero (1e-8 as fixed point).
    static inline Fix64 MinNormalizeMagnitude = Fix64::FromRaw(42);

    Fix64 x;
    Fix64 y;
    Fix64 z;

    constexpr FixVector3() = default;
    constexpr FixVector3(Fix64 vx, Fix64 vy, Fix64 vz = Fix64::Zero) : x(vx), y(vy), z(vz) {}
    static FixVector3 Make(float vx, float vy, float vz) { return {Fix64::Make(vx), Fix64::Make(vy), Fix64::Make(vz)}; }
    static FixVector3 Make(double vx, double vy, double vz) {
        return {Fix64::Make(vx), Fix64::Make(vy), Fix64::Make(vz)};
    }
    void Set(Fix64 vx, Fix64 vy, Fix64 vz) { x = vx, y = vy, z = vz; }
    void SetFloat(float vx, float vy, float vz) { *this = Make(vx, vy, vz); }
    void SetDouble(double vx, double vy, double vz) { *this = Make(vx, vy, vz); }

    /// 0 is x, 1 is y, 2 is z; any other index raises std::out_of_range.
    Fix64& operator[](int index);
    Fix64 operator[](int index) const;
    /// Negative, zero or positive as this component at axis compares with other's.
    int CompareAxis(FAxis axis, const FixVector3& other) const;

    Fix64 sqrMagnitude() const { return x * x + y * y + z * z; }
    Fix64 magnitude() const { return Fix64::Sqrt(sqrMagnitude()); }
    Fix64 sqrMagnitudeXZ() const { return x * x + z * z; }
    Fix64 magnitudeXZ() const { return Fix64::Sqrt(sqrMagnitudeXZ()); }
    /// Zero for a vector shorter than MinNormalizeMagnitude.
    FixVector3 normalized() const { return NormalizedOrDefault(zero); }
    FixVector3 NormalizedOrDefault(const FixVector3& defaultValue) const;
    void Normalize() { *this = normalized(); }
    /// Normalises this vector and returns its former length (zero when it became zero).
    Fix64 NormalizeAndGetLength();
    FixVector3 GetDirectionXZ() const { return FixVector3(x, Fix64::Zero, z).normalized(); }

    friend FixVector3 operator+(const FixVector3& a, const FixVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend FixVector3 operator-(const FixVector3& a, const FixVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend FixVector3 operator-(const FixVector3& a) { return {-a.x, -a.y, -a.z}; }
    friend FixVector3 operator*(const FixVector3& a, Fix64 k) { return {a.x * k, a.y * k, a.z * k}; }
    friend FixVector3 operator*(Fix64 k, const FixVector3& a) { return a * k; }
    /// Multiplies by the reciprocal; a zero k raises DivideByZeroError.
    friend FixVector3 operator/(const FixVector3& a, Fix64 k) { return a * (Fix64::One / k); }
    friend FixVector3 operator/(const FixVector3& a, int k) { return a / Fix64(k); }
    friend bool operator==(const FixVector3& a, const FixVector3& b) = default;
    bool Equals(const FixVector3& other) const { return *this == other; }
    int GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode(); }

    static Fix64 Dot(const FixVector3& a, const FixVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static FixVector3 Cross(const FixVector3& a, const FixVector3& b);
    static Fix64 SqrMagnitude(const FixVector3& a) { return a.sqrMagnitude(); }
    static FixVector3 Normalize(const FixVector3& value) { return value.normalized(); }
    static Fix64 Distance(const FixVector3& a, const FixVector3& b) { return (a - b).magnitude(); }
    static Fix64 DistanceSqr(const FixVector3& a, const FixVector3& b) { return (a - b).sqrMagnitude(); }
    static Fix64 DistanceXZ(const FixVector3& a, const FixVector3& b) { return Fix64::Sqrt(DistanceSqrXZ(a, b)); }
    static Fix64 DistanceSqrXZ(const FixVector3& a, const FixVector3& b);
    static FixVector3 Max(const FixVector3& a, const FixVector3& b);
    static FixVector3 Min(const FixVector3& a, const FixVector3& b);
    static FixVector3 Scale(const FixVector3& a, const FixVector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static FixVector3 Lerp(const FixVector3& from, const FixVector3& to, Fix64 t);
    static FixVector3 LerpUnclamped(const FixVector3& from, const FixVector3& to, Fix64 t);
    static FixVector3 ClampMagnitude(const FixVector3& vector, Fix64 maxLength);
    static FixVector3 MoveTowards(const FixVector3& current, const FixVector3& target, Fix64 maxDistanceDelta);
    static FixVector3 Project(const FixVector3& vector, const FixVector3& onNormal);
    static FixVector3 ProjectOntoNormalized(const FixVector3& vector, const FixVector3& onNormalNormalized);
    static FixVector3 Reflect(const FixVector3& inDirection, const FixVector3& inNormal);
    static FixVector3 ProjectOnPlane(const FixVector3& vector, const FixVector3& planeNormal);
    static Fix64 AngleRads(const FixVector3& from, const FixVector3& to);
    static Fix64 Angle(const FixVector3& from, const FixVector3& to) { return Fix64::Rad2Deg * AngleRads(from, to); }
    static FixVector3 SmoothDamp(const FixVector3& current, const FixVector3& target, FixVector3& currentVelocity,
                                 Fix64 smoothTime, Fix64 maxSpeed, Fix64 deltaTime);
    /// Normalises normal, then makes tangent a unit vector perpendicular to it.
    static void OrthoNormalize(FixVector3& normal, FixVector3& tangent);
    static void OrthoNormalize(FixVector3& normal, FixVector3& tangent, FixVector3& binormal);
    /// The direction along the shorter arc and the length along a line; from and to themselves at and beyond
    /// the ends.
    static FixVector3 Slerp(const FixVector3& from, const FixVector3& to, Fix64 t);
    /// Turns by at most maxRadsDelta and changes the length by at most maxMagnitudeDelta.
    static FixVector3 RotateTowards(const FixVector3& from, const FixVector3& to, Fix64 maxRadsDelta,
                                    Fix64 maxMagnitudeDelta);
    /// Every component strictly closer than Fix64::Epsilon.
    static bool EpsilonEqual(const FixVector3& p1, const FixVector3& p2);
    static bool EpsilonEqualXZ(const FixVector3& p1, const FixVector3& p2);
    /// Every component strictly closer than epsilon.
    static bool CloseToEqual(const FixVector3& p1, const FixVector3& p2, Fix64 epsilon);

    Fix64 Dot(const FixVector3& b) const { return Dot(*this, b); }
    FixVector3 Cross(const FixVector3& b) const { return Cross(*this, b); }
    Fix64 Distance(const FixVector3& b) const { return Distance(*this, b); }
    Fix64 DistanceSqr(const FixVector3& b) const { return DistanceSqr(*this, b); }
    /// Every component within epsilon, equality accepted.
    bool ApproximatelyEquals(const FixVector3& v, Fix64 epsilon) const;

    // The spline value operations.
    FixVector3 Add(const FixVector3& b) const { return *this + b; }
    FixVector3 Subtract(const FixVector3& b) const { return *this - b; }
    FixVector3 MultiplyScalar(Fix64 a) const { return *this * a; }
    /// x, y and z as three raw 64-bit values.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);

    /// "(1.5, -2.0, 0.0)": each component as a float with one fraction digit.
    std::string ToString() const;
    /// Each component in Fix64's numeric format.
    std::string ToString(std::string_view format) const;
};

inline constexpr FixVector3 FixVector3::zero{};
inline constexpr FixVector3 FixVector3::one{Fix64::One, Fix64::One, Fix64::One};
inline constexpr FixVector3 FixVector3::up{Fix64::Zero, Fix64::One, Fix64::Zero};
inline constexpr FixVector3 FixVector3::down{Fix64::Zero, Fix64::MinusOne, Fix64::Zero};
inline constexpr FixVector3 FixVector3::left{Fix64::MinusOne, Fix64::Zero, Fix64::Zero};
inline constexpr FixVector3 FixVector3::right{Fix64::One, Fix64::Zero, Fix64::Zero};
inline constexpr FixVector3 FixVector3::forward{Fix64::Zero, Fix64::Zero, Fix64::One};
inline constexpr FixVector3 FixVector3::back{Fix64::Zero, Fix64::Zero, Fix64::MinusOne};
inline constexpr FixVector3 FixVector3::MinValue{Fix64::MinValue, Fix64::MinValue, Fix64::MinValue};
inline constexpr FixVector3 FixVector3::MaxValue{Fix64::MaxValue, Fix64::MaxValue, Fix64::MaxValue};

}  // namespace math
