/*
 * Converts whole matrices between the engine's column-first floats and the row-first fixed-point
 * type, swapping the index order both ways.
 */
#include "math/FFixedPointHelpers.h"

#include "engine/GameObject.h"

namespace math {
namespace {

constexpr int cSize = 4;

}  // namespace

FixMatrix4x4 FFixedPointHelpers::ToFixMatrix4x4(const engine::Matrix4& m) {
    FixMatrix4x4 result;
    // The engine's matrix is indexed column first.
    for (int r = 0; r < cSize; ++r)
        for (int c = 0; c < cSize; ++c) result(r, c) = Fix64::Make(m[c][r]);
    return result;
}

engine::Matrix4 FFixedPointHelpers::ToMatrix4x4(const FixMatrix4x4& m) {
    engine::Matrix4 result(0.0f);
    for (int r = 0; r < cSize; ++r)
        for (int c = 0; c < cSize; ++c) result[c][r] = static_cast<float>(m(r, c));
    return result;
}

// The result holds a copy of the matrix, so later movement of the object does not reach it.
FFixTransform FFixedPointHelpers::ToFFixTransform(const engine::GameObject& v) {
    return FFixTransform(ToFixMatrix4x4(v.LocalToWorld()));
}

}  // namespace math
