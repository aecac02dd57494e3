/*
 * Checks the fixed-point matrix, its four-component vector and the transform built on it, mostly
 * by running the same operation in double precision with GLM and comparing within a tolerance.
 * Random input feeds the comparisons, while hand-worked values pin the edges: singular matrices,
 * degenerate projections, collapsed or mirrored axes. Exact equality is asked for where no
 * rounding can enter, such as pure translation. The transform tests then follow a matrix through
 * its position, rotation and scale, and through a binary round trip that must leave the object
 * unchanged when the data runs short.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <stdexcept>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/DivideByZeroError.h"
#include "math/FFixTransform.h"
#include "math/FixedPointGlm.h"
#include "math/FixedPointTestValues.h"

namespace {

using fixed_point_glm::D;
using fixed_point_glm::G;
using fixed_point_test::V;
using math::Fix64;
using math::FixMatrix4x4;
using math::FixQuaternion;
using math::FixVector3;
using math::FixVector4;

// About 430 raw steps of 2^-32, room for the rounding of several chained operations.
constexpr double cRounding = 1e-7;

// GLM indexes a matrix by column first, so c comes before r on both sides.
void ExpectNear(const glm::dmat4& actual, const glm::dmat4& expected, double tolerance) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "row " << r << " col " << c;
}

// An expected component of 99 may be off by 100 times the tolerance, one near 0 by just the
// tolerance itself.
void ExpectNear(const FixVector3& actual, const FixVector3& expected, double tolerance = cRounding) {
    // Relative to the size of the value: a projective point may be scaled up by a small w.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(D(actual[i]), D(expected[i]), tolerance * (1 + std::abs(D(expected[i])))) << actual.ToString("G");
}

TEST(FixMatrix4x4, TheLinearIndexRunsDownTheColumns) {
    // A new matrix is all zero. Linear index 1 is row 1 of column 0 and index 4 is row 0 of column
    // 1, so the index is row + 4 x column, while the two-argument form names the row first.
    FixMatrix4x4 m;
    m[1] = Fix64(7);
    m[4] = Fix64(9);
    EXPECT_EQ(m.m10, Fix64(7));
    EXPECT_EQ(m.m01, Fix64(9));
    EXPECT_EQ(m(1, 0), Fix64(7));
    const FixVector3 t = V(1, 2, 3);
    // The offset sits in the last column, as it must when the matrix multiplies column vectors.
    EXPECT_EQ(FixMatrix4x4::Translate(t).GetColumn(3), FixVector4(t.x, t.y, t.z, Fix64::One));
    EXPECT_EQ(FixMatrix4x4::Translate(t).GetRow(0), FixVector4(Fix64::One, Fix64::Zero, Fix64::Zero, t.x));
    EXPECT_EQ(m(3, 3), Fix64::Zero);
    try {
        (void)m[16];
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid matrix index!");
    }
    EXPECT_THROW((void)m(-1, 0), std::out_of_range);
    // Row 4 of column 2 gives 4 + 4 x 2 = 12, a valid index, so the call quietly reads m03. Row -1
    // of column 0 gives -1 and throws.
    EXPECT_NO_THROW((void)m(4, 2));  // only the linear index is checked
    EXPECT_THROW((void)FixVector4()[4], std::out_of_range);
}

TEST(FixMatrix4x4, ProductsAndInversesAgreeWithGlm) {
    fixed_point_glm::RandomInput input(5);
    for (int i = 0; i < 100; ++i) {
        const FixMatrix4x4 a = input.Matrix();
        const FixMatrix4x4 b = input.Matrix();
        ExpectNear(G(a * b), G(a) * G(b), 1e-8);
        ExpectNear(G(a.inverse()), glm::inverse(G(a)), 1e-7);
        EXPECT_NEAR(D(a.determinant()), glm::determinant(G(a)), 1e-6);
        ExpectNear(G(a * a.inverse()), glm::dmat4(1.0), 1e-7);
        // Transposing moves values without any arithmetic, so no tolerance is allowed.
        ExpectNear(G(a.transpose()), glm::transpose(G(a)), 0);

        const FixVector4 v(input.Fix(-5, 5), input.Fix(-5, 5), input.Fix(-5, 5), input.Fix(-5, 5));
        const glm::dvec4 gv = G(a) * glm::dvec4(D(v.x), D(v.y), D(v.z), D(v.w));
        const FixVector4 product = a * v;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(D(product[k]), gv[k], 1e-7);

        // The three products differ in how they treat w. MultiplyPoint takes w = 1 and divides by
        // the resulting w, MultiplyPoint3x4 takes w = 1 without dividing, and MultiplyVector takes
        // w = 0, which drops the translation.
        const FixVector3 p = input.Vector(-5, 5);
        const glm::dvec4 gp = G(a) * glm::dvec4(G(p), 1.0);
        ExpectNear(a.MultiplyPoint(p), V(gp.x / gp.w, gp.y / gp.w, gp.z / gp.w), 1e-7);
        ExpectNear(a.MultiplyPoint3x4(p), V(gp.x, gp.y, gp.z), 1e-7);
        const glm::dvec4 gd = G(a) * glm::dvec4(G(p), 0.0);
        ExpectNear(a.MultiplyVector(p), V(gd.x, gd.y, gd.z), 1e-7);
    }
}

TEST(FixMatrix4x4, NearlySingularMatricesInvertToZero) {
    EXPECT_EQ(FixMatrix4x4::identity.inverse(), FixMatrix4x4::identity);
    FixMatrix4x4 m = FixMatrix4x4::identity;
    // The rest of the matrix is the identity, so the determinant equals m00. At 4293 raw steps,
    // just under 1e-6, the inverse is the zero matrix instead of an error, while -4294 still
    // inverts: the limit applies to the size of the determinant, not its sign. Callers must look
    // for a zero result themselves.
    m.m00 = Fix64::FromRaw(4293);
    EXPECT_EQ(m.determinant(), Fix64::FromRaw(4293));
    EXPECT_EQ(m.inverse(), FixMatrix4x4::zero);
    m.m00 = Fix64::FromRaw(-4294);
    EXPECT_NE(m.inverse(), FixMatrix4x4::zero);
    EXPECT_EQ(m.inverse().m11, Fix64::One);
}

TEST(FixMatrix4x4, TranslationMovesPointsButNotVectors) {
    const FixVector3 t = V(1.5, -2, 4);
    const FixVector3 p = V(3, 0.25, -1);
    EXPECT_EQ(FixMatrix4x4::Translate(t).MultiplyPoint(p), p + t);
    EXPECT_EQ(FixMatrix4x4::Translate(t).MultiplyVector(p), p);
    EXPECT_EQ(FixMatrix4x4::Scale(V(2, 3, 4)).MultiplyPoint3x4(p), V(6, 0.75, -4));
    EXPECT_TRUE(FixMatrix4x4::identity.isIdentity());
    // The zero matrix gives w = 0, and the division by w throws.
    EXPECT_THROW(FixMatrix4x4::zero.MultiplyPoint(p), math::DivideByZeroError);
}

TEST(FixMatrix4x4, ProjectionsMapNearToMinusOneAndFarToOne) {
    // At 90 degrees the cotangent of the half angle is 1, so m00 is 1. Near 1 and far 3 give m22 =
    // -(3 + 1) / (3 - 1) = -2 and m23 = -2 x 3 x 1 / 2 = -3. A point at z = -3 then has z = 6 - 3
    // = 3 and w = 3, which divides to 1.
    const FixMatrix4x4 perspective = FixMatrix4x4::Perspective(Fix64(90), Fix64::One, Fix64::One, Fix64(3));
    EXPECT_NEAR(D(perspective.m00), 1, 1e-7);
    EXPECT_EQ(perspective.m00, perspective.m11);
    EXPECT_EQ(perspective.m22, Fix64(-2));
    EXPECT_EQ(perspective.m23, Fix64(-3));
    EXPECT_EQ(perspective.m32, Fix64::MinusOne);
    EXPECT_EQ(perspective.m33, Fix64::Zero);
    EXPECT_NEAR(D(perspective.MultiplyPoint(V(0, 0, -1)).z), -1, 1e-9);
    EXPECT_NEAR(D(perspective.MultiplyPoint(V(0, 0, -3)).z), 1, 1e-9);
    ExpectNear(G(perspective), glm::perspective(glm::radians(90.0), 1.0, 1.0, 3.0), 1e-7);

    // The depth range 0 to 2 gives m22 = -2 / 2 and m23 = -(2 + 0) / 2, both -1.
    const FixMatrix4x4 ortho =
        FixMatrix4x4::Ortho(Fix64::MinusOne, Fix64::One, Fix64::MinusOne, Fix64::One, Fix64::Zero, Fix64::Two);
    EXPECT_EQ(ortho.m22, Fix64::MinusOne);
    EXPECT_EQ(ortho.m23, Fix64::MinusOne);
    ExpectNear(G(FixMatrix4x4::Ortho(Fix64(-3), Fix64(5), Fix64(-2), Fix64(1), Fix64::Half, Fix64(9))),
               glm::ortho(-3.0, 5.0, -2.0, 1.0, 0.5, 9.0), 1e-9);
    // Left and right are equal, so the width to divide by is zero.
    EXPECT_THROW(FixMatrix4x4::Ortho(Fix64::One, Fix64::One, Fix64::Zero, Fix64::One, Fix64::Zero, Fix64::One),
                 math::DivideByZeroError);
}

TEST(FixMatrix4x4, TextAndHash) {
    const std::string row = "1.00000\t0.00000\t0.00000\t0.00000\n";
    EXPECT_EQ(FixMatrix4x4::identity.ToString().substr(0, row.size()), row);
    EXPECT_EQ(FixMatrix4x4::identity.ToString().size(), 4 * row.size());
    EXPECT_EQ(FixMatrix4x4::identity.ToString().back(), '\n');
    const FixVector4 v(Fix64(3), Fix64(-8), Fix64::Half, Fix64::One);
    // Swapping x and y leaves the hash unchanged, so equal hashes say nothing about the order of
    // those two.
    EXPECT_EQ(v.GetHashCode(), FixVector4(v.y, v.x, v.z, v.w).GetHashCode());
    EXPECT_EQ(v.ToString(), "(3.0, -8.0, 0.5, 1.0)");
}

TEST(FixVector4, StepsAndInterpolation) {
    const FixVector4 from(Fix64::One, Fix64::Zero, Fix64::Zero, Fix64::Zero);
    const FixVector4 to(Fix64(4), Fix64(4), Fix64::Zero, Fix64::Zero);
    EXPECT_EQ(FixVector4::MoveTowards(from, to, Fix64(5)), to);  // the distance is exactly 5
    EXPECT_EQ(FixVector4::MoveTowards(from, to, Fix64(6)), to);
    EXPECT_EQ(FixVector4::Lerp(from, to, Fix64::Two), to);
    EXPECT_EQ(FixVector4::Lerp(from, to, Fix64::MinusOne), from);
    // A length of 41 raw steps squares to 1681 x 2^-64, which rounds down to 0. Such a vector
    // normalizes to zero instead of throwing.
    EXPECT_EQ(FixVector4(Fix64::FromRaw(41), Fix64::Zero).normalized(), FixVector4::zero);
    EXPECT_EQ((Fix64(2) * FixVector4::up).normalized(), FixVector4::up);
    EXPECT_NEAR(D(FixVector4::ClampMagnitude(Fix64(10) * FixVector4::forward, Fix64::Two).z), 2, cRounding);
    // 0.3 degrees is just over the 0.005 radians by which the arc functions may be off.
    EXPECT_NEAR(D(FixVector4::Angle(FixVector4::right, FixVector4::up)), 90, 0.3);
}

TEST(FixMatrix4x4, RotationMatricesAgreeWithGlm) {
    EXPECT_EQ(FixMatrix4x4::Rotate(FixQuaternion::identity), FixMatrix4x4::identity);
    // Half angles of 45 degrees make this a quarter turn about y, which carries the x axis to -z.
    const Fix64 half = Fix64::Sqrt(Fix64::Half);
    const FixVector4 xAxis = FixMatrix4x4::Rotate(FixQuaternion(Fix64::Zero, half, Fix64::Zero, half)).GetColumn(0);
    EXPECT_NEAR(D(xAxis.x), 0, cRounding);
    EXPECT_NEAR(D(xAxis.z), -1, cRounding);

    fixed_point_glm::RandomInput input(8);
    for (int i = 0; i < 100; ++i) {
        const FixQuaternion q = input.Rotation();
        ExpectNear(G(FixMatrix4x4::Rotate(q)), glm::mat4_cast(G(q)), 1e-8);
        const FixVector3 p = input.Vector(-10, 10);
        const FixVector3 s = input.Vector(0.5, 2);
        // Read from the right: scale first, then rotate, then translate. Another order would bend
        // the scale or turn the offset.
        const glm::dmat4 trs = glm::scale(glm::translate(glm::dmat4(1.0), G(p)) * glm::mat4_cast(G(q)), G(s));
        ExpectNear(G(FixMatrix4x4::TRS(p, q, s)), trs, 1e-7);
    }
}

TEST(FixMatrix4x4, TrsAndItsDecomposition) {
    const FixVector3 p = V(1, -2, 30);
    const FixVector3 s = V(2, 0.5, 3);
    EXPECT_EQ(FixMatrix4x4::TRS(p, FixQuaternion::identity, FixVector3::one), FixMatrix4x4::Translate(p));
    EXPECT_EQ(FixMatrix4x4::TRS(FixVector3::zero, FixQuaternion::identity, s), FixMatrix4x4::Scale(s));

    fixed_point_glm::RandomInput input(9);
    for (int i = 0; i < 50; ++i) {
        const FixQuaternion q = input.Rotation();
        FixMatrix4x4 m;
        m.SetTRS(p, q, s);
        FixVector3 pos, scale;
        FixQuaternion rotation;
        m.DecomposeTRS(pos, rotation, scale);
        EXPECT_EQ(pos, p);
        ExpectNear(scale, s, 1e-8);
        // q and -q turn space alike and a matrix can't tell them apart, so the decomposition may
        // return either.
        EXPECT_TRUE(rotation.ApproximatelyEquals(q, Fix64::Make(1e-6)) ||
                    rotation.ApproximatelyEquals(-q, Fix64::Make(1e-6)))
            << rotation.ToString("G") << " " << q.ToString("G");
    }

    // With the y column zeroed there is no full set of axes to read a rotation from, so the
    // decomposition falls back to identity and reports a y scale of 0.
    FixMatrix4x4 flat = FixMatrix4x4::TRS(p, input.Rotation(), s);
    flat.SetColumn(1, FixVector4::zero);
    FixVector3 pos, scale;
    FixQuaternion rotation;
    flat.DecomposeTRS(pos, rotation, scale);
    EXPECT_EQ(scale.y, Fix64::Zero);
    EXPECT_TRUE(rotation.EqualsExactly(FixQuaternion::identity));

    // Scale is recovered as a length, so the mirroring sign of -1 is lost; a mirrored matrix does
    // not survive being taken apart and rebuilt.
    FixMatrix4x4::Scale(V(-1, 1, 1)).DecomposeTRS(pos, rotation, scale);
    EXPECT_EQ(scale, FixVector3::one);
}

TEST(FFixTransform, PartsFollowTheMatrix) {
    // A default transform reads like a zero matrix, with scale zero and not one; it is not an
    // identity transform.
    math::FFixTransform empty;
    EXPECT_EQ(empty.Position(), FixVector3::zero);
    EXPECT_EQ(empty.Scale(), FixVector3::zero);
    EXPECT_TRUE(empty.Rotation().EqualsExactly(FixQuaternion::identity));

    const FixQuaternion q = FixQuaternion::Euler(Fix64(20), Fix64(-40), Fix64(75));
    math::FFixTransform transform(FixMatrix4x4::TRS(V(1, 2, 3), q, V(1, 2, 4)));
    EXPECT_EQ(transform.Position(), V(1, 2, 3));
    ExpectNear(transform.Scale(), V(1, 2, 4));
    EXPECT_TRUE(transform.Rotation() == q || transform.Rotation() == -q);

    // Replacing the matrix must also replace parts that were read from the old one.
    transform.SetMatrix(FixMatrix4x4::Translate(V(5, 6, 7)));
    EXPECT_EQ(transform.Position(), V(5, 6, 7));
    EXPECT_EQ(transform.Scale(), FixVector3::one);

    core::FBinWriter writer;
    math::FFixTransform(FixMatrix4x4::TRS(V(-1, 0, 9), q, FixVector3::one)).BinWrite(writer);
    const core::FBytes bytes = *writer.GetBytes();
    // Sixteen elements of 8 bytes: the matrix alone is stored, and position, rotation and scale
    // follow from it after reading.
    EXPECT_EQ(bytes.size(), 128u);
    core::FBinReader reader(bytes);
    transform.BinRead(reader);
    EXPECT_EQ(transform.Matrix(), FixMatrix4x4::TRS(V(-1, 0, 9), q, FixVector3::one));
    EXPECT_EQ(transform.Position(), V(-1, 0, 9));
    // The first reader has consumed its data, so a second one starts over.
    core::FBinReader again(bytes);
    EXPECT_EQ(math::FFixTransform::CreateFromBinReader(again).Matrix(), transform.Matrix());

    // 100 bytes hold twelve elements and half of the next, so the read fails midway. The transform
    // must still hold its former matrix, which means that nothing may be assigned before the whole
    // matrix has been read.
    core::FBinReader shortData(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100));
    EXPECT_ANY_THROW(transform.BinRead(shortData));
    EXPECT_EQ(transform.Matrix(), FixMatrix4x4::TRS(V(-1, 0, 9), q, FixVector3::one));
}

}  // namespace
