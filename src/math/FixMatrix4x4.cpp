/*
 * Implements a 4x4 matrix of Fix64 for transforming points and directions, with column vectors on
 * the right and the translation in the last column. Element access goes through a linear index
 * that runs down the columns, while the binary form runs along the rows. The determinant and the
 * inverse both start from the same set of 2x2 minors. The factories fill in only the entries they
 * need and rely on a new matrix being all zero. Since every step is Fix64 arithmetic, results
 * round and saturate, and the order of operations affects the last bits.
 */
#include "math/FixMatrix4x4.h"

#include <stdexcept>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace math {
namespace {

using Entry = Fix64 FixMatrix4x4::*;

/// The fields in the order of the linear index, down the columns.
constexpr Entry cByIndex[16] = {
    &FixMatrix4x4::m00, &FixMatrix4x4::m10, &FixMatrix4x4::m20, &FixMatrix4x4::m30,
    &FixMatrix4x4::m01, &FixMatrix4x4::m11, &FixMatrix4x4::m21, &FixMatrix4x4::m31,
    &FixMatrix4x4::m02, &FixMatrix4x4::m12, &FixMatrix4x4::m22, &FixMatrix4x4::m32,
    &FixMatrix4x4::m03, &FixMatrix4x4::m13, &FixMatrix4x4::m23, &FixMatrix4x4::m33,
};

/// The fields in the order they are stored and written, along the rows.
constexpr Entry cByRow[16] = {
    &FixMatrix4x4::m00, &FixMatrix4x4::m01, &FixMatrix4x4::m02, &FixMatrix4x4::m03,
    &FixMatrix4x4::m10, &FixMatrix4x4::m11, &FixMatrix4x4::m12, &FixMatrix4x4::m13,
    &FixMatrix4x4::m20, &FixMatrix4x4::m21, &FixMatrix4x4::m22, &FixMatrix4x4::m23,
    &FixMatrix4x4::m30, &FixMatrix4x4::m31, &FixMatrix4x4::m32, &FixMatrix4x4::m33,
};

constexpr int cSize = 4;

/// The twelve 2x2 minors that the determinant and the inverse share: a from rows 0 and 1, b from rows 2 and 3.
struct Minors {
    Fix64 a0, a1, a2, a3, a4, a5;
    Fix64 b0, b1, b2, b3, b4, b5;

    explicit Minors(const FixMatrix4x4& m)
        : a0(m.m00 * m.m11 - m.m01 * m.m10),
          a1(m.m00 * m.m12 - m.m02 * m.m10),
          a2(m.m00 * m.m13 - m.m03 * m.m10),
          a3(m.m01 * m.m12 - m.m02 * m.m11),
          a4(m.m01 * m.m13 - m.m03 * m.m11),
          a5(m.m02 * m.m13 - m.m03 * m.m12),
          b0(m.m22 * m.m33 - m.m23 * m.m32),
          b1(m.m21 * m.m33 - m.m23 * m.m31),
          b2(m.m21 * m.m32 - m.m22 * m.m31),
          b3(m.m20 * m.m33 - m.m23 * m.m30),
          b4(m.m20 * m.m32 - m.m22 * m.m30),
          b5(m.m20 * m.m31 - m.m21 * m.m30) {}

    // Expands along rows 0 and 1: each a is paired with the b of the two columns it leaves out, as
    // a0 from columns 0 and 1 with b0 from columns 2 and 3.
    Fix64 Determinant() const { return a0 * b0 - a1 * b1 + a2 * b2 + a3 * b3 - a4 * b4 + a5 * b5; }
};

}  // namespace

Fix64& FixMatrix4x4::operator[](int index) {
    // The index is row + 4 x column, so 13 is m13. The row and column accessors depend on this
    // check for a wrong number.
    if (index < 0 || index >= cSize * cSize) throw std::out_of_range("Invalid matrix index!");
    return this->*cByIndex[index];
}

Fix64 FixMatrix4x4::operator[](int index) const {
    // The cast only reuses the checked lookup; the entry is returned by value and nothing is
    // written.
    return const_cast<FixMatrix4x4&>(*this)[index];
}

FixVector4 FixMatrix4x4::GetColumn(int i) const {
    return {(*this)[4 * i], (*this)[4 * i + 1], (*this)[4 * i + 2], (*this)[4 * i + 3]};
}

void FixMatrix4x4::SetColumn(int i, const FixVector4& v) {
    (*this)[4 * i] = v.x;
    (*this)[4 * i + 1] = v.y;
    (*this)[4 * i + 2] = v.z;
    (*this)[4 * i + 3] = v.w;
}

