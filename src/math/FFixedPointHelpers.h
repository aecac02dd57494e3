#pragma once

#include "engine/Math.h"
#include "math/FFixTransform.h"
#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"
#include "math/FixVector3.h"

namespace engine {
class GameObject;
}

namespace math {

/// Conversions between the fixed-point types and the engine's float vectors, rotations and matrices, for
/// presentation code. Floats enter fixed point truncated toward zero.
struct FFixedPointHelpers {
    static FixVector3 ToFixVector3(const engine::Vector3& v) { return FixVector3::Make(v.x, v.y, v.z); }
    static engine::Vector3 ToVector3(const FixVector3& v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    }
    static FixQuaternion ToFixQuaternion(const engine::Quaternion& q) {
        return FixQuaternion::Make(q.x, q.y, q.z, q.w);
    }
    static engine::Quaternion ToQuaternion(const FixQuaternion& q) {
        // The engine's quaternion takes w first.
        return engine::Quaternion(static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y),
                                  static_cast<float>(q.z));
    }
    /// Entry by entry, row r and column c to row r and column c.
    static FixMatrix4x4 ToFixMatrix4x4(const engine::Matrix4& m);
    static engine::Matrix4 ToMatrix4x4(const FixMatrix4x4& m);
    /// The object's local-to-world matrix.
    static FFixTransform ToFFixTransform(const engine::GameObject& v);
};

}  // namespace math
