/*
 * Converts between fixed-point matrices and quaternions. TRS multiplies a translation, the matrix
 * from Rotate and a scale, and SetTRS stores that product. DecomposeTRS goes the other way:
 * position from the last column, scales from the column lengths, and rotation from the columns
 * once the scales are divided out.
 */
#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"

// The matrix operations that take or give a quaternion.
namespace math {

FixMatrix4x4 FixMatrix4x4::Rotate(const FixQuaternion& q) {
    // Doubling first puts the matrix formula's factor of 2 into every product below. A quarter
    // turn about z, (0, 0, 0.707, 0.707), has zz = wz = 1, so m00 = 0, m01 = -1 and m10 = 1.
    const Fix64 X = Fix64::Two * q.x, Y = Fix64::Two * q.y, Z = Fix64::Two * q.z;
    const Fix64 xx = X * q.x, xy = X * q.y, xz = X * q.z, wx = X * q.w;
    const Fix64 yy = Y * q.y, yz = Y * q.z, wy = Y * q.w;
    const Fix64 zz = Z * q.z, wz = Z * q.w;
    const Fix64 one = Fix64::One;
    FixMatrix4x4 m = identity;
    m.m00 = one - yy - zz;
    m.m01 = xy - wz;
    m.m02 = xz + wy;
    m.m10 = xy + wz;
    m.m11 = one - xx - zz;
    m.m12 = yz - wx;
    m.m20 = xz - wy;
    m.m21 = yz + wx;
    m.m22 = one - xx - yy;
    return m;
}

FixMatrix4x4 FixMatrix4x4::TRS(const FixVector3& pos, const FixQuaternion& q, const FixVector3& s) {
    return (Translate(pos) * Rotate(q)) * Scale(s);
}

void FixMatrix4x4::SetTRS(const FixVector3& pos, const FixQuaternion& q, const FixVector3& s) {
    *this = TRS(pos, q, s);
}

void FixMatrix4x4::DecomposeTRS(FixVector3& pos, FixQuaternion& q, FixVector3& s) const {
    pos = FixVector3(m03, m13, m23);
    for (int j = 0; j < 3; ++j) {
        const Fix64 c0 = (*this)(0, j), c1 = (*this)(1, j), c2 = (*this)(2, j), c3 = (*this)(3, j);
        // The bottom row's entry decides the sign, so that an affine matrix always has non-negative scales.
        const Fix64 sign = c0 * c1 * c2 * c3 < Fix64::Zero ? Fix64::MinusOne : Fix64::One;
        s[j] = sign * Fix64::Sqrt(c0 * c0 + c1 * c1 + c2 * c2);
    }
    // The loop below divides by these scales, so a vanishing one ends the work here, with pos and
    // s already written.
    if (s.x < Fix64::Epsilon || s.y < Fix64::Epsilon || s.z < Fix64::Epsilon) {
        q = FixQuaternion::identity;
        return;
    }
    FixMatrix4x4 r = identity;
    for (int row = 0; row < 3; ++row)
        for (int j = 0; j < 3; ++j) r(row, j) = (*this)(row, j) / s[j];
    q = FixQuaternion::CreateFromRotationMatrix(r);
}

}  // namespace math