FixVector4 FixMatrix4x4::GetRow(int i) const {
    // Entries of a row lie four apart, so row 1 is indexes 1, 5, 9 and 13. The row number must be
    // 0 to 3.
    return {(*this)[i], (*this)[i + 4], (*this)[i + 8], (*this)[i + 12]};
}

void FixMatrix4x4::SetRow(int i, const FixVector4& v) {
    (*this)[i] = v.x;
    (*this)[i + 4] = v.y;
    (*this)[i + 8] = v.z;
    (*this)[i + 12] = v.w;
}

FixMatrix4x4 operator*(const FixMatrix4x4& lhs, const FixMatrix4x4& rhs) {
    // Filled separately from the operands, so assigning the product back to one of them works.
    FixMatrix4x4 result;
    for (int r = 0; r < cSize; ++r)
        for (int c = 0; c < cSize; ++c)
            result(r, c) =
                lhs(r, 0) * rhs(0, c) + lhs(r, 1) * rhs(1, c) + lhs(r, 2) * rhs(2, c) + lhs(r, 3) * rhs(3, c);
    return result;
}

FixVector4 operator*(const FixMatrix4x4& lhs, const FixVector4& v) {
    FixVector4 result;
    for (int r = 0; r < cSize; ++r) result[r] = lhs(r, 0) * v.x + lhs(r, 1) * v.y + lhs(r, 2) * v.z + lhs(r, 3) * v.w;
    return result;
}

FixVector3 FixMatrix4x4::MultiplyPoint(const FixVector3& v) const {
    const Fix64 w = m30 * v.x + m31 * v.y + m32 * v.z + m33;
    // The perspective divide. A point with w zero raises DivideByZeroError. With a bottom row of
    // 0, 0, 0, 1 the factor is exactly one and MultiplyPoint3x4 gives the same result without the
    // division.
    const Fix64 k = Fix64::One / w;
    return {(m00 * v.x + m01 * v.y + m02 * v.z + m03) * k, (m10 * v.x + m11 * v.y + m12 * v.z + m13) * k,
            (m20 * v.x + m21 * v.y + m22 * v.z + m23) * k};
}

FixVector3 FixMatrix4x4::MultiplyPoint3x4(const FixVector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z + m03, m10 * v.x + m11 * v.y + m12 * v.z + m13,
            m20 * v.x + m21 * v.y + m22 * v.z + m23};
}

