/*
 * Defines the shared helper objects and the binary form of spline values, where each reader takes
 * the components in the order its writer put them; changing one side alone would load stored
 * vectors with swapped components.
 */
#include "math/FSplineHelpers.h"

namespace math {

// None of the three classes declares data of its own, so one const object can serve all splines of
// its type.
const FFloatSplineHelper FFloatSplineHelper::Instance;
const FVector2SplineHelper FVector2SplineHelper::Instance;
const FVector3SplineHelper FVector3SplineHelper::Instance;

void FFloatSplineHelper::BinWrite(core::FBinWriter& writer, const float& a) const {
    writer.Write(a);
}

float FFloatSplineHelper::BinRead(core::FBinReader& reader) const {
    return reader.ReadFloat();
}

void FVector2SplineHelper::BinWrite(core::FBinWriter& writer, const engine::Vector2& a) const {
    writer.Write(a.x);
    writer.Write(a.y);
}

engine::Vector2 FVector2SplineHelper::BinRead(core::FBinReader& reader) const {
    engine::Vector2 v;
    v.x = reader.ReadFloat();
    v.y = reader.ReadFloat();
    return v;
}

void FVector3SplineHelper::BinWrite(core::FBinWriter& writer, const engine::Vector3& a) const {
    writer.Write(a.x);
    writer.Write(a.y);
    writer.Write(a.z);
}

engine::Vector3 FVector3SplineHelper::BinRead(core::FBinReader& reader) const {
    engine::Vector3 v;
    v.x = reader.ReadFloat();
    v.y = reader.ReadFloat();
    v.z = reader.ReadFloat();
    return v;
}

}  // namespace math
