/*
 * Blends a display value between two simulation steps, the previous one kept as float and the
 * current one in fixed point. The floats here are derived from the fixed-point value and do not
 * flow back into it. Advance has to run before the step's new value is set; in the other order
 * both ends would be equal and nothing would be left to blend.
 */
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "math/FFixedPointHelpers.h"
#include "math/FInterpFix64.h"
#include "math/FInterpQuaternion.h"
#include "math/FInterpVector3.h"

// The three display interpolators share their blend factor.
namespace math {
namespace {

// NaN fails both comparisons and so gives 1, the current value.
float ClampBlend(float t) {
    return t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
}

}  // namespace

float FInterpFix64::GetInterpolated(float t) const {
    // With last 2, current 6 and t 0.25 this gives 4 * 0.25 + 2 = 3.
    return (static_cast<float>(mCurrent) - mLast) * ClampBlend(t) + mLast;
}

void FInterpVector3::SetImmediate(const FixVector3& v) {
    mLast = FFixedPointHelpers::ToVector3(v);
    mCurrent = v;
}

void FInterpVector3::Advance() {
    mLast = FFixedPointHelpers::ToVector3(mCurrent);
}

engine::Vector3 FInterpVector3::GetInterpolated(float t) const {
    const float k = ClampBlend(t);
    const engine::Vector3 c = FFixedPointHelpers::ToVector3(mCurrent);
    return {mLast.x + k * (c.x - mLast.x), mLast.y + k * (c.y - mLast.y), mLast.z + k * (c.z - mLast.z)};
}

void FInterpVector3::Save(core::FBinWriter& writer) const {
    mCurrent.BinWrite(writer);
}

bool FInterpVector3::Load(core::FBinReader& reader) {
    FixVector3 v;
    v.BinRead(reader);
    SetImmediate(v);
    return true;
}

void FInterpQuaternion::SetImmediate(const FixQuaternion& v) {
    mLast = FFixedPointHelpers::ToQuaternion(v);
    mCurrent = v;
}

void FInterpQuaternion::Advance() {
    mLast = FFixedPointHelpers::ToQuaternion(mCurrent);
}

engine::Quaternion FInterpQuaternion::GetInterpolated(float t) const {
    // glm::slerp takes the shorter arc, negating one end when the dot product is negative.
    return glm::slerp(mLast, FFixedPointHelpers::ToQuaternion(mCurrent), ClampBlend(t));
}

void FInterpQuaternion::Save(core::FBinWriter& writer) const {
    mCurrent.BinWrite(writer);
}

bool FInterpQuaternion::Load(core::FBinReader& reader) {
    FixQuaternion q;
    q.BinRead(reader);
    SetImmediate(q);
    return true;
}

}  // namespace math