FixVector3 FixMatrix4x4::MultiplyVector(const FixVector3& v) const {
    // Leaves out the last column, so directions are turned and scaled but not moved.
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Fix64 FixMatrix4x4::determinant() const {
    return Minors(*this).Determinant();
}

FixMatrix4x4 FixMatrix4x4::inverse() const {
    const Minors n(*this);
    const Fix64 det = n.Determinant();
    // A determinant too close to zero yields the zero matrix rather than an exception, so callers
    // must check for it. The test also keeps the division below from meeting a zero divisor.
    if (Fix64::Abs(det) < cInverseMinDeterminant) return zero;
    const Fix64 k = Fix64::One / det;
    FixMatrix4x4 r;
    // Each entry is a signed cofactor, taken transposed, times 1 / det. Columns 0 and 1 use the b
    // minors, columns 2 and 3 the a minors. For Scale(2, 2, 2) det is 8 and k is 0.125; m11 x b0 =
    // 2 x 2 = 4, so m00 becomes 0.5.
    r.m00 = (m11 * n.b0 - m12 * n.b1 + m13 * n.b2) * k;
    // The factor is negated before multiplying. Products round down, so negating the product
    // instead could change the last bit.
    r.m01 = ((-m01) * n.b0 + m02 * n.b1 - m03 * n.b2) * k;
    r.m02 = (m31 * n.a5 - m32 * n.a4 + m33 * n.a3) * k;
    r.m03 = ((-m21) * n.a5 + m22 * n.a4 - m23 * n.a3) * k;
    r.m10 = ((-m10) * n.b0 + m12 * n.b3 - m13 * n.b4) * k;
    r.m11 = (m00 * n.b0 - m02 * n.b3 + m03 * n.b4) * k;
    r.m12 = ((-m30) * n.a5 + m32 * n.a2 - m33 * n.a1) * k;
    r.m13 = (m20 * n.a5 - m22 * n.a2 + m23 * n.a1) * k;
    r.m20 = (m10 * n.b1 - m11 * n.b3 + m13 * n.b5) * k;
    r.m21 = ((-m00) * n.b1 + m01 * n.b3 - m03 * n.b5) * k;
    r.m22 = (m30 * n.a4 - m31 * n.a2 + m33 * n.a0) * k;
    r.m23 = ((-m20) * n.a4 + m21 * n.a2 - m23 * n.a0) * k;
    r.m30 = ((-m10) * n.b2 + m11 * n.b4 - m12 * n.b5) * k;
    r.m31 = (m00 * n.b2 - m01 * n.b4 + m02 * n.b5) * k;
    r.m32 = ((-m30) * n.a3 + m31 * n.a1 - m32 * n.a0) * k;
    r.m33 = (m20 * n.a3 - m21 * n.a1 + m22 * n.a0) * k;
    return r;
}

FixMatrix4x4 FixMatrix4x4::transpose() const {
    FixMatrix4x4 result;
    for (int r = 0; r < cSize; ++r)
        for (int c = 0; c < cSize; ++c) result(r, c) = (*this)(c, r);
    return result;
}

FixMatrix4x4 FixMatrix4x4::Scale(const FixVector3& v) {
    FixMatrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = Fix64::One;
    return m;
}

FixMatrix4x4 FixMatrix4x4::Translate(const FixVector3& t) {
    FixMatrix4x4 m = identity;
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    return m;
}

FixMatrix4x4 FixMatrix4x4::RotateFromNormalized(const FixVector3& forward, const FixVector3& up,
                                                const FixVector3& right) {
    FixMatrix4x4 m;
    // The columns are the images of the x, y and z axes, in the reverse of the parameter order.
    // The vectors must already be of unit length and perpendicular to each other; nothing here
    // normalizes them.
    m.SetColumn(0, FixVector4(right.x, right.y, right.z));
    m.SetColumn(1, FixVector4(up.x, up.y, up.z));
    m.SetColumn(2, FixVector4(forward.x, forward.y, forward.z));
    m.m33 = Fix64::One;
    return m;
}

FixMatrix4x4 FixMatrix4x4::Ortho(Fix64 left, Fix64 right, Fix64 bottom, Fix64 top, Fix64 zNear, Fix64 zFar) {
    FixMatrix4x4 m;
    // Maps the box to -1 to 1 on each axis, looking down negative z. With zNear 1 and zFar 3, m22
    // is -1 and m23 is -2, so z = -1 lands on -1 and z = -3 on 1. Equal bounds on an axis raise
    // DivideByZeroError.
    m.m00 = Fix64::Two / (right - left);
    m.m03 = -(left + right) / (right - left);
    m.m11 = Fix64::Two / (top - bottom);
    m.m13 = -(bottom + top) / (top - bottom);
    m.m22 = (-Fix64::Two) / (zFar - zNear);
    m.m23 = -(zNear + zFar) / (zFar - zNear);
    m.m33 = Fix64::One;
    return m;
}

FixMatrix4x4 FixMatrix4x4::Perspective(Fix64 fov, Fix64 aspect, Fix64 zNear, Fix64 zFar) {
    // The field of view is the full vertical angle in degrees; at 90 the half angle is 45 and c is
    // about 1.
    const Fix64 c = Fix64::One / Fix64::Tan(fov * Fix64::Deg2Rad * Fix64::Half);
    FixMatrix4x4 m;
    m.m00 = c / aspect;
    m.m11 = c;
    m.m22 = (zNear + zFar) / (zNear - zFar);
    // The product is formed before the division, so 2 x zFar x zNear must stay below 2^31 or it
    // saturates.
    m.m23 = Fix64::Two * zFar * zNear / (zNear - zFar);
    // Puts -z into w for the divide in MultiplyPoint, which is why m33 has to stay zero here.
    m.m32 = Fix64::MinusOne;
    return m;
}

int FixMatrix4x4::GetHashCode() const {
    // The different shifts keep equal columns from simply cancelling each other in the exclusive
    // or.
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^ (GetColumn(2).GetHashCode() >> 2) ^
           (GetColumn(3).GetHashCode() >> 1);
}

std::string FixMatrix4x4::ToString(std::string_view format) const {
    std::string text;
    for (int r = 0; r < cSize; ++r) {
        for (int c = 0; c < cSize; ++c) {
            if (c > 0) text += '\t';
            text += (*this)(r, c).ToString(format);
        }
        // Every row ends with a line break, the last one included.
        text += '\n';
    }
    return text;
}

void FixMatrix4x4::BinWrite(core::FBinWriter& writer) const {
    // The order of cByRow is the stored format; BinRead has to follow the same one.
    for (Entry e : cByRow) writer.Write(this->*e);
}

void FixMatrix4x4::BinRead(core::FBinReader& reader) {
    // Reads into a local matrix first, so an exception partway leaves this one unchanged.
    FixMatrix4x4 read;
    for (Entry e : cByRow) read.*e = reader.ReadFix64();
    *this = read;
}

}  // namespace math
