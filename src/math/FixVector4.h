/*
 * Defines a four-component fixed-point vector as a small value type, with short arithmetic inline
 * and longer operations declared for the source file. The operators and sqrMagnitude are the base:
 * lengths, distances and normalising are built on them, so w counts in each as a full fourth
 * dimension rather than a homogeneous divisor. Unlike the two smaller vectors, whose normalising
 * threshold is a mutable static, this one's is constexpr.
 */
#pragma once

#include <string>
#include <string_view>

#include "math/Fix64.h"

namespace math {

/// A deterministic four-component vector over Fix64, mostly the row and column type of FixMatrix4x4.
struct FixVector4 {
    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const FixVector4 zero, one, right, left, up, down, forward, back;
    /// Vectors shorter than this normalise to zero (1e-8 as fixed point).
    static constexpr Fix64 MinNormalizeMagnitude = Fix64::FromRaw(42);

    Fix64 x;
    Fix64 y;
    Fix64 z;
    Fix64 w;

    constexpr FixVector4() = default;
    // Leaving out z and w makes them zero, so a vector built from three values has w = 0, not 1.
    // Code that needs a point with w = 1 has to pass it.
    constexpr FixVector4(Fix64 vx, Fix64 vy, Fix64 vz = Fix64::Zero, Fix64 vw = Fix64::Zero)
        : x(vx), y(vy), z(vz), w(vw) {}
    // Floating point enters here and in FromDouble. Results match across devices only if the
    // floats passed in already do.
    static FixVector4 FromFloat(float vx, float vy, float vz, float vw) {
        return {Fix64::Make(vx), Fix64::Make(vy), Fix64::Make(vz), Fix64::Make(vw)};
    }
    static FixVector4 FromDouble(double vx, double vy, double vz, double vw) {
        return {Fix64::Make(vx), Fix64::Make(vy), Fix64::Make(vz), Fix64::Make(vw)};
    }
    void SetFloat(float vx, float vy, float vz, float vw) { *this = FromFloat(vx, vy, vz, vw); }
    void SetDouble(double vx, double vy, double vz, double vw) { *this = FromDouble(vx, vy, vz, vw); }
    void Set(Fix64 vx, Fix64 vy, Fix64 vz, Fix64 vw) { *this = {vx, vy, vz, vw}; }

    /// 0 is x to 3 is w; any other index raises std::out_of_range.
    Fix64& operator[](int index);
    // Returns a copy, so a component can't be changed through a const vector.
    Fix64 operator[](int index) const;

    // The sum of squares must fit in Fix64, a much tighter limit on the components than the range
    // of the length itself. Compare squared lengths where possible to avoid the square root.
    Fix64 sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Fix64 magnitude() const { return Fix64::Sqrt(sqrMagnitude()); }
    /// Zero for a vector shorter than MinNormalizeMagnitude.
    FixVector4 normalized() const;
    void Normalize() { *this = normalized(); }
    static FixVector4 Normalize(const FixVector4& value) { return value.normalized(); }
    static Fix64 SqrMagnitude(const FixVector4& a) { return a.sqrMagnitude(); }

    friend FixVector4 operator+(const FixVector4& a, const FixVector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend FixVector4 operator-(const FixVector4& a, const FixVector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend FixVector4 operator-(const FixVector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend FixVector4 operator*(Fix64 k, const FixVector4& a) { return {k * a.x, k * a.y, k * a.z, k * a.w}; }
    // Forwards to the overload above, so both operand orders give the same bits.
    friend FixVector4 operator*(const FixVector4& a, Fix64 k) { return k * a; }
    /// Multiplies by the reciprocal; a zero k raises DivideByZeroError.
    friend FixVector4 operator/(const FixVector4& a, Fix64 k) { return (Fix64::One / k) * a; }
    // Compares all four components exactly, with no tolerance, so two results that differ by one
    // rounding step are unequal.
    friend bool operator==(const FixVector4& a, const FixVector4& b) = default;
    bool Equals(const FixVector4& other) const { return *this == other; }
    // Equal vectors hash alike, but XOR ignores order and cancels pairs: (1, 2, 0, 0) and (2, 1,
    // 0, 0) collide, and (1, 1, 2, 2) hashes to 0.
    int GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode() ^ w.GetHashCode(); }

    static Fix64 Dot(const FixVector4& a, const FixVector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Fix64 Distance(const FixVector4& a, const FixVector4& b) { return (a - b).magnitude(); }
    static FixVector4 Scale(const FixVector4& a, const FixVector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static FixVector4 Min(const FixVector4& a, const FixVector4& b);
    static FixVector4 Max(const FixVector4& a, const FixVector4& b);
    static Fix64 AngleRadians(const FixVector4& from, const FixVector4& to);
    // Converts the result of AngleRadians to degrees; the trigonometric functions of Fix64 used
    // with these vectors work in radians.
    static Fix64 Angle(const FixVector4& from, const FixVector4& to) { return Fix64::Rad2Deg * AngleRadians(from, to); }
    static FixVector4 ClampMagnitude(const FixVector4& vector, Fix64 maxLength);
    static FixVector4 LerpUnclamped(const FixVector4& from, const FixVector4& to, Fix64 t);
    static FixVector4 Lerp(const FixVector4& from, const FixVector4& to, Fix64 t);
    static FixVector4 MoveTowards(const FixVector4& current, const FixVector4& target, Fix64 maxDistanceDelta);

    /// "(1.0, 0.0, -2.5, 1.0)": each component as a float with one fraction digit.
    std::string ToString() const;
    /// Each component in Fix64's numeric format.
    std::string ToString(std::string_view format) const;
};

// Defined as inline so that several source files can include this header without duplicate
// definitions.
inline constexpr FixVector4 FixVector4::zero{};
inline constexpr FixVector4 FixVector4::one{Fix64::One, Fix64::One, Fix64::One, Fix64::One};
// The direction constants rely on the constructor's defaults: this one is (1, 0, 0, 0), and w is
// zero in all six, while one has w = 1.
inline constexpr FixVector4 FixVector4::right{Fix64::One, Fix64::Zero};
inline constexpr FixVector4 FixVector4::left{Fix64::MinusOne, Fix64::Zero};
inline constexpr FixVector4 FixVector4::up{Fix64::Zero, Fix64::One};
inline constexpr FixVector4 FixVector4::down{Fix64::Zero, Fix64::MinusOne};
inline constexpr FixVector4 FixVector4::forward{Fix64::Zero, Fix64::Zero, Fix64::One};
inline constexpr FixVector4 FixVector4::back{Fix64::Zero, Fix64::Zero, Fix64::MinusOne};

}  // namespace math
