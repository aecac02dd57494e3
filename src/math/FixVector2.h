#pragma once

#include <string>
#include <string_view>

#include "math/Fix64.h"

namespace math {

/// A deterministic 2D vector over Fix64: every operation is Fix64 arithmetic in a fixed order, so equal inputs give
/// bit-identical results on every device. Division by a scalar multiplies by its reciprocal.
struct FixVector2 {
    static const FixVector2 zero, one, up, down, left, right;
    /// Vectors shorter than this normalise to zero (1e-8 as fixed point).
    static inline Fix64 MinNormalizeMagnitude = Fix64::FromRaw(42);

    Fix64 x;
    Fix64 y;

    constexpr FixVector2() = default;
    constexpr FixVector2(Fix64 vx, Fix64 vy) : x(vx), y(vy) {}
    static FixVector2 Make(float vx, float vy) { return {Fix64::Make(vx), Fix64::Make(vy)}; }
    static FixVector2 Make(double vx, double vy) { return {Fix64::Make(vx), Fix64::Make(vy)}; }
    void Set(Fix64 vx, Fix64 vy) { x = vx, y = vy; }
    void SetFloat(float vx, float vy) { *this = Make(vx, vy); }
    void SetDouble(double vx, double vy) { *this = Make(vx, vy); }

    /// 0 is x, 1 is y; any other index raises std::out_of_range.
    Fix64& operator[](int index);
    Fix64 operator[](int index) const;

    Fix64 sqrMagnitude() const { return x * x + y * y; }
    Fix64 magnitude() const { return Fix64::Sqrt(sqrMagnitude()); }
    /// Zero for a vector shorter than MinNormalizeMagnitude.
    FixVector2 normalized() const;
    void Normalize() { *this = normalized(); }

    friend FixVector2 operator+(FixVector2 a, FixVector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend FixVector2 operator-(FixVector2 a, FixVector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend FixVector2 operator-(FixVector2 a) { return {-a.x, -a.y}; }
    friend FixVector2 operator*(FixVector2 a, Fix64 k) { return {a.x * k, a.y * k}; }
    friend FixVector2 operator*(Fix64 k, FixVector2 a) { return a * k; }
    /// Multiplies by the reciprocal; a zero k raises DivideByZeroError.
    friend FixVector2 operator/(FixVector2 a, Fix64 k) { return a * (Fix64::One / k); }
    friend bool operator==(FixVector2 a, FixVector2 b) = default;
    bool Equals(FixVector2 other) const { return *this == other; }
    int GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode(); }

    static Fix64 Dot(FixVector2 a, FixVector2 b) { return a.x * b.x + a.y * b.y; }
    static Fix64 SqrMagnitude(FixVector2 a) { return a.sqrMagnitude(); }
    static FixVector2 Normalize(FixVector2 value) { return value.normalized(); }
    static Fix64 Distance(FixVector2 a, FixVector2 b) { return (a - b).magnitude(); }
    static FixVector2 Max(FixVector2 a, FixVector2 b) { return {Fix64::Max(a.x, b.x), Fix64::Max(a.y, b.y)}; }
    static FixVector2 Min(FixVector2 a, FixVector2 b) { return {Fix64::Min(a.x, b.x), Fix64::Min(a.y, b.y)}; }
    static FixVector2 Scale(FixVector2 a, FixVector2 b) { return {a.x * b.x, a.y * b.y}; }
    static FixVector2 Lerp(FixVector2 from, FixVector2 to, Fix64 t);
    static FixVector2 LerpUnclamped(FixVector2 from, FixVector2 to, Fix64 t);
    static FixVector2 ClampMagnitude(FixVector2 vector, Fix64 maxLength);
    static FixVector2 MoveTowards(FixVector2 current, FixVector2 target, Fix64 maxDistanceDelta);
    static FixVector2 Project(FixVector2 vector, FixVector2 onNormal);
    static FixVector2 ProjectOntoNormalized(FixVector2 vector, FixVector2 onNormalNormalized);
    static FixVector2 Reflect(FixVector2 inDirection, FixVector2 inNormal);
    static FixVector2 Exclude(FixVector2 excludeThis, FixVector2 fromThat);
    static Fix64 AngleRadians(FixVector2 from, FixVector2 to);
    static Fix64 Angle(FixVector2 from, FixVector2 to) { return Fix64::Rad2Deg * AngleRadians(from, to); }
    /// Direction along the circle, length along a line; opposite vectors pass through the origin.
    static FixVector2 Slerp(FixVector2 from, FixVector2 to, Fix64 t);
    static FixVector2 RotateTowards(FixVector2 from, FixVector2 to, Fix64 maxRadiansDelta, Fix64 maxMagnitudeDelta);
    static FixVector2 SmoothDamp(FixVector2 current, FixVector2 target, FixVector2& currentVelocity, Fix64 smoothTime,
                                 Fix64 maxSpeed, Fix64 deltaTime);

    /// "(1.5, -2.0)": each component as a float with one fraction digit.
    std::string ToString() const;
    /// Each component in Fix64's numeric format.
    std::string ToString(std::string_view format) const;
};

inline constexpr FixVector2 FixVector2::zero{};
inline constexpr FixVector2 FixVector2::one{Fix64::One, Fix64::One};
inline constexpr FixVector2 FixVector2::up{Fix64::Zero, Fix64::One};
inline constexpr FixVector2 FixVector2::down{Fix64::Zero, Fix64::MinusOne};
inline constexpr FixVector2 FixVector2::left{Fix64::MinusOne, Fix64::Zero};
inline constexpr FixVector2 FixVector2::right{Fix64::One, Fix64::Zero};

}  // namespace math
