/*
 * Builds fixed-point quaternions from angles, directions and matrices, composes them, applies them
 * to vectors, takes them apart into angles and interpolates between them. Slerp and
 * RotateTowardsRads deal with their end cases and leave the blend to SlerpUnclamped, which picks
 * the shorter arc. The two FixVector3 functions at the end reuse this: they turn a unit direction
 * by a partly applied FromToRotation and blend the length separately. No state is kept between
 * calls.
 */
#include "math/FixQuaternion.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FloatText.h"

namespace math {
namespace {

// Used by the ToString without a format; the other overload leaves the digits to its format.
constexpr int cTextDigits = 1;

/// Keeps an argument of Acos inside its domain when rounding has taken a unit value just past it.
Fix64 ClampUnit(Fix64 v) {
    return Fix64::Clamp(v, Fix64::MinusOne, Fix64::One);
}

// Brings an angle into [0, 2 pi] one turn at a time. Exactly 2 pi is left as it is, and -pi/2
// becomes 3 pi/2.
Fix64 WrapAngle(Fix64 angle) {
    while (angle > Fix64::TwoPi) angle = angle - Fix64::TwoPi;
    while (angle < Fix64::Zero) angle = angle + Fix64::TwoPi;
    return angle;
}

}  // namespace

Fix64& FixQuaternion::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("FixQuaternion index");
    }
}

Fix64 FixQuaternion::operator[](int index) const {
    // The cast only reuses the switch above; the component is returned by value, so the const
    // object is never written.
    return const_cast<FixQuaternion&>(*this)[index];
}

// The axis may have any non-zero length, as it is normalised here. The angle is halved because
// rotating a vector applies the quaternion twice: 90 degrees about up gives (0, 0.707, 0, 0.707).
FixQuaternion FixQuaternion::AngleAxisRads(Fix64 angle, const FixVector3& axis) {
    const FixVector3 n = axis.normalized();
    const Fix64 h = angle * Fix64::Half;
    return {n.x * Fix64::Sin(h), n.y * Fix64::Sin(h), n.z * Fix64::Sin(h), Fix64::Cos(h)};
}

FixQuaternion FixQuaternion::Euler(Fix64 x, Fix64 y, Fix64 z) {
    // The rightmost factor acts first. Euler(90, 90, 0) tips forward (0, 0, 1) to (0, -1, 0) about
    // x, and the turn about y then leaves it there.
    return (RotateY(y) * RotateX(x)) * RotateZ(z);
}

// The cross product has length s sin(a) and c + s is s (1 + cos(a)), which stand in the ratio of
// sin(a/2) to cos(a/2), so normalising gives the half-angle form without any trigonometry. From x
// to y, c = 0 and s = 1 give (0, 0, 1, 1), normalised to a quarter turn about z. The inputs need
// not be unit vectors.
FixQuaternion FixQuaternion::FromToRotation(const FixVector3& fromDirection, const FixVector3& toDirection) {
    const Fix64 a = fromDirection.sqrMagnitude();
    const Fix64 b = toDirection.sqrMagnitude();
    const Fix64 c = FixVector3::Dot(fromDirection, toDirection);
    const Fix64 s = Fix64::Sqrt(a * b);
    const Fix64 ratio = c / s;
    // Here the cross product and c + s both vanish, leaving nothing to normalise.
    if (Fix64::MinusOne.ApproximatelyEquals(ratio, Fix64::Epsilon)) {
        // Opposite directions: a half turn about any axis perpendicular to the first.
        FixVector3 axis = FixVector3::Cross(fromDirection, FixVector3::forward);
        // A direction along forward has no cross product with it, so a second reference axis is
        // needed.
        if (axis.sqrMagnitude() < Fix64::Epsilon) axis = FixVector3::Cross(fromDirection, FixVector3::left);
        return AngleAxisRads(Fix64::Pi, axis);
    }
    const FixQuaternion q = FixQuaternion(FixVector3::Cross(fromDirection, toDirection), c + s).normalized();
    // Beyond a right angle the result has w at or below zero. It is the same rotation, and
    // SlerpUnclamped undoes the sign when blending from the identity.
    return c < Fix64::Zero ? -q : q;
}

