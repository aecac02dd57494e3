/*
 * Supplies FHermiteSpline with arithmetic and storage for floats, 2D vectors and 3D vectors. Each
 * helper overrides the same five operations of ISplineHelper, and its static CreateCatmullRom
 * passes the shared Instance along with the keys and times, so callers need not pick a helper
 * themselves.
 */
#pragma once

#include <span>

#include "engine/Math.h"
#include "math/FHermiteSpline.h"

namespace math {

/// The spline arithmetic of plain floats, stored as one float32.
class FFloatSplineHelper final : public ISplineHelper<float> {
public:
    static const FFloatSplineHelper Instance;

    // Both spans only view the caller's arrays, which must stay alive at least until the call
    // returns.
    static FHermiteSpline<float> CreateCatmullRom(std::span<const float> keys, std::span<const float> times,
                                                  bool loopTangents) {
        return FHermiteSpline<float>::CreateCatmullRom(Instance, keys, times, loopTangents);
    }

    float Add(const float& a, const float& b) const override { return a + b; }
    float Subtract(const float& a, const float& b) const override { return a - b; }
    // The scalar comes first and the spline value second, as in the vector helpers. With two
    // floats the compiler can't notice a swap.
    float MultiplyScalar(float a, const float& b) const override { return a * b; }
    void BinWrite(core::FBinWriter& writer, const float& a) const override;
    float BinRead(core::FBinReader& reader) const override;
};

/// The spline arithmetic of 2D float vectors, stored as float32 x, y. The text layout bends lines along these.
class FVector2SplineHelper final : public ISplineHelper<engine::Vector2> {
public:
    static const FVector2SplineHelper Instance;

    static FHermiteSpline<engine::Vector2> CreateCatmullRom(std::span<const engine::Vector2> keys,
                                                            std::span<const float> times, bool loopTangents) {
        return FHermiteSpline<engine::Vector2>::CreateCatmullRom(Instance, keys, times, loopTangents);
    }

    engine::Vector2 Add(const engine::Vector2& a, const engine::Vector2& b) const override { return a + b; }
    engine::Vector2 Subtract(const engine::Vector2& a, const engine::Vector2& b) const override { return a - b; }
    // Scales each component alike: 0.5 times (4, 6) gives (2, 3).
    engine::Vector2 MultiplyScalar(float a, const engine::Vector2& b) const override { return {a * b.x, a * b.y}; }
    void BinWrite(core::FBinWriter& writer, const engine::Vector2& a) const override;
    engine::Vector2 BinRead(core::FBinReader& reader) const override;
};

/// The spline arithmetic of 3D float vectors, stored as float32 x, y, z.
class FVector3SplineHelper final : public ISplineHelper<engine::Vector3> {
public:
    static const FVector3SplineHelper Instance;

    static FHermiteSpline<engine::Vector3> CreateCatmullRom(std::span<const engine::Vector3> keys,
                                                            std::span<const float> times, bool loopTangents) {
        return FHermiteSpline<engine::Vector3>::CreateCatmullRom(Instance, keys, times, loopTangents);
    }

    engine::Vector3 Add(const engine::Vector3& a, const engine::Vector3& b) const override { return a + b; }
    engine::Vector3 Subtract(const engine::Vector3& a, const engine::Vector3& b) const override { return a - b; }
    // The same rule with a third component: 2 times (1, -3, 0.5) gives (2, -6, 1).
    engine::Vector3 MultiplyScalar(float a, const engine::Vector3& b) const override {
        return {a * b.x, a * b.y, a * b.z};
    }
    // The helper adds no type tag or count, so the reading side must already know which helper
    // wrote the value.
    void BinWrite(core::FBinWriter& writer, const engine::Vector3& a) const override;
    engine::Vector3 BinRead(core::FBinReader& reader) const override;
};

/// The spline over 2D vectors, as the text layout takes it.
using FHermiteSpline2 = FHermiteSpline<engine::Vector2>;

}  // namespace math
