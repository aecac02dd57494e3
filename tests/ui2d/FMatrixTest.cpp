/*
 * Checks the 2D affine matrix by comparing its six fields or by sending points through it. A point
 * (x, y) becomes (a*x + c*y + tx, b*x + d*y + ty), and the expected values rest on that layout and
 * on the order in which operations are combined.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "ui2d/FMatrix.h"

using ui2d::FMatrix;

namespace {

constexpr float cHalfPi = std::numbers::pi_v<float> / 2;
constexpr float cTolerance = 1e-5f;

// Compares within a tolerance because the sine and cosine of a float quarter turn are not exactly
// 1 and 0.
void ExpectMatrix(const FMatrix& m, FMatrix expected) {
    EXPECT_NEAR(m.a, expected.a, cTolerance);
    EXPECT_NEAR(m.b, expected.b, cTolerance);
    EXPECT_NEAR(m.c, expected.c, cTolerance);
    EXPECT_NEAR(m.d, expected.d, cTolerance);
    EXPECT_NEAR(m.tx, expected.tx, cTolerance);
    EXPECT_NEAR(m.ty, expected.ty, cTolerance);
}

TEST(FMatrixTest, NeutralSkewRotateIsTheIdentityAndHasNoRotation) {
    FMatrix m;
    m.SetScaleSkewRotate(0, 0, 1, 1, 0, 0, 0);
    ExpectMatrix(m, FMatrix());
    EXPECT_NEAR(m.GetRotation(), 0.0f, cTolerance);
}

TEST(FMatrixTest, RotateTurnsTranslationTooButRotateInPlaceKeepsIt) {
    FMatrix rotated;
    rotated.Translate(1, 0);
    rotated.Rotate(cHalfPi);
    // The quarter turn carries the translation (1, 0) to (0, 1). RotateInPlace below gives the
    // same four turning fields but leaves the translation at (1, 0).
    ExpectMatrix(rotated, FMatrix(0, 1, -1, 0, 0, 1));

    FMatrix inPlace;
    inPlace.Translate(1, 0);
    inPlace.RotateInPlace(cHalfPi);
    ExpectMatrix(inPlace, FMatrix(0, 1, -1, 0, 1, 0));
}

TEST(FMatrixTest, ConcatAppliesTheOtherAfterAndConcatOtherBefore) {
    FMatrix scale;
    scale.SetScale(2, 2);
    FMatrix translateThenScale;
    translateThenScale.Translate(5, 0);
    translateThenScale.Concat(scale);
    // The origin moves to 5 and is then doubled to 10. With ConcatOther the doubling comes first
    // and leaves the origin at 0, so only the 5 remains.
    EXPECT_EQ(translateThenScale.GetNewTransformedVector({0, 0}), engine::Vector2(10, 0));

    FMatrix scaleThenTranslate;
    scaleThenTranslate.Translate(5, 0);
    scaleThenTranslate.ConcatOther(scale);
    EXPECT_EQ(scaleThenTranslate.GetNewTransformedVector({0, 0}), engine::Vector2(5, 0));
}

TEST(FMatrixTest, ConcatAndCopyValuesMayWriteIntoAnArgument) {
    FMatrix local(0, 1, -1, 0, 3, 4);
    FMatrix parent(2, 0, 0, 2, 10, 0);
    FMatrix expected;
    // The expected result is worked out first, because the next call overwrites one of its own
    // inputs. Writing a field before every input had been read would give a different matrix.
    expected.ConcatAndCopyValues(local, parent);
    local.ConcatAndCopyValues(local, parent);
    ExpectMatrix(local, expected);
}

TEST(FMatrixTest, PreScaleScalesThePointBeforeTheMatrix) {
    const FMatrix m(0.5f, 1, -2, 3, 7, -1);
    FMatrix pre;
    pre.PreScale(2, 3, m);
    const engine::Vector2 p{1.5f, -4};
    // Point (1.5, -4) is scaled to (3, -12), which m takes to (32.5, -34).
    const engine::Vector2 expected = m.GetNewTransformedVector({2 * p.x, 3 * p.y});
    EXPECT_NEAR(pre.GetNewTransformedVector(p).x, expected.x, cTolerance);
    EXPECT_NEAR(pre.GetNewTransformedVector(p).y, expected.y, cTolerance);
}

TEST(FMatrixTest, ScaleThenRotateKeepsItsXScaleAtAnyAngle) {
    // Field a alone would be 2*cos(r), which shrinks and even turns negative at 2.5, so the scale
    // has to be taken from more than that field.
    for (float r : {0.0f, 0.3f, 1.0f, 2.5f, -1.2f}) {
        FMatrix m;
        m.SetScaleThenRotate(0, 0, 2, 1, r);
        EXPECT_NEAR(m.GetScaleX(), 2.0f, cTolerance) << r;
    }
}

TEST(FMatrixTest, InverseUndoesTheTransform) {
    FMatrix m;
    m.SetScaleSkewRotate(3, -2, 2, 0.5f, 0.2f, -0.1f, 0.7f);
    FMatrix inverse;
    inverse.InvertAndCopyValues(m);
    const engine::Vector2 back = inverse.GetNewTransformedVector(m.GetNewTransformedVector({4, 5}));
    EXPECT_NEAR(back.x, 4, 1e-4f);
    EXPECT_NEAR(back.y, 5, 1e-4f);
}

TEST(FMatrixTest, ASingularMatrixInvertsToFiniteValues) {
    FMatrix m;
    m.SetScale(0, 0);
    // Zero scale makes the determinant 0, and a plain division by it would give infinities or
    // NaNs. The translation makes tx and ty take part as well.
    m.Translate(5, 5);
    m.Invert();
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