FixQuaternion FixQuaternion::LookRotation(const FixVector3& forward, const FixVector3& up) {
    FixVector3 f = forward;
    FixVector3 u = up;
    FixVector3::OrthoNormalize(f, u);
    // Up cross forward, in this order, gives +x for the default axes; swapping the operands would
    // make the matrix a reflection, which no quaternion can represent.
    const FixVector3 right = FixVector3::Cross(u, f);
    return CreateFromRotationMatrix(FixMatrix4x4::RotateFromNormalized(f, u, right));
}

FixQuaternion FixQuaternion::CreateFromRotationMatrix(const FixMatrix4x4& r) {
    const Fix64 one = Fix64::One;
    // For a rotation matrix each argument is four times a squared component, so half the root is
    // its magnitude. Rounding can take a zero slightly negative, hence the Max before Sqrt.
    const auto root = [](Fix64 v) { return Fix64::Sqrt(Fix64::Max(Fix64::Zero, v)) * Fix64::Half; };
    const Fix64 w = root(one + r.m00 + r.m11 + r.m22);
    const Fix64 x = root(one + r.m00 - r.m11 - r.m22);
    const Fix64 y = root(one - r.m00 + r.m11 - r.m22);
    const Fix64 z = root(one - r.m00 - r.m11 + r.m22);
    // The roots lose the signs. With w taken as non-negative, m21 - m12 equals 4wx and so carries
    // the sign of x; the other two differences do the same for y and z.
    return {Fix64::CopySign(x, r.m21 - r.m12), Fix64::CopySign(y, r.m02 - r.m20), Fix64::CopySign(z, r.m10 - r.m01), w};
}

