#pragma once

#include "engine/Math.h"
#include "math/ChunkStreamsFwd.h"
#include "math/FixQuaternion.h"

namespace math {

/// A fixed-point rotation as the deterministic logic last set it, and the float form of the one before, blended
/// for display between simulation steps.
class FInterpQuaternion {
public:
    /// Both zero, not the identity.
    FInterpQuaternion() = default;
    FInterpQuaternion(const engine::Quaternion& last, const FixQuaternion& current) : mLast(last), mCurrent(current) {}

    const FixQuaternion& Current() const { return mCurrent; }
    void SetCurrent(const FixQuaternion& v) { mCurrent = v; }
    const engine::Quaternion& Last() const { return mLast; }
    operator FixQuaternion() const { return mCurrent; }

    /// The previous value stays.
    void Set(const FixQuaternion& v) { mCurrent = v; }
    /// Nothing left to blend.
    void SetImmediate(const FixQuaternion& v);
    /// The current value becomes the previous one.
    void Advance();
    /// Spherical interpolation from the previous rotation to the current one; t is clamped.
    engine::Quaternion GetInterpolated(float t) const;

    /// The current value only, as four raw values.
    void Save(core::FBinWriter& writer) const;
    /// Reads the current value and makes it the previous one too, so nothing turns at first.
    bool Load(core::FBinReader& reader);

private:
    engine::Quaternion mLast{0.0f, 0.0f, 0.0f, 0.0f};
    FixQuaternion mCurrent;
};

}  // namespace math
