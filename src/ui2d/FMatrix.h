#pragma once

#include <string>

#include "engine/Math.h"

namespace ui2d {

/// The 2D affine transform of every node, stage and vertex of the interface: six floats, a point (x, y) maps to
/// (a x + c y + tx, b x + d y + ty). Operations overwrite the receiver; positive angles turn counterclockwise.
class FMatrix {
public:
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    FMatrix() = default;
    FMatrix(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void Identity();
    FMatrix Clone() const { return *this; }
    void CopyValues(const FMatrix& source) { *this = source; }

    void SetScale(float scaleX, float scaleY);
    void SetRotateThenScale(float x, float y, float scaleX, float scaleY, float rotationInRadians);
    void SetScaleThenRotate(float x, float y, float scaleX, float scaleY, float rotationInRadians);
    void SetScaleSkewRotate(float x, float y, float scaleX, float scaleY, float skewXRadians, float skewYRadians,
                            float rotationInRadians);
    void SetScaleSkewRotateT(float x, float y, float scaleX, float scaleY, float skewXTan, float skewYTan,
                             float rotationSin, float rotationCos);
    void MakeSkew(float xRadians, float yRadians);

    void Translate(float deltaX, float deltaY);
    void Translate(engine::Vector2 t) { Translate(t.x, t.y); }
    /// Scales the output, translation included.
    void Scale(float scaleX, float scaleY);
    /// Rotates the output, translation included.
    void Rotate(float rotationInRadians);
    /// Rotates the linear part only.
    void RotateInPlace(float rotationInRadians);

    /// This matrix followed by the other.
    void Concat(const FMatrix& other);
    /// The other matrix followed by this one.
    void ConcatOther(const FMatrix& other);
    /// This becomes `first` followed by `second`; safe when the receiver is one of them.
    void ConcatAndCopyValues(const FMatrix& first, const FMatrix& second);
    /// The scale followed by `second`.
    void PreScale(float scaleX, float scaleY, const FMatrix& second);

    /// A singular matrix (a node scaled to 0) has no inverse: its inverse maps everything to the origin instead
    /// of filling every later transform with infinities.
    void Invert() { InvertAndCopyValues(*this); }
    void InvertAndCopyValues(const FMatrix& other);

    float GetScaleX() const;
    float GetScaleY() const;
    /// Radians, taken from the direction of the transformed y axis.
    float GetRotation() const;

    engine::Vector2 GetNewTransformedVector(engine::Vector2 v) const {
        return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty};
    }
    engine::Vector3 GetVector3FromLocalVector2(engine::Vector2 v, float z) const {
        return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty, z};
    }
    void ApplyVector3FromLocalVector2(engine::Vector3& out, engine::Vector2 v, float z) const {
        out = GetVector3FromLocalVector2(v, z);
    }

    std::string ToString() const;
};

}  // namespace ui2d