FixQuaternion operator*(const FixQuaternion& l, const FixQuaternion& r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// The product with the conjugate written out, so its w is the dot product of the operands.
// AngleRads for two rotations relies on that: the w of b / a is the cosine of half the angle
// between them.
FixQuaternion operator/(const FixQuaternion& l, const FixQuaternion& r) {
    return {l.x * r.w - l.y * r.z + l.z * r.y - l.w * r.x, l.x * r.z + l.y * r.w - l.z * r.x - l.w * r.y,
            (-l.x) * r.y + l.y * r.x + l.z * r.w - l.w * r.z, l.x * r.x + l.y * r.y + l.z * r.z + l.w * r.w};
}

// Applies the same matrix formula as FixMatrix4x4::Rotate directly to the point, without building
// a matrix.
FixVector3 operator*(const FixQuaternion& rotation, const FixVector3& p) {
    const Fix64 x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const Fix64 x2 = x * Fix64::Two, y2 = y * Fix64::Two, z2 = z * Fix64::Two;
    const Fix64 xx = x * x2, yy = y * y2, zz = z * z2;
    const Fix64 xy = x * y2, xz = x * z2, yz = y * z2;
    const Fix64 wx = w * x2, wy = w * y2, wz = w * z2;
    return {(Fix64::One - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (Fix64::One - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (Fix64::One - (xx + yy)) * p.z};
}

FixQuaternion FixQuaternion::normalized() const {
    const Fix64 k = Fix64::One / Fix64::Sqrt(x * x + y * y + z * z + w * w);
    return *this * k;
}

Fix64 FixQuaternion::AngleRads() const {
    return Fix64::Acos(ClampUnit(w)) * Fix64::Two;
}

void FixQuaternion::ToAngleAxisRads(Fix64& angle, FixVector3& axis) const {
    angle = Fix64::Acos(ClampUnit(w)) * Fix64::Two;
    const Fix64 s = Fix64::Sin(angle * Fix64::Half);
    // The sine vanishes at w = 1 and also at w = -1, a full turn; both are reported as angle 0.
    if (Fix64::Abs(s) > Fix64::Epsilon) {
        const Fix64 r = Fix64::One / s;
        axis = FixVector3(r * x, r * y, r * z);
    } else {
        angle = Fix64::Zero;
        axis = FixVector3::right;
    }
}

void FixQuaternion::ToAngleAxis(Fix64& angle, FixVector3& axis) const {
    ToAngleAxisRads(angle, axis);
    angle = angle * Fix64::Rad2Deg;
}

FixVector3 FixQuaternion::eulerAnglesRads() const {
    const Fix64 unit = Dot(*this, *this);
    // This is half the sine of the pitch, scaled by the squared length. Comparing it with a cutoff
    // times unit therefore works for quaternions of any non-zero length. The cutoff is about
    // 0.499, a pitch near 86.4 degrees.
    const Fix64 test = x * w - y * z;
    FixVector3 angles;
    if (test > cUpCutoff * unit) {
        // Close to straight up or down, yaw and roll turn about nearly the same axis, so roll is
        // set to zero and yaw takes the whole turn.
        angles = FixVector3(Fix64::PiOver2, Fix64::Two * Fix64::Atan2(y, x), Fix64::Zero);
    } else if (test < cDownCutoff * unit) {
        angles = FixVector3(-Fix64::PiOver2, (-Fix64::Two) * Fix64::Atan2(y, x), Fix64::Zero);
    } else {
        // The formulas below hold for a unit quaternion only.
        const Fix64 k = Fix64::One / Fix64::Sqrt(unit);
        const Fix64 a = w * k, b = z * k, c = x * k, d = y * k;
        const Fix64 two = Fix64::Two;
        const Fix64 yaw = Fix64::Atan2((two * a) * d + (two * b) * c, Fix64::One - two * (c * c + d * d));
        const Fix64 pitch = Fix64::Asin(Fix64::Clamp(two * (a * c - d * b), Fix64::MinusOne, Fix64::One));
        const Fix64 roll = Fix64::Atan2((two * a) * b + (two * c) * d, Fix64::One - two * (b * b + c * c));
        angles = FixVector3(pitch, yaw, roll);
    }
    return {WrapAngle(angles.x), WrapAngle(angles.y), WrapAngle(angles.z)};
}

FixVector3 FixQuaternion::eulerAngles() const {
    return Fix64::Rad2Deg * eulerAnglesRads();
}

bool FixQuaternion::ApproximatelyEquals(const FixQuaternion& v, Fix64 epsilon) const {
    return Fix64::Abs(x - v.x) <= epsilon && Fix64::Abs(y - v.y) <= epsilon && Fix64::Abs(z - v.z) <= epsilon &&
           Fix64::Abs(w - v.w) <= epsilon;
}

FixQuaternion FixQuaternion::LerpUnclamped(const FixQuaternion& from, const FixQuaternion& to, Fix64 t) {
    // The result can be shorter than its inputs: halfway from the identity to a quarter turn its
    // length is about 0.924.
    return (Fix64::One - t) * from + t * to;
}

FixQuaternion FixQuaternion::Lerp(const FixQuaternion& from, const FixQuaternion& to, Fix64 t) {
    return LerpUnclamped(from, to, Fix64::Clamp(t, Fix64::Zero, Fix64::One));
}

FixQuaternion FixQuaternion::SlerpUnclamped(const FixQuaternion& from, const FixQuaternion& to, Fix64 t) {
    Fix64 d = Dot(from, to);
    Fix64 sign = Fix64::One;
    if (d < Fix64::Zero) {
        d = -d;
        // q and -q are the same rotation, so negating from selects the shorter arc. The blend then
        // starts at -from and still ends at to.
        sign = Fix64::MinusOne;
    }
    Fix64 s0, s1;
    if (d <= cSlerpDotCutoff) {
        // theta is half the rotation angle between the two. From the identity to a quarter turn
        // about z it is 45 degrees, and t = 0.5 gives s0 = s1 = 0.541, which blends to an eighth
        // turn, (0, 0, 0.383, 0.924).
        const Fix64 theta = Fix64::Acos(d);
        const Fix64 tTheta = t * theta;
        const Fix64 inv = Fix64::One / Fix64::Sin(theta);
        s0 = Fix64::Sin(theta - tTheta) * inv;
        s1 = Fix64::Sin(tTheta) * inv;
    } else {
        // Close rotations: a straight blend is as good and cannot divide by a vanishing sine.
        s0 = Fix64::One - t;
        s1 = t;
    }
    return (from * (s0 * sign) + to * s1).normalized();
}

FixQuaternion FixQuaternion::Slerp(const FixQuaternion& from, const FixQuaternion& to, Fix64 t) {
    // Returning the inputs keeps their exact values and signs, which the blend and its
    // normalisation could change.
    if (t <= Fix64::Zero) return from;
    if (t >= Fix64::One) return to;
    return SlerpUnclamped(from, to, t);
}

FixQuaternion FixQuaternion::RotateTowardsRads(const FixQuaternion& from, const FixQuaternion& to, Fix64 maxRadsDelta) {
    const Fix64 angle = AngleRads(from, to);
    // The epsilon test covers a negative step as well, so the division below never sees a
    // vanishing angle.
    if (angle < Fix64::Epsilon || angle <= maxRadsDelta) return to;
    Fix64 t = maxRadsDelta / angle;
    // A negative step turns away by no more than the angle between the two.
    if (t < Fix64::MinusOne) t = Fix64::MinusOne;
    return SlerpUnclamped(from, to, t);
}

// The order must match BinRead.
void FixQuaternion::BinWrite(core::FBinWriter& writer) const {
    writer.Write(x);
    writer.Write(y);
    writer.Write(z);
    writer.Write(w);
}

void FixQuaternion::BinRead(core::FBinReader& reader) {
    // Separate statements: the components are read in order.
    const Fix64 rx = reader.ReadFix64();
    const Fix64 ry = reader.ReadFix64();
    const Fix64 rz = reader.ReadFix64();
    const Fix64 rw = reader.ReadFix64();
    // Stored only after all four reads, so an exception from one of them leaves the old value
    // whole.
    Set(rx, ry, rz, rw);
}

std::string FixQuaternion::ToString() const {
    return fmt::format("({}, {}, {}, {})", FormatFixed(static_cast<float>(x), cTextDigits),
                       FormatFixed(static_cast<float>(y), cTextDigits), FormatFixed(static_cast<float>(z), cTextDigits),
                       FormatFixed(static_cast<float>(w), cTextDigits));
}

std::string FixQuaternion::ToString(std::string_view format) const {
    return fmt::format("({}, {}, {}, {})", x.ToString(format), y.ToString(format), z.ToString(format),
                       w.ToString(format));
}

// Halfway from (2, 0, 0) to (0, 4, 0) the length is 3 and the direction 45 degrees, about (2.12,
// 2.12, 0). For t strictly between 0 and 1, a zero to raises DivideByZeroError in FromToRotation.
FixVector3 FixVector3::Slerp(const FixVector3& from, const FixVector3& to, Fix64 t) {
    if (t <= Fix64::Zero) return from;
    if (t >= Fix64::One) return to;
    FixVector3 direction = from;
    // This also makes direction a unit vector, which the final scaling by length depends on.
    const Fix64 length = Fix64::Lerp(direction.NormalizeAndGetLength(), to.magnitude(), t);
    const FixQuaternion q = FixQuaternion::FromToRotation(direction, to);
    const FixQuaternion r = FixQuaternion::Slerp(FixQuaternion::identity, q, t);
    return length * (r * direction);
}

FixVector3 FixVector3::RotateTowards(const FixVector3& from, const FixVector3& to, Fix64 maxRadsDelta,
                                     Fix64 maxMagnitudeDelta) {
    FixVector3 direction = from;
    const Fix64 lf = direction.NormalizeAndGetLength();
    const Fix64 lt = to.magnitude();
    const Fix64 diff = Fix64::Abs(lf - lt);
    // Length has its own budget, separate from the angle: going from 2 to 5 with a limit of 1
    // gives tm = 1/3 and length 3.
    const Fix64 tm = diff < Fix64::Epsilon || diff <= maxMagnitudeDelta ? Fix64::One : maxMagnitudeDelta / diff;
    const Fix64 length = Fix64::Lerp(lf, lt, tm);

    const Fix64 angle = AngleRads(direction, to);
    Fix64 tr = Fix64::One;
    if (!(angle < Fix64::Epsilon || angle <= maxRadsDelta)) {
        tr = maxRadsDelta / angle;
        if (tr < Fix64::MinusOne) tr = Fix64::MinusOne;
    }
    const FixQuaternion q = FixQuaternion::FromToRotation(direction, to);
    // The unclamped form is needed because tr can be as low as -1, which turns away from to.
    const FixQuaternion r = FixQuaternion::SlerpUnclamped(FixQuaternion::identity, q, tr);
    return length * (r * direction);
}

}  // namespace math
