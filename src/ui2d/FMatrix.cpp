#include "ui2d/FMatrix.h"

#include <cmath>

#include <fmt/format.h>

namespace ui2d {

namespace {
constexpr float cHalfPi = 1.5707964f;

void SinCos(float radians, float& s, float& k) {
    s = static_cast<float>(std::sin(static_cast<double>(radians)));
    k = static_cast<float>(std::cos(static_cast<double>(radians)));
}
float Tan(float radians) {
    return static_cast<float>(std::tan(static_cast<double>(radians)));
}
}  // namespace

void FMatrix::Identity() {
    *this = FMatrix();
}

void FMatrix::SetScale(float scaleX, float scaleY) {
    *this = FMatrix(scaleX, 0.0f, 0.0f, scaleY, 0.0f, 0.0f);
}

void FMatrix::SetRotateThenScale(float x, float y, float scaleX, float scaleY, float rotationInRadians) {
    float s, k;
    SinCos(rotationInRadians, s, k);
    *this = FMatrix(scaleX * k, scaleY * s, -scaleX * s, scaleY * k, x, y);
}

void FMatrix::SetScaleThenRotate(float x, float y, float scaleX, float scaleY, float rotationInRadians) {
    float s, k;
    SinCos(rotationInRadians, s, k);
    *this = FMatrix(scaleX * k, scaleX * s, -scaleY * s, scaleY * k, x, y);
}

void FMatrix::SetScaleSkewRotate(float x, float y, float scaleX, float scaleY, float skewXRadians, float skewYRadians,
                                 float rotationInRadians) {
    float s, k;
    SinCos(rotationInRadians, s, k);
    SetScaleSkewRotateT(x, y, scaleX, scaleY, Tan(skewXRadians), Tan(skewYRadians), s, k);
}

void FMatrix::SetScaleSkewRotateT(float x, float y, float scaleX, float scaleY, float skewXTan, float skewYTan,
                                  float rotationSin, float rotationCos) {
    a = scaleX * (rotationCos - skewYTan * rotationSin);
    b = scaleX * (rotationSin + skewYTan * rotationCos);
    c = scaleY * (skewXTan * rotationCos - rotationSin);
    d = scaleY * (skewXTan * rotationSin + rotationCos);
    tx = x;
    ty = y;
}

void FMatrix::MakeSkew(float xRadians, float yRadians) {
    *this = FMatrix(1.0f, Tan(yRadians), Tan(xRadians), 1.0f, 0, 0);
}

void FMatrix::Translate(float deltaX, float deltaY) {
    tx += deltaX;
    ty += deltaY;
}

void FMatrix::Scale(float scaleX, float scaleY) {
    a *= scaleX;
    c *= scaleX;
    tx *= scaleX;
    b *= scaleY;
    d *= scaleY;
    ty *= scaleY;
}

void FMatrix::Rotate(float rotationInRadians) {
    float s, k;
    SinCos(rotationInRadians, s, k);
    *this = FMatrix(a * k - b * s, a * s + b * k, c * k - d * s, c * s + d * k, tx * k - ty * s, tx * s + ty * k);
}

void FMatrix::RotateInPlace(float rotationInRadians) {
    float s, k;
    SinCos(rotationInRadians, s, k);
    *this = FMatrix(a * k - b * s, a * s + b * k, c * k - d * s, c * s + d * k, tx, ty);
}

void FMatrix::Concat(const FMatrix& o) {
    ConcatAndCopyValues(FMatrix(*this), o);
}

void FMatrix::ConcatOther(const FMatrix& o) {
    *this = FMatrix(a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                    a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty);
}

void FMatrix::ConcatAndCopyValues(const FMatrix& f, const FMatrix& s) {
    *this = FMatrix(f.a * s.a + f.b * s.c, f.a * s.b + f.b * s.d, f.c * s.a + f.d * s.c, f.c * s.b + f.d * s.d,
                    f.tx * s.a + f.ty * s.c + s.tx, f.tx * s.b + f.ty * s.d + s.ty);
}

void FMatrix::PreScale(float scaleX, float scaleY, const FMatrix& s) {
    *this = FMatrix(s.a * scaleX, s.b * scaleX, s.c * scaleY, s.d * scaleY, s.tx, s.ty);
}

void FMatrix::InvertAndCopyValues(const FMatrix& o) {
    const float det = o.a * o.d - o.b * o.c;
    if (det == 0.0f || !std::isfinite(det)) {
        *this = FMatrix(0, 0, 0, 0, 0, 0);
        return;
    }
    *this = FMatrix(o.d / det, -o.b / det, -o.c / det, o.a / det, (o.c * o.ty - o.d * o.tx) / det,
                    (o.b * o.tx - o.a * o.ty) / det);
}

float FMatrix::GetScaleX() const {
    return std::sqrt(a * a + b * b);
}
float FMatrix::GetScaleY() const {
    return std::sqrt(c * c + d * d);
}
float FMatrix::GetRotation() const {
    return std::atan2(d, c) - cHalfPi;
}

std::string FMatrix::ToString() const {
    return fmt::format("[[Matrix A:{} B:{} C:{} D:{} TX:{} TY:{} ]]", a, b, c, d, tx, ty);
}

}  // namespace ui2d
