#pragma once

#include "math/Fix64.h"

namespace math {

/// A fixed-point value as the deterministic logic last set it, and the float form of the one before, blended for
/// display between simulation steps.
class FInterpFix64 {
public:
    FInterpFix64() = default;
    FInterpFix64(float last, Fix64 current) : mLast(last), mCurrent(current) {}

    Fix64 Current() const { return mCurrent; }
    void SetCurrent(Fix64 v) { mCurrent = v; }
    float Last() const { return mLast; }
    operator Fix64() const { return mCurrent; }

    /// The previous value stays.
    void Set(Fix64 v) { mCurrent = v; }
    /// Nothing left to blend.
    void SetImmediate(Fix64 v) {
        mLast = static_cast<float>(v);
        mCurrent = v;
    }
    /// The current value becomes the previous one.
    void Advance() { mLast = static_cast<float>(mCurrent); }
    /// From the previous value at 0 to the current one at 1; t is clamped.
    float GetInterpolated(float t) const;

private:
    float mLast = 0.0f;
    Fix64 mCurrent;
};

}  // namespace math
