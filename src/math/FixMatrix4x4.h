#pragma once

#include <string>
#include <string_view>

#include "math/ChunkStreamsFwd.h"
#include "math/FixVector3.h"
#include "math/FixVector4.h"

namespace math {

struct FixQuaternion;

/// A deterministic 4x4 matrix over Fix64 for placing meshes and rays. mRC is row R, column C; the matrix takes
/// column vectors, so a translation sits in m03, m13, m23 and A * B applies B first. The linear index runs down
/// the columns (row + 4 x column), which is not the order of the fields. Every sum is taken left to right as
/// written, since saturation and rounding make the order part of the result.
struct FixMatrix4x4 {
    static const FixMatrix4x4 zero, identity;
    /// A determinant smaller than this in magnitude makes the inverse the zero matrix.
    static constexpr Fix64 cInverseMinDeterminant = Fix64::FromRaw(4294);

    Fix64 m00, m01, m02, m03;
    Fix64 m10, m11, m12, m13;
    Fix64 m20, m21, m22, m23;
    Fix64 m30, m31, m32, m33;

    constexpr FixMatrix4x4() = default;
    constexpr FixMatrix4x4(Fix64 n00, Fix64 n01, Fix64 n02, Fix64 n03, Fix64 n10, Fix64 n11, Fix64 n12, Fix64 n13,
                           Fix64 n20, Fix64 n21, Fix64 n22, Fix64 n23, Fix64 n30, Fix64 n31, Fix64 n32, Fix64 n33)
        : m00(n00),
          m01(n01),
          m02(n02),
          m03(n03),
          m10(n10),
          m11(n11),
          m12(n12),
          m13(n13),
          m20(n20),
          m21(n21),
          m22(n22),
          m23(n23),
          m30(n30),
          m31(n31),
          m32(n32),
          m33(n33) {}

    /// The entry at row + 4 x column; any other index raises std::out_of_range("Invalid matrix index!").
    Fix64& operator[](int index);
    Fix64 operator[](int index) const;
    /// Only the linear index row + 4 x column is range checked.
    Fix64& operator()(int row, int column) { return (*this)[row + 4 * column]; }
    Fix64 operator()(int row, int column) const { return (*this)[row + 4 * column]; }
    FixVector4 GetColumn(int i) const;
    void SetColumn(int i, const FixVector4& v);
    FixVector4 GetRow(int i) const;
    void SetRow(int i, const FixVector4& v);

    friend FixMatrix4x4 operator*(const FixMatrix4x4& lhs, const FixMatrix4x4& rhs);
    friend FixVector4 operator*(const FixMatrix4x4& lhs, const FixVector4& v);
    /// The full projective transform: divided by the resulting w.
    FixVector3 MultiplyPoint(const FixVector3& v) const;
    /// The affine transform; the bottom row is ignored.
    FixVector3 MultiplyPoint3x4(const FixVector3& v) const;
    /// Without the translation.
    FixVector3 MultiplyVector(const FixVector3& v) const;

    Fix64 determinant() const;
    /// The zero matrix when the determinant is below cInverseMinDeterminant in magnitude.
    FixMatrix4x4 inverse() const;
    static FixMatrix4x4 Inverse(const FixMatrix4x4& m) { return m.inverse(); }
    FixMatrix4x4 transpose() const;
    static FixMatrix4x4 Transpose(const FixMatrix4x4& m) { return m.transpose(); }
    bool isIdentity() const { return *this == identity; }

    static FixMatrix4x4 Scale(const FixVector3& v);
    static FixMatrix4x4 Translate(const FixVector3& t);
    /// Columns right, up and forward as given, not normalised.
    static FixMatrix4x4 RotateFromNormalized(const FixVector3& forward, const FixVector3& up, const FixVector3& right);
    /// View space looking down -z to clip space; near maps to depth -1, far to +1.
    static FixMatrix4x4 Ortho(Fix64 left, Fix64 right, Fix64 bottom, Fix64 top, Fix64 zNear, Fix64 zFar);
    /// fov is the full vertical field of view in degrees.
    static FixMatrix4x4 Perspective(Fix64 fov, Fix64 aspect, Fix64 zNear, Fix64 zFar);

    /// The rotation matrix of q, taken as given (a unit quaternion is expected).
    static FixMatrix4x4 Rotate(const FixQuaternion& q);
    /// Translate(pos) * Rotate(q) * Scale(s): scaled first, then rotated, then moved.
    static FixMatrix4x4 TRS(const FixVector3& pos, const FixQuaternion& q, const FixVector3& s);
    void SetTRS(const FixVector3& pos, const FixQuaternion& q, const FixVector3& s);
    /// Splits an affine matrix into position, rotation and non-negative scales; a scale below Fix64::Epsilon gives
    /// the identity rotation.
    void DecomposeTRS(FixVector3& pos, FixQuaternion& q, FixVector3& s) const;

    friend bool operator==(const FixMatrix4x4& a, const FixMatrix4x4& b) = default;
    bool Equals(const FixMatrix4x4& other) const { return *this == other; }
    int GetHashCode() const;

    /// Row by row, the entries separated by tabs, every row ending with a newline.
    std::string ToString(std::string_view format) const;
    std::string ToString() const { return ToString("F5"); }

    /// The sixteen raw values in row order, m00, m01 ... m33.
    void BinWrite(core::FBinWriter& writer) const;
    void BinRead(core::FBinReader& reader);
};

inline constexpr FixMatrix4x4 FixMatrix4x4::zero{};
inline constexpr FixMatrix4x4 FixMatrix4x4::identity{
    Fix64::One,  Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::One,  Fix64::Zero, Fix64::Zero,
    Fix64::Zero, Fix64::Zero, Fix64::One,  Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::Zero, Fix64::One};

}  // namespace math
