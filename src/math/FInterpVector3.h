#pragma once

#include "engine/Math.h"
#include "math/ChunkStreamsFwd.h"
#include "math/FixVector3.h"

namespace math {

/// A fixed-point position as the deterministic logic last set it, and the float form of the one before, blended
/// for display between simulation steps.
class FInterpVector3 {
public:
    FInterpVector3() = default;
    FInterpVector3(const engine::Vector3& last, const FixVector3& current) : mLast(last), mCurrent(current) {}

    const FixVector3& Current() const { return mCurrent; }
    void SetCurrent(const FixVector3& v) { mCurrent = v; }
    const engine::Vector3& Last() const { return mLast; }
    operator FixVector3() const { return mCurrent; }
    Fix64 x() const { return mCurrent.x; }
    Fix64 y() const { return mCurrent.y; }
    Fix64 z() const { return mCurrent.z; }
    void SetX(Fix64 v) { mCurrent.x = v; }
    void SetY(Fix64 v) { mCurrent.y = v; }
    void SetZ(Fix64 v) { mCurrent.z = v; }

    /// The previous value stays.
    void Set(const FixVector3& v) { mCurrent = v; }
    /// Nothing left to blend.
    void SetImmediate(const FixVector3& v);
    /// The current value becomes the previous one.
    void Advance();
    /// From the previous value at 0 to the current one at 1, per component; t is clamped.
    engine::Vector3 GetInterpolated(float t) const;

    /// The current value only, as three raw values.
    void Save(core::FBinWriter& writer) const;
    /// Reads the current value and makes it the previous one too, so nothing moves at first.
    bool Load(core::FBinReader& reader);

private:
    engine::Vector3 mLast{0.0f};
    FixVector3 mCurrent;
};

}  // namespace math
