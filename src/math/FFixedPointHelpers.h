#pragma once

#include "engine/Math.h"
#include "math/FixVector3.h"

namespace math {

/// Conversions between the fixed-point vectors and the engine's float vectors, for presentation code.
struct FFixedPointHelpers {
    /// Each component truncated toward zero into fixed point.
    static FixVector3 ToFixVector3(const engine::Vector3& v) { return FixVector3::Make(v.x, v.y, v.z); }
    static engine::Vector3 ToVector3(const FixVector3& v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    }
};

}  // namespace math
